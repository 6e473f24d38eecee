#pragma once
// The small cross of a progress panel, drawn with the tab close button's
// pictures.
#include "app/Widgets/ImageButton.h"

namespace Brevanteclor {
namespace Vyk {
namespace Progress {

class CloseButton : public ImageButton {
  Q_OBJECT
public:
  CloseButton(QWidget* parent);
};

} // namespace Progress
} // namespace Vyk
} // namespace Brevanteclor

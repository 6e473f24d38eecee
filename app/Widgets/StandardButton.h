#pragma once
// A dialog button of the kit, 100 x 26 at scale 1.
#include "app/Widgets/Button.h"

namespace Brevanteclor {
namespace Vyk {

class StandardButton : public Button {
  Q_OBJECT
public:
  StandardButton(const QString& text, QWidget* parent);
};

} // namespace Vyk
} // namespace Brevanteclor

#pragma once
// The Cancel button of the progress dialogs: the kit's standard button that
// never takes the keyboard focus from the work's owner.
#include "app/Widgets/Button.h"

namespace Brevanteclor {
namespace Vyk {
namespace Progress {

class StandardButton : public Button {
  Q_OBJECT
public:
  StandardButton(const QString& text, QWidget* parent);
};

} // namespace Progress
} // namespace Vyk
} // namespace Brevanteclor

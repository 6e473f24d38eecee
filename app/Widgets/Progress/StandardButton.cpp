#include "app/Widgets/Progress/StandardButton.h"

namespace Brevanteclor {
namespace Vyk {
namespace Progress {

StandardButton::StandardButton(const QString& text, QWidget* parent) : Button(text, parent, Standard, true) {
  setFixedSize(UIScaled(100), UIScaled(26));
  setFocusPolicy(Qt::NoFocus);
}

} // namespace Progress
} // namespace Vyk
} // namespace Brevanteclor

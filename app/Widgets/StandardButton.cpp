#include "app/Widgets/StandardButton.h"

namespace Brevanteclor {
namespace Vyk {

StandardButton::StandardButton(const QString& text, QWidget* parent) : Button(text, parent, Standard, true) {
  setFixedSize(UIScaled(100), UIScaled(26));
}

} // namespace Vyk
} // namespace Brevanteclor

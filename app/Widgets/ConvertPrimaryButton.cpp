/*
 * Makes a Button of the Primary kind with a fixed, scaled size of 100 by 26.
 */
#include "app/Widgets/ConvertPrimaryButton.h"

namespace Brevanteclor {
namespace Vyk {

ConvertPrimaryButton::ConvertPrimaryButton(const QString& text, QWidget* parent) : Button(text, parent, Primary, true) {
  setFixedSize(UIScaled(100), UIScaled(26));
}

} // namespace Vyk
} // namespace Brevanteclor

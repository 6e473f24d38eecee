#include "app/AcroForms/RadioButtonWidgetItem.h"

namespace Brevanteclor {
namespace Vyk {

void RadioButtonWidgetItem::Click() {
  AcroFormFieldBackgroundItem::Click();
  emit ChangeStateRequested();
}

} // namespace Vyk
} // namespace Brevanteclor

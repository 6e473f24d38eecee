#include "app/AcroForms/CheckBoxWidgetItem.h"

namespace Brevanteclor {
namespace Vyk {

void CheckBoxWidgetItem::Click() {
  AcroFormFieldBackgroundItem::Click();
  emit ChangeStateRequested();
}

} // namespace Vyk
} // namespace Brevanteclor

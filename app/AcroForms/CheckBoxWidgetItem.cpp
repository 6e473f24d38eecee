#include "app/AcroForms/CheckBoxWidgetItem.h"

namespace Brevanteclor {
namespace Vyk {

void CheckBoxWidgetItem::KeyClick() { emit ChangeStateRequested(); }

} // namespace Vyk
} // namespace Brevanteclor

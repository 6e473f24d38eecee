#include "app/AcroForms/RadioButtonWidgetItem.h"

namespace Brevanteclor {
namespace Vyk {

void RadioButtonWidgetItem::KeyClick() { emit ChangeStateRequested(); }

} // namespace Vyk
} // namespace Brevanteclor

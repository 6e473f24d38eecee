#include "pdf/dal/forms/CheckBox.h"

#include "common/StringConversions.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

CheckBox::CheckBox(Core::Ptr core, PagePtrADP page, FieldPtrADP field, FieldPtrADP widget)
    : FormField(FormField::CheckBox, std::move(core), std::move(page), std::move(field), std::move(widget)) {}

bool CheckBox::IsChecked() const {
  const std::string value = ValueName();
  return !value.empty() && value != "Off" && value == WidgetOnStateName();
}

std::u16string CheckBox::GetOnStateNames() const { return KOB::StrToU16(WidgetOnStateName(), 0); }

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor

#include "pdf/dal/forms/RadioButton.h"

#include "common/StringConversions.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

RadioButton::RadioButton(Core::Ptr core, PagePtrADP page, FieldPtrADP field, FieldPtrADP widget)
    : FormField(FormField::RadioButton, std::move(core), std::move(page), std::move(field), std::move(widget)) {}

bool RadioButton::IsChecked() const {
  const std::string value = ValueName();
  return !value.empty() && value != "Off" && value == WidgetOnStateName();
}

std::u16string RadioButton::GetOnStateNames() const { return KOB::StrToU16(WidgetOnStateName(), 0); }

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor

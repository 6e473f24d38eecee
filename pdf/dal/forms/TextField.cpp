/*
 * Reads a text field's password flag and its value, leaving the other flags and the search for a
 * set value to FormField.
 */
#include "pdf/dal/forms/TextField.h"

#include "common/StringConversions.h"
#include "pdf/adp/Dictionary_InteractiveForm_Field.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/TextString.h"
#include "pdf/dal/FormFields.h"

#include <unordered_set>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

TextField::TextField(Core::Ptr core, PagePtrADP page, FieldPtrADP field, FieldPtrADP widget)
    : FormField(FormField::Text, std::move(core), std::move(page), std::move(field), std::move(widget)) {}

bool TextField::GetFlag(Flag flag) const {
  if (flag == Password)
    return (GetFieldFlags() & ADP::Dictionary_InteractiveForm_Field::Ff_Password) != 0;
  return FormField::GetFlag(flag);
}

bool TextField::HasValue() const {
  if (FormField::HasValue())
    return true;
  std::unordered_set<const void*> seen;
  FieldPtrADP field = m_field;
  // The walk ends at the root, at MaxFieldDepth, or at a field already seen, so a damaged /Parent
  // loop such as A, B, A stops when A comes round again.
  for (size_t depth = 0; !field.IsEmpty() && depth < MaxFieldDepth && seen.insert(field.GetRef()).second; ++depth) {
    if (!field->DV_TextString.IsEmpty() || !field->DV_Name.IsEmpty())
      return true;
    field = field->Parent;
  }
  return false;
}

std::u16string TextField::GetText() const {
  const FieldPtrADP holder = FindValueHolder();
  if (holder.IsEmpty())
    return std::u16string();
  // A text string wins over a name on the same holder; with neither, the result is empty, so
  // HasValue can be true while this returns nothing.
  if (!holder->V_TextString.IsEmpty())
    return holder->V_TextString->text;
  if (!holder->V_Name.IsEmpty())
    return KOB::StrToU16(holder->V_Name->text, L'?');
  return std::u16string();
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor

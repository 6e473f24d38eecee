#include "pdf/dal/forms/ComboBox.h"

#include "common/StringConversions.h"
#include "pdf/adp/Dictionary_InteractiveForm_Field.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

ComboBox::ComboBox(Core::Ptr core, PagePtrADP page, FieldPtrADP field, FieldPtrADP widget)
    : FormField(FormField::ComboBox, std::move(core), std::move(page), std::move(field), std::move(widget)) {}

ComboBox::Selection ComboBox::GetSelection() const {
  Selection selection;
  const std::vector<std::u16string> values = ValueTexts();
  if (values.empty())
    return selection;
  const std::wstring value = KOB::U16ToWStr(values.front());
  const Options options = ReadOptions();
  for (size_t i = 0; i < options.size(); ++i)
    if (options[i].exportValue == value) {
      selection.kind = 1;
      selection.index = static_cast<int32_t>(i);
      return selection;
    }
  if (GetFieldFlags() & ADP::Dictionary_InteractiveForm_Field::Ff_Edit) {
    selection.kind = 2;
    selection.text = value;
  }
  return selection;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor

#include "pdf/dal/forms/ListBox.h"

#include "common/StringConversions.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

ListBox::ListBox(Core::Ptr core, PagePtrADP page, FieldPtrADP field, FieldPtrADP widget)
    : FormField(FormField::ListBox, std::move(core), std::move(page), std::move(field), std::move(widget)) {}

ListBox::Selection ListBox::GetSelection() const {
  Selection selection;
  const Options options = ReadOptions();
  for (const std::u16string& text : ValueTexts()) {
    const std::wstring value = KOB::U16ToWStr(text);
    for (size_t i = 0; i < options.size(); ++i)
      if (options[i].exportValue == value) {
        selection.push_back(static_cast<int32_t>(i));
        break;
      }
  }
  return selection;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor

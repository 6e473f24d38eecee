/*
 * Finds the value of a choice field in the field or the dictionaries above it, hands an inherited
 * value down, and orders and compares option lists. Reading returns the texts together with the
 * dictionary that held them. Handing down gives the other kids of such a dictionary their own
 * copies, which has to happen before its value is cleared. Sorting comes before comparing, as the
 * comparison goes by position.
 */
#include "pdf/dal/forms/ChoiceValues.h"

#include "common/StringConversions.h"
#include "pdf/adp/Array.h"
#include "pdf/adp/Dictionary_InteractiveForm_Field.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/TextString.h"
#include "pdf/dal/FormFields.h"
#include "pdf/dal/forms/FieldAppearance.h"

#include <algorithm>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

// An array anywhere up the chain beats a text string nearer the field: with the text "a" on the
// field and the array ["b"] on its parent, the result is "b" and the holder is the parent.
ChoiceValues ReadChoiceValues(const FormField::FieldPtrADP& field, bool defaultValue) {
  ChoiceValues values;
  const std::vector<FormField::FieldPtrADP> chain = FieldChain(field);
  for (const auto& node : chain) {
    const auto& array = defaultValue ? node->DV_Array : node->V_Array;
    if (array.IsEmpty())
      continue;
    values.found = values.fromArray = true;
    values.holder = node;
    // Null elements are dropped, so found can be true with no texts; an empty array still ends the
    // search and so hides whatever lies higher up.
    for (const auto& element : *array)
      if (!element.IsEmpty())
        values.texts.push_back(KOB::U16ToWStr(element->text));
    return values;
  }
  // Only text strings count: a name (or any other form) is no value.
  for (const auto& node : chain) {
    const auto& text = defaultValue ? node->DV_TextString : node->V_TextString;
    if (text.IsEmpty())
      continue;
    values.found = true;
    values.holder = node;
    values.texts.push_back(KOB::U16ToWStr(text->text));
    return values;
  }
  return values;
}

bool AncestorHoldsChoiceValue(const FormField::FieldPtrADP& field) {
  const std::vector<FormField::FieldPtrADP> chain = FieldChain(field);
  // Starts at 1 because element 0 is the field itself.
  for (size_t i = 1; i < chain.size(); ++i) {
    const auto& f = *chain[i];
    if (!f.V_Array.IsEmpty() || !f.V_TextString.IsEmpty())
      return true;
  }
  return false;
}

// Strings compare character by character, not as numbers: "10" comes before "9".
void SortChoiceOptions(FormField::Options& options) {
  // As the options are read with the Sort flag: by export value.
  std::sort(options.begin(), options.end(),
            [](const FormField::Option& a, const FormField::Option& b) { return a.value < b.value; });
}

bool SameChoiceOptions(const FormField::Options& a, const FormField::Options& b) {
  if (a.size() != b.size())
    return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].value != b[i].value || a[i].text != b[i].text || a[i].isPair != b[i].isPair)
      return false;
  return true;
}

std::wstring ChoiceText(const FormField::Option& option) {
  return option.isPair ? option.text : option.value;
}

bool GiveOtherKidsTheValue(const FormField::FieldPtrADP& holder, const FormField::FieldPtrADP& onTheWay) {
  const ADP::Dictionary_InteractiveForm_Field& f = *holder;
  for (FormField::FieldPtrADP kid : f.Kids) {
    if (kid.IsEmpty() || kid == onTheWay)
      continue;
    if (GetFieldDictKind(kid) == FormWidgetOnly)
      return false;
    kid.MarkModified();
    // Array and text are both copied, so a kid holding the two reads as holder did. Each text is a
    // new object, which keeps the fields independent of each other.
    if (!f.V_Array.IsEmpty()) {
      kid->V_Array = decltype(kid->V_Array)();
      kid->V_Array.New();
      for (const auto& element : *f.V_Array)
        kid->V_Array->push_back(element.IsEmpty() ? element
                                                  : ADP::Memory::SwapablePtr<ADP::TextString>(
                                                        new ADP::TextString(element->text)));
    }
    if (!f.V_TextString.IsEmpty())
      kid->V_TextString.Reset(new ADP::TextString(f.V_TextString->text));
  }
  return true;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor

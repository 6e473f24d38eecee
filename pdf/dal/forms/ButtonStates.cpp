/*
 * Answers lookups on button fields without changing the document or keeping state between calls.
 * The value lookup climbs the parent chain, while the widget, state and page lookups are separate
 * scans. Absence comes back as an empty pointer, an empty list or false.
 */
#include "pdf/dal/forms/ButtonStates.h"

#include "common/StringConversions.h"
#include "pdf/Raise.h"
#include "pdf/adp/Array2.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_InteractiveForm_Field.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/Name.h"
#include "pdf/dal/Core.h"
#include "pdf/dal/FormFields.h"

#include <unordered_set>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace ButtonStates {

typedef FormField::FieldPtrADP FieldPtr;

std::vector<FieldPtr> Chain(FieldPtr field) {
  std::vector<FieldPtr> chain;
  std::unordered_set<const void*> seen;
  for (size_t depth = 0; !field.IsEmpty() && depth < MaxFieldDepth; ++depth) {
    // A Parent loop ends here at the first repeated dictionary: a field that is its own parent
    // gives a chain of one.
    if (!seen.insert(field.GetRef()).second)
      break;
    chain.push_back(field);
    field = field->Parent;
  }
  return chain;
}

std::string NameOfText(const std::u16string& text) {
  std::string out;
  KOB::U16ToStr(text, out, '?');
  return out;
}

std::u16string TextOfName(const std::string& name) {
  std::u16string out;
  KOB::StrToU16(name, out, L'\uFFFD');
  return out;
}

bool FirstStateKey(const ADP::Dictionary_Appearance::StatesPtr& states, std::string& key) {
  if (states.IsEmpty())
    return false;
  bool found = false;
  const auto consider = [&](const std::string& candidate) {
    // Testing found first keeps the caller's old text in key out of the comparison; key is
    // unchanged when the result is false. Of Off, Yes and 1, the result is 1.
    if (candidate != "Off" && (!found || candidate < key)) {
      key = candidate;
      found = true;
    }
  };
  for (const auto& entry : states->items)
    consider(entry.first);
  for (const auto& item : states->Unmodelled.GetEntries())
    consider(item.key);
  return found;
}

FieldPtr ValueHolder(const FieldPtr& field, bool defaultValue) {
  for (const FieldPtr& holder : Chain(field))
    if (!(defaultValue ? holder->DV_Name : holder->V_Name).IsEmpty())
      return holder;
  return FieldPtr();
}

// The field must not be a reference into out, which is cleared before the field is read. Empty
// kids are skipped, so a field with only such kids counts as its own widget.
void GetAllWidgets(const FieldPtr& field, std::vector<FieldPtr>& out) {
  out.clear();
  if (field.IsEmpty())
    return;
  for (const FieldPtr& kid : field->Kids)
    if (!kid.IsEmpty())
      out.push_back(kid);
  if (out.empty())
    out.push_back(field);
}

FormField::PagePtrADP PageListing(const Core::Ptr& core, const FormField::PagePtrADP& preferred,
                                  const FieldPtr& widget) {
  auto lists = [](const FormField::PagePtrADP& page, const FieldPtr& w) {
    if (page.IsEmpty() || page->Annots.IsEmpty())
      return false;
    for (const auto& entry : *page->Annots)
      if (entry.first == w)
        return true;
    return false;
  };
  // An empty preferred page lists nothing, so the search falls through to the document's pages in
  // order.
  if (lists(preferred, widget))
    return preferred;
  for (const auto& page : core->GetPages())
    if (lists(page, widget))
      return page;
  return FormField::PagePtrADP();
}

} // namespace ButtonStates
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor

/*
 * Translates the application's flag numbers and action kinds to the library's values, and action
 * types back again. Flags are looked up by position in a table per field kind, actions by
 * searching one list of pairs in either direction. Numbers without an entry are handled
 * differently by each method: some fall back to a default, others throw or return -1.
 */
#include "app/AcroForms/AcroFormFlagMaps.h"

#include "app/Common/ErrorTexts.h"

#include <string>

namespace Brevanteclor {
namespace Vyk {

namespace AcroFormFlagMapsDetail {
typedef MUZ::DAL::FormField F;
typedef MUZ::DAL::Action A;

// In these tables the position is the application's flag number, so reordering or inserting
// entries changes what callers get.
const F::Flag kBase[] = {F::ReadOnly, F::Required};
const F::Flag kText[] = {F::Multiline, F::Password, F::FileSelect, F::DoNotSpellCheck, F::DoNotScroll};
const F::Flag kCombo[] = {F::Edit, F::Sort, F::DoNotSpellCheck, F::CommitOnSelChange};
const F::Flag kRadio[] = {F::NoToggleToOff, F::RadiosInUnison};
const F::Flag kList[] = {F::Sort, F::MultiSelect, F::DoNotSpellCheck, F::CommitOnSelChange};

struct ActionPair {
  int library;
  int application;
};
const ActionPair kActions[] = {
    {A::GoTo, AcroFormFlagMaps::GoToAction},
    {A::RemoteGoTo, AcroFormFlagMaps::RemoteGoToAction},
    {A::Launch, AcroFormFlagMaps::LaunchAction},
    {A::Thread, AcroFormFlagMaps::ThreadAction},
    {A::URI, AcroFormFlagMaps::URIAction},
    {A::SubmitForm, AcroFormFlagMaps::SubmitFormAction},
    {A::ResetForm, AcroFormFlagMaps::ResetFormAction},
    {A::Rendition, AcroFormFlagMaps::RenditionAction},
    {A::Other, AcroFormFlagMaps::OtherAction},
};

// A flag outside the table yields the entry at fallback, or throws if fallback is negative. The
// fallback itself is not checked against N, so it must be a valid index.
template <size_t N> F::Flag Lookup(const F::Flag (&table)[N], int flag, int fallback, const char* function) {
  if (flag >= 0 && static_cast<size_t>(flag) < N)
    return table[flag];
  if (fallback >= 0)
    return table[fallback];
  throw KOB::Errors(GetErrorName(ERR_WRONG_PARAM), function, __LINE__, std::to_wstring(flag));
}
} // namespace AcroFormFlagMapsDetail

MUZ::DAL::FormField::Flag AcroFormFlagMaps::BaseFlag(int flag) {
  // Every number but 1, negative ones included, gives ReadOnly.
  return flag == 1 ? AcroFormFlagMapsDetail::kBase[1] : AcroFormFlagMapsDetail::kBase[0];
}

MUZ::DAL::FormField::Flag AcroFormFlagMaps::TextFlag(int flag) {
  return AcroFormFlagMapsDetail::Lookup(AcroFormFlagMapsDetail::kText, flag, -1, __PRETTY_FUNCTION__);
}

MUZ::DAL::FormField::Flag AcroFormFlagMaps::ComboBoxFlag(int flag) {
  // An unknown number such as 7 gives entry 2, DoNotSpellCheck, instead of throwing.
  return AcroFormFlagMapsDetail::Lookup(AcroFormFlagMapsDetail::kCombo, flag, 2, __PRETTY_FUNCTION__);
}

MUZ::DAL::FormField::Flag AcroFormFlagMaps::RadioFlag(int flag) {
  return flag == 1 ? AcroFormFlagMapsDetail::kRadio[1] : AcroFormFlagMapsDetail::kRadio[0];
}

MUZ::DAL::FormField::Flag AcroFormFlagMaps::ListBoxFlag(int flag) {
  return AcroFormFlagMapsDetail::Lookup(AcroFormFlagMapsDetail::kList, flag, -1, __PRETTY_FUNCTION__);
}

int AcroFormFlagMaps::ActionKindOf(int libraryType) {
  for (const AcroFormFlagMapsDetail::ActionPair& pair : AcroFormFlagMapsDetail::kActions)
    if (pair.library == libraryType)
      return pair.application;
  return OtherAction;
}

int AcroFormFlagMaps::LibraryActionTypeOf(int actionKind) {
  for (const AcroFormFlagMapsDetail::ActionPair& pair : AcroFormFlagMapsDetail::kActions)
    if (pair.application == actionKind)
      return pair.library;
  // Unlike the other direction, an unknown kind is not mapped to Other; callers have to expect -1.
  return -1;
}

} // namespace Vyk
} // namespace Brevanteclor

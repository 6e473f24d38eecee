/*
 * Implements setting, resetting, comparing, saving and loading for the option set and its nested
 * _OCR and _R2V records. Each operation expands a key list with one macro per kind of key, in the
 * fixed slot order flag, number, enumeration, text, page range, record. Loading resets the record,
 * converts each child's text and hands it to the key's setter, so a tree meets the same checks as
 * a direct call; nested records load themselves. Saving runs the other way and marks each child
 * with its applicability and whether it is at its default. Resetting writes the members directly.
 */
#include "engine/options/Options.h"

#include "engine/Raise.h"
#include "engine/properties/Property.h"
#include "engine/templates/PropertyNodes.h"
#include "engine/templates/TableStructure.h"

namespace Brevanteclor {
namespace WRT {

namespace OptionsDetail {

// Both limits inclusive, in the key's own type, as two ordered comparisons:
// a NaN is below no limit and above none, so it is stored; every double limit
// is finite, so an infinity fails one of them.
template <class T> bool InLimits(T value, T low, T high) { return !(value < low) && !(high < value); }

// The array arrives as a bare pointer, so count must match its length. An empty text contains
// nothing refused and gives false; callers that refuse empty texts test for that themselves.
bool HasAnyOf(const std::wstring& text, const wchar_t* refused, size_t count) {
  for (wchar_t c : text)
    for (size_t i = 0; i < count; ++i)
      if (c == refused[i])
        return true;
  return false;
}

} // namespace OptionsDetail

// --- Range-checked setters ---
#define WRT_OPT_SET_NONE(...)
// The check comes before the assignment, so a refused value leaves the member untouched. A value
// equal to KMin() or KMax() is stored.
#define WRT_OPT_SET_LIMITED(Class, K, T)                                                                               \
  void Class::Set##K(T value) {                                                                                        \
    if (!OptionsDetail::InLimits<T>(value, K##Min(), K##Max()))                                                        \
      WRT_THROW(outOfRange);                                                                                           \
    m_##K = value;                                                                                                     \
  }
// A number key has a typedef of its own name inside the class, and the header declares its setter
// with that type, hence K in the place of T.
#define WRT_OPT_SET_N_OCR(K, T, lo, hi, def) WRT_OPT_SET_LIMITED(Options::_OCR, K, K)
// Enumeration keys get no such typedef, so the enumeration type T is passed on.
#define WRT_OPT_SET_E_OCR(K, T, lo, hi, def) WRT_OPT_SET_LIMITED(Options::_OCR, K, T)
#define WRT_OPT_SET_N_R2V(K, T, lo, hi, def) WRT_OPT_SET_LIMITED(Options::_R2V, K, K)
#define WRT_OPT_SET_E_R2V(K, T, lo, hi, def) WRT_OPT_SET_LIMITED(Options::_R2V, K, T)
#define WRT_OPT_SET_N_MAIN(K, T, lo, hi, def) WRT_OPT_SET_LIMITED(Options, K, K)
#define WRT_OPT_SET_E_MAIN(K, T, lo, hi, def) WRT_OPT_SET_LIMITED(Options, K, T)

// Only the number and enumeration slots generate code here. Flag and record setters are already
// inline in the header, and text setters are written by hand, so those slots expand to nothing.
WRT_OPTIONS_OCR_KEYS(WRT_OPT_SET_NONE, WRT_OPT_SET_N_OCR, WRT_OPT_SET_E_OCR, WRT_OPT_SET_NONE, WRT_OPT_SET_NONE,
                     WRT_OPT_SET_NONE)
WRT_OPTIONS_R2V_KEYS(WRT_OPT_SET_NONE, WRT_OPT_SET_N_R2V, WRT_OPT_SET_E_R2V, WRT_OPT_SET_NONE, WRT_OPT_SET_NONE,
                     WRT_OPT_SET_NONE)
WRT_OPTIONS_KEYS(WRT_OPT_SET_NONE, WRT_OPT_SET_N_MAIN, WRT_OPT_SET_E_MAIN, WRT_OPT_SET_NONE, WRT_OPT_SET_NONE,
                 WRT_OPT_SET_NONE)

// --- Text setters: each text key has a rule of its own ---

void Options::SetName(const std::wstring& value) {
  // An empty name is accepted without asking IsValidName.
  if (!value.empty() && !IsValidName(value))
    WRT_THROW(wrongParam, value);
  m_Name = value;
}

void Options::SetResDirNamePostfix(const std::wstring& value) {
  // Becomes part of a folder name beside the output file.
  static const wchar_t refused[] = {L'\\', L'/', L':'};
  // Empty is refused here, unlike in the file name delimiter below. The 3 is the length of refused
  // and must change with it.
  if (value.empty() || OptionsDetail::HasAnyOf(value, refused, 3))
    WRT_THROW(wrongParam, value);
  m_ResDirNamePostfix = value;
}

void Options::SetMultOutputFileNameDelim(const std::wstring& value) {
  // Joins a file name and a number: it must not leave the output folder.
  // (A NUL is refused later, by the file system functions, as a path.)
  static const wchar_t refused[] = {L'\\', L'/', L':'};
  // Empty passes, and then nothing stands between name and number; L"_" passes too, while L"a/b"
  // is refused.
  if (OptionsDetail::HasAnyOf(value, refused, 3))
    WRT_THROW(wrongParam, value);
  m_MultOutputFileNameDelim = value;
}

void Options::SetDSVDelimiter(const std::wstring& value) {
  // A quote would break the quoted fields of the delimited records.
  static const wchar_t refused[] = {L'"'};
  // An empty delimiter would leave nothing between two fields. Longer ones such as L"; " are
  // accepted.
  if (value.empty() || OptionsDetail::HasAnyOf(value, refused, 1))
    WRT_THROW(wrongParam, value);
  m_DSVDelimiter = value;
}

// --- Reset and comparison ---
#define WRT_OPT_RESET_B(K, ...) m_##K = K##Default();
// The default of a page range key is a default-constructed PageRangePropsBase.
#define WRT_OPT_RESET_P(K) m_##K = K##Default();
// Leaves the enclosing operator== at the first differing key. It needs only == from the key's
// type, and doubles are compared exactly, without a tolerance.
#define WRT_OPT_EQUAL_B(K, ...)                                                                                        \
  if (!(m_##K == other.m_##K))                                                                                         \
    return false;
#define WRT_OPT_EQUAL_P(K) WRT_OPT_EQUAL_B(K)

// The constructor relies on this to give every member its first value, since the members have no
// initialisers; a key left out of the list would have no member at all.
void Options::_OCR::SetDefaults() {
  WRT_OPTIONS_OCR_KEYS(WRT_OPT_RESET_B, WRT_OPT_RESET_B, WRT_OPT_RESET_B, WRT_OPT_RESET_B, WRT_OPT_RESET_P,
                       WRT_OPT_RESET_B)
}

// Ends with true only after each key in the list has compared equal.
bool Options::_OCR::operator==(const _OCR& other) const {
  WRT_OPTIONS_OCR_KEYS(WRT_OPT_EQUAL_B, WRT_OPT_EQUAL_B, WRT_OPT_EQUAL_B, WRT_OPT_EQUAL_B, WRT_OPT_EQUAL_P,
                       WRT_OPT_EQUAL_B)
  return true;
}

void Options::_R2V::SetDefaults() {
  WRT_OPTIONS_R2V_KEYS(WRT_OPT_RESET_B, WRT_OPT_RESET_B, WRT_OPT_RESET_B, WRT_OPT_RESET_B, WRT_OPT_RESET_P,
                       WRT_OPT_RESET_B)
}

bool Options::_R2V::operator==(const _R2V& other) const {
  WRT_OPTIONS_R2V_KEYS(WRT_OPT_EQUAL_B, WRT_OPT_EQUAL_B, WRT_OPT_EQUAL_B, WRT_OPT_EQUAL_B, WRT_OPT_EQUAL_P,
                       WRT_OPT_EQUAL_B)
  return true;
}

// Record keys are reset as well: their default is a newly constructed record, whose constructor
// runs its own SetDefaults.
void Options::SetDefaults() {
  WRT_OPTIONS_KEYS(WRT_OPT_RESET_B, WRT_OPT_RESET_B, WRT_OPT_RESET_B, WRT_OPT_RESET_B, WRT_OPT_RESET_P, WRT_OPT_RESET_B)
}

// The general reset must come first, or it would overwrite the two values set after it. With
// useDefault in place, IsApplicable reports the four margin keys as having no effect.
void Options::SetDefaults_7_0() {
  SetDefaults();
  m_PageMargins = useDefault;
  m_ImageSPI = 92;
}

bool Options::operator==(const Options& other) const {
  WRT_OPTIONS_KEYS(WRT_OPT_EQUAL_B, WRT_OPT_EQUAL_B, WRT_OPT_EQUAL_B, WRT_OPT_EQUAL_B, WRT_OPT_EQUAL_P, WRT_OPT_EQUAL_B)
  return true;
}

// The answer does not block a setter or a loader: a key that has no effect still keeps its value
// and is still saved, with the flag telling the difference.
bool Options::IsApplicable(KeyId key) const {
  switch (key) {
  case KeyId::ForceSpacesForNumbers:
  case KeyId::SmallerSpaceGap: return m_ForceSpaces;
  case KeyId::LeftMargin:
  case KeyId::RightMargin:
  case KeyId::TopMargin:
  // With calculate or useDefault the four stored margins are reported as not applicable.
  case KeyId::BottomMargin: return m_PageMargins == useCustom;
  case KeyId::ImagesToBkgrnd:
  case KeyId::LinesToRTF: return !m_SmartVectGr;
  case KeyId::AutoHeader: return m_AddHeader;
  case KeyId::AutoFooter: return m_AddFooter;
  // With m_AddHeader and m_AutoHeader both true, AutoHeader applies but HeaderSize does not; it
  // counts only for a header that is added and not automatic. The footer follows the same rule.
  case KeyId::HeaderSize: return m_AddHeader && !m_AutoHeader;
  case KeyId::FooterSize: return m_AddFooter && !m_AutoFooter;
  case KeyId::MaxHeadFootFontSize: return m_AddHeader || m_AddFooter;
  // Depends on the nested record: both enabled and disabled make this key inapplicable.
  case KeyId::ConvertImagePages: return m_OCR.GetMode() == _OCR::automatic;
  case KeyId::MSWordTablesExact: return m_MSWordTables;
  // A new key counts as applicable until it gets a case above.
  default: return true;
  }
}

// --- Saving: one child per key in key order (all false: the changed keys only) ---
#define WRT_OPT_SAVE_VALUE(K, text)                                                                                    \
  if (all || !(m_##K == K##Default()))                                                                                 \
    node.AddSub(K##Name(), Is##K##Applicable(), m_##K == K##Default(), text, Attrs());
// PropToStr is chosen by the member's type. For an enumeration it throws when the value has no
// word, and the children added before that stay in node.
#define WRT_OPT_SAVE_B(K, ...) WRT_OPT_SAVE_VALUE(K, PropToStr(m_##K))
#define WRT_OPT_SAVE_S(K, ...) WRT_OPT_SAVE_VALUE(K, m_##K)
// The child carries no text of its own; the record fills it with the same all. With all false, a
// set where only the Mode of OCR differs from its default saves one child OCR holding one child
// Mode.
#define WRT_OPT_SAVE_R(K, ...)                                                                                         \
  if (all || !(m_##K == K##Default()))                                                                                 \
    m_##K.Save(node.AddSub(K##Name(), Is##K##Applicable(), m_##K == K##Default(), Attrs()), all);
#define WRT_OPT_SAVE_P(K) WRT_OPT_SAVE_R(K)

// Here node is the child that the enclosing record's save has just added, not the root of the
// tree.
void Options::_OCR::Save(ExProperty& node, bool all) const {
  WRT_OPTIONS_OCR_KEYS(WRT_OPT_SAVE_B, WRT_OPT_SAVE_B, WRT_OPT_SAVE_B, WRT_OPT_SAVE_S, WRT_OPT_SAVE_P, WRT_OPT_SAVE_R)
}

void Options::_R2V::Save(ExProperty& node, bool all) const {
  WRT_OPTIONS_R2V_KEYS(WRT_OPT_SAVE_B, WRT_OPT_SAVE_B, WRT_OPT_SAVE_B, WRT_OPT_SAVE_S, WRT_OPT_SAVE_P, WRT_OPT_SAVE_R)
}

void Options::Save(ExProperty& node, bool all) const {
  WRT_OPTIONS_KEYS(WRT_OPT_SAVE_B, WRT_OPT_SAVE_B, WRT_OPT_SAVE_B, WRT_OPT_SAVE_S, WRT_OPT_SAVE_P, WRT_OPT_SAVE_R)
}

// --- Loading: from the defaults, each child by its exact name, through the
// text conversion of the key's type and the key's own setter, in place: a
// failed load leaves the defaults with the children before the failing one
// applied. ---
// A value key's child with children of its own is refused here, in the
// loader, so the record names the loader and its line.
#define WRT_OPT_LOAD_LEAF(sub)                                                                                         \
  if (!(sub).subs.empty())                                                                                             \
    WRT_THROW(wrongFormat, (sub).name);
// Starts with else because the walk strings these blocks into one chain, so at most one key takes
// a given child.
#define WRT_OPT_LOAD_B(K, ...)                                                                                         \
  else if (sub.name == K##Name()) {                                                                                    \
    WRT_OPT_LOAD_LEAF(sub)                                                                                             \
    bool value = false;                                                                                                \
    StrToProp(sub.value, value);                                                                   \
    Set##K(value);                                                                                                     \
  }
// A number can fail twice: in the conversion of its text, or in the setter when it lies outside
// the limits. Either way the member keeps its default or an earlier child's value.
#define WRT_OPT_LOAD_N(K, T, ...)                                                                                      \
  else if (sub.name == K##Name()) {                                                                                    \
    WRT_OPT_LOAD_LEAF(sub)                                                                                             \
    K value{};                                                                                                         \
    StrToProp(sub.value, value);                                                                   \
    Set##K(value);                                                                                                     \
  }
#define WRT_OPT_LOAD_E(K, T, ...)                                                                                      \
  else if (sub.name == K##Name()) {                                                                                    \
    WRT_OPT_LOAD_LEAF(sub)                                                                                             \
    T value{};                                                                                                         \
    StrToProp(sub.value, value);                                                                   \
    Set##K(value);                                                                                                     \
  }
// The text goes to the setter unconverted, so an empty DSVDelimiter child fails the load.
#define WRT_OPT_LOAD_S(K, ...)                                                                                         \
  else if (sub.name == K##Name()) {                                                                                    \
    WRT_OPT_LOAD_LEAF(sub)                                                                                             \
    Set##K(sub.value);                                                                             \
  }
// No leaf check, since a record lives in its children. It is loaded in place, and its own Load
// resets it first.
#define WRT_OPT_LOAD_R(K, ...)                                                                                         \
  else if (sub.name == K##Name()) {                                                                                    \
    m_##K.Load(sub);                                                                                                   \
  }
#define WRT_OPT_LOAD_P(K) WRT_OPT_LOAD_R(K)
// The empty if (false) gives the first key's else something to attach to, and the final else
// refuses unknown names. Repeated children are applied in turn, so the last value wins. Without
// children the defaults remain. The errors object is caught by reference, so the appended entry
// travels on with the rethrow. This has to be a macro: the function signature and line must be
// those of the Load that uses it.
#define WRT_OPT_LOAD_WALK(KEYS)                                                                                        \
  SetDefaults();                                                                                                       \
  try {                                                                                                                \
    for (const Property& sub : prop.subs) {                                                                            \
      if (false) {                                                                                                     \
      }                                                                                                                \
      KEYS(WRT_OPT_LOAD_B, WRT_OPT_LOAD_N, WRT_OPT_LOAD_E, WRT_OPT_LOAD_S, WRT_OPT_LOAD_P, WRT_OPT_LOAD_R)             \
      else WRT_THROW(wrongFormat, sub.name);                                                                           \
    }                                                                                                                  \
  } catch (KOB::Errors & errors) {                                                                                     \
    PropertyNodes::AddWrongFormat(errors, __PRETTY_FUNCTION__, __LINE__);                                              \
    throw;                                                                                                             \
  }

// A failure in here passes through two handlers, this one and that of the enclosing Options::Load,
// and each appends an entry.
void Options::_OCR::Load(const Property& prop) { WRT_OPT_LOAD_WALK(WRT_OPTIONS_OCR_KEYS) }

void Options::_R2V::Load(const Property& prop) { WRT_OPT_LOAD_WALK(WRT_OPTIONS_R2V_KEYS) }

// The old values are gone as soon as the walk starts, so a caller that needs them after a failure
// must load into a separate Options and assign it on success.
void Options::Load(const Property& prop) { WRT_OPT_LOAD_WALK(WRT_OPTIONS_KEYS) }

#undef WRT_OPT_SET_NONE
#undef WRT_OPT_SET_LIMITED
#undef WRT_OPT_SET_N_OCR
#undef WRT_OPT_SET_E_OCR
#undef WRT_OPT_SET_N_R2V
#undef WRT_OPT_SET_E_R2V
#undef WRT_OPT_SET_N_MAIN
#undef WRT_OPT_SET_E_MAIN
#undef WRT_OPT_RESET_B
#undef WRT_OPT_RESET_P
#undef WRT_OPT_EQUAL_B
#undef WRT_OPT_EQUAL_P
#undef WRT_OPT_SAVE_VALUE
#undef WRT_OPT_SAVE_B
#undef WRT_OPT_SAVE_S
#undef WRT_OPT_SAVE_R
#undef WRT_OPT_SAVE_P
#undef WRT_OPT_LOAD_LEAF
#undef WRT_OPT_LOAD_B
#undef WRT_OPT_LOAD_N
#undef WRT_OPT_LOAD_E
#undef WRT_OPT_LOAD_S
#undef WRT_OPT_LOAD_R
#undef WRT_OPT_LOAD_P
#undef WRT_OPT_LOAD_WALK

} // namespace WRT
} // namespace Brevanteclor

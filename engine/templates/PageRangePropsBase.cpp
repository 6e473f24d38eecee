/*
 * Checks, converts, saves and loads the header, footer, even-page shift and split settings of a
 * page range. Values from the current form go through the setters, which refuse what is out of
 * limits, while numbers from older records and texts are brought into the limits instead. Each
 * conversion or load first resets the fields, then fills them one by one, so a key that is absent
 * means its default. Save relies on this when it leaves defaults out, and the two word functions
 * at the end turn the split setting into text and back.
 */
#include "engine/templates/PageRangePropsBase.h"

#include "engine/Raise.h"
#include "engine/properties/Property.h"
#include "engine/templates/G8PageRangePropsBase.h"
#include "engine/templates/G9Records.h"
#include "engine/templates/PropertyNodes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Brevanteclor {
namespace WRT {

namespace PageRangePropsBaseDetail {

// A legacy number brought into [lo, hi]; a text that is no number is refused.
double ReadClamped(const std::wstring& text, double lo, double hi) {
  // The NaN test comes before Clamped, which has its own, so that the error carries the original
  // text. An infinity is not refused but becomes the nearer limit, and an even-page shift of 250
  // becomes 200.
  double v = 0;
  StrToProp(text, v);
  if (std::isnan(v))
    WRT_THROW(wrongFormat, text);
  return PropertyNodes::Clamped(v, lo, hi);
}

} // namespace PageRangePropsBaseDetail

// The order is fixed by the code below: Save takes 0 to 3 as flags, 4 to 6 as numbers and 7 as the
// split setting, and the switch in Load uses the same indexes.
const wchar_t* const PageRangePropsBase::Keys[8] = {L"UseHeader", L"UseFooter",      L"KeepFirstHeader",
                                                    L"KeepLastFooter", L"HeaderPos",      L"FooterPos",
                                                    L"EvenPagesShift", L"SplitMode"};

// The largest finite number, so the upper check on a position refuses only infinity.
double PageRangePropsBase::PosMax() { return std::numeric_limits<double>::max(); }

void PageRangePropsBase::Reset() {
  UseHeader = UseFooter = KeepFirstHeader = KeepLastFooter = false;
  HeaderPos = HeaderPosDefault();
  FooterPos = FooterPosDefault();
  EvenPagesShift = EvenPagesShiftDefault();
  SplitMode = SplitModeDefault();
}

void PageRangePropsBase::SetHeaderPos(double value) {
  // Written as a negated range test because each comparison with NaN is false: NaN is refused
  // here, where a test for below or above the limits would let it through.
  if (!(value >= PosMin() && value <= PosMax()))
    WRT_THROW(outOfRange);
  HeaderPos = value;
}

void PageRangePropsBase::SetFooterPos(double value) {
  if (!(value >= PosMin() && value <= PosMax()))
    WRT_THROW(outOfRange);
  FooterPos = value;
}

void PageRangePropsBase::SetEvenPagesShift(double value) {
  // Both limits are allowed: -200 and 200 pass, 200.5 is refused.
  if (!(value >= EvenPagesShiftMin() && value <= EvenPagesShiftMax()))
    WRT_THROW(outOfRange);
  EvenPagesShift = value;
}

void PageRangePropsBase::SetSplitMode(enum SplitMode value) {
  // The enum rests on int, so a cast can bring in a number without an enumerator; the check runs
  // on the number itself.
  if (static_cast<int>(value) < never || static_cast<int>(value) > ifMoreThan2Spaces)
    WRT_THROW(outOfRange);
  SplitMode = value;
}

PageRangePropsBase& PageRangePropsBase::operator=(const G8::PageRangePropsBase& o) {
  // Filled in place: what is copied before a refused split setting stays.
  PageRangePropsBase& read = *this;
  read.Reset();
  read.UseHeader = o.UseHeader;
  read.UseFooter = o.UseFooter;
  read.KeepFirstHeader = o.ShowFirstHeader;
  read.KeepLastFooter = o.ShowLastFooter;
  read.HeaderPos = std::clamp<double>(o.HeaderPos, PosMin(), PosMax());
  read.FooterPos = std::clamp<double>(o.FooterPos, PosMin(), PosMax());
  read.EvenPagesShift = std::clamp<double>(o.ShiftEvenPages, EvenPagesShiftMin(), EvenPagesShiftMax());
  // The 8.0 numbers match today's, 0 to 4, and are cast unchanged. If the number is refused, the
  // split setting is still the default from Reset.
  const int split = static_cast<int>(o.GetSplitMode());
  if (split < never || split > ifMoreThan2Spaces)
    WRT_THROW(inconsistency, split);
  read.SplitMode = static_cast<enum SplitMode>(split);
  return *this;
}

PageRangePropsBase& PageRangePropsBase::operator=(const G9::PageRangePropsBase& o) {
  const auto clamped = PropertyNodes::Clamped;
  // Filled in place: what is copied before a refused split setting stays.
  PageRangePropsBase& read = *this;
  read.Reset();
  read.UseHeader = o.GetUseHeader();
  read.UseFooter = o.GetUseFooter();
  read.KeepFirstHeader = o.GetKeepFirstHeader();
  read.KeepLastFooter = o.GetKeepLastFooter();
  // A position of -3 becomes 0. NaN throws here, with the four flags already copied.
  read.HeaderPos = clamped(o.GetHeaderPos(), PosMin(), PosMax());
  read.FooterPos = clamped(o.GetFooterPos(), PosMin(), PosMax());
  read.EvenPagesShift = clamped(o.GetEvenPagesShift(), EvenPagesShiftMin(), EvenPagesShiftMax());
  const int32_t split = o.GetSplitMode();
  // The 9.0 numbers run one higher than today's: 1 becomes never and 5 becomes ifMoreThan2Spaces,
  // while 0 has no counterpart and is refused.
  if (split < 1 || split > 5)
    WRT_THROW(inconsistency, split);
  read.SplitMode = static_cast<enum SplitMode>(split - 1);
  return *this;
}

bool PageRangePropsBase::operator==(const PageRangePropsBase& o) const {
  // Numbers are compared exactly, without a tolerance. PageGroupData::Save uses this to decide
  // whether the properties are at their defaults.
  return UseHeader == o.UseHeader && UseFooter == o.UseFooter && KeepFirstHeader == o.KeepFirstHeader &&
         KeepLastFooter == o.KeepLastFooter && HeaderPos == o.HeaderPos && FooterPos == o.FooterPos &&
         EvenPagesShift == o.EvenPagesShift && SplitMode == o.SplitMode;
}

void PageRangePropsBase::Save(ExProperty& node, bool all) const {
  const bool flags[] = {UseHeader, UseFooter, KeepFirstHeader, KeepLastFooter};
  // The flags default to false, so a flag that is set is also one that differs from its default
  // and must be written.
  for (int i = 0; i < 4; ++i)
    if (all || flags[i])
      node.AddSub(Keys[i], SaveFlag(), !flags[i], flags[i] ? L"true" : L"false", Attrs());
  // A value equal to its default is left out unless all is set, and Load restores it from Reset.
  // Changing a default therefore changes what templates already saved without that key mean.
  const double values[] = {HeaderPos, FooterPos, EvenPagesShift};
  const double defaults[] = {HeaderPosDefault(), FooterPosDefault(), EvenPagesShiftDefault()};
  for (int i = 0; i < 3; ++i)
    if (all || values[i] != defaults[i])
      node.AddSub(Keys[4 + i], SaveFlag(), values[i] == defaults[i], PropToStr(values[i]), Attrs());
  if (all || SplitMode != SplitModeDefault())
    node.AddSub(Keys[7], SaveFlag(), SplitMode == SplitModeDefault(), PropToStr(SplitMode), Attrs());
}

void PageRangePropsBase::Load(const Property& node) {
  // From the defaults; after a failure the children read before it keep
  // their effect.
  Reset();
  for (const Property& sub : node.subs) {
    try {
      int key = -1;
      for (int i = 0; i < 8 && key < 0; ++i)
        if (sub.name == Keys[i])
          key = i;
      // Unlike the 7.0 loader, this one refuses names it does not know, and a known key must be a
      // leaf.
      if (key < 0 || !sub.subs.empty())
        WRT_THROW(wrongFormat, sub.name);
      // Values are read into locals first, so a text that cannot be read leaves the field as it
      // was. A repeated key is accepted and the later one wins.
      bool flag = false;
      double value = 0;
      enum SplitMode mode = never;
      switch (key) {
      case 0:
        flag = PropertyNodes::ReadBool(sub.value);
        UseHeader = flag;
        break;
      case 1:
        flag = PropertyNodes::ReadBool(sub.value);
        UseFooter = flag;
        break;
      case 2:
        flag = PropertyNodes::ReadBool(sub.value);
        KeepFirstHeader = flag;
        break;
      case 3:
        flag = PropertyNodes::ReadBool(sub.value);
        KeepLastFooter = flag;
        break;
      case 4:
        StrToProp(sub.value, value);
        // The setter refuses a number outside the limits; nothing is clamped in the current form.
        SetHeaderPos(value);
        break;
      case 5:
        StrToProp(sub.value, value);
        SetFooterPos(value);
        break;
      case 6:
        StrToProp(sub.value, value);
        SetEvenPagesShift(value);
        break;
      // Only key 7 arrives here, since unknown names were refused before the switch.
      default:
        StrToProp(sub.value, mode);
        SetSplitMode(mode);
        break;
      }
    } catch (KOB::Errors& errors) {
      PropertyNodes::AddWrongFormat(errors, __PRETTY_FUNCTION__, __LINE__);
      throw;
    }
  }
}

void PageRangePropsBase::Load_7_0_Server(const Property& node) {
  // The server form holds only the header and footer lines of the client
  // form. As Load, children read before a failure keep their effect.
  Load_7_0Into(node, false, __PRETTY_FUNCTION__);
}

void PageRangePropsBase::Load_7_0_CL(const Property& node) { Load_7_0Into(node, true, __PRETTY_FUNCTION__); }

void PageRangePropsBase::Load_7_0Into(const Property& node, bool client, const char* loader) {
  namespace D = PageRangePropsBaseDetail;
  // Header and footer start switched off, and the presence of their line switches them on.
  Reset();
  for (const Property& sub : node.subs) {
    try {
      if (sub.name == L"YHLine1") {
        // The position is read before the flag is set, so a bad number leaves the header off.
        HeaderPos = D::ReadClamped(sub.value, PosMin(), PosMax());
        UseHeader = true;
      } else if (sub.name == L"YHLine2") {
        FooterPos = D::ReadClamped(sub.value, PosMin(), PosMax());
        UseFooter = true;
      } else if (!client) {
        // The server form stops here: its other children are ignored, even if they carry client
        // names.
        continue;
      } else if (sub.name == L"XShiftEvenPages") {
        EvenPagesShift = D::ReadClamped(sub.value, EvenPagesShiftMin(), EvenPagesShiftMax());
      } else if (sub.name == L"iVLinesSplit") {
        // Truncated toward zero, within 32 bits.
        const double v = D::ReadClamped(sub.value, -2147483648.0, 2147483647.0);
        // Clamping to 32 bits first keeps this cast defined for huge numbers. 1.9 counts as 1 and
        // -0.5 as 0, while 1e12 becomes 2147483647 and is refused below.
        const long long n = static_cast<long long>(v);
        if (n == 0) {
          SplitMode = never;
        } else if (n == 2) {
          SplitMode = always;
        } else if (n == 1) {
          // The value 1 needs a second key to pick the mode, so all siblings are searched, whether
          // they stand before or after this one. Two such keys are refused. With none, the split
          // setting stays as it is, which is never unless an earlier child changed it.
          const Property* spaces = nullptr;
          for (const Property& other : node.subs)
            if (other.name == L"iKSpacesToCutTokens") {
              if (spaces)
                WRT_THROW(operationNotAvailable, other.name);
              spaces = &other;
            }
          if (spaces) {
            // This number must be whole: "1.5" is refused here, though the split key itself would
            // be truncated. 0, 1 and 2 select betweenWords, ifMoreThan1Space and
            // ifMoreThan2Spaces.
            const long long kk = PropertyNodes::ReadInt32(spaces->value);
            if (kk == 0)
              SplitMode = betweenWords;
            else if (kk == 1)
              SplitMode = ifMoreThan1Space;
            else if (kk == 2)
              SplitMode = ifMoreThan2Spaces;
            else
              WRT_THROW(inconsistency, kk);
          }
        } else {
          // Negative numbers and those from 3 up end here.
          WRT_THROW(inconsistency, n);
        }
      }
    } catch (KOB::Errors& errors) {
      // The name passed in puts the public loader into the record rather than this shared
      // function.
      PropertyNodes::AddWrongFormat(errors, loader, __LINE__);
      throw;
    }
  }
}

void StrToProp(const std::wstring& text, enum PageRangePropsBase::SplitMode& mode) {
  // A word's index is its enum value, so the order must follow the enum and match the list in
  // PropToStr, or saved settings would read back as others. The match is exact, including letter
  // case, and on failure mode is left unchanged.
  const wchar_t* const words[] = {L"never", L"always", L"betweenWords", L"ifMoreThan1Space", L"ifMoreThan2Spaces"};
  for (int i = 0; i < 5; ++i)
    if (text == words[i]) {
      mode = static_cast<enum PageRangePropsBase::SplitMode>(i);
      return;
    }
  WRT_THROW(inconsistency, text);
}

std::wstring PropToStr(enum PageRangePropsBase::SplitMode mode) {
  const wchar_t* const words[] = {L"never", L"always", L"betweenWords", L"ifMoreThan1Space", L"ifMoreThan2Spaces"};
  const int i = static_cast<int>(mode);
  // The field is public and can be set without the setter, so the number is checked before it
  // indexes the array.
  if (i < 0 || i > 4)
    WRT_THROW(inconsistency, i);
  return words[i];
}

} // namespace WRT
} // namespace Brevanteclor

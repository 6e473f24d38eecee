/*
 * Holds the page-range settings and translates between the five split modes callers use and the
 * stored pair of split kind and space count. SetSplitMode and GetSplitMode are inverses over those
 * five modes, while Load writes the stored pair straight from the record without checking it, so a
 * bad pair shows only when GetSplitMode is called.
 */
#include "engine/templates/G8PageRangePropsBase.h"

#include "engine/templates/PropertyNodes.h"

namespace Brevanteclor {
namespace WRT {
namespace G8 {

PageRangePropsBase::PageRangePropsBase(bool v)
    : UseHeader(v), UseFooter(v), ShowFirstHeader(v), ShowLastFooter(v), HeaderPos(12), FooterPos(12),
      ShiftEvenPages(0), SplitMode(0), NumOfSpacesToCutTokens(1) {}

// The space count is compared even when the split kind does not use it, so two records that both
// report never can still differ.
bool PageRangePropsBase::operator==(const PageRangePropsBase& o) const {
  return UseHeader == o.UseHeader && UseFooter == o.UseFooter && ShowFirstHeader == o.ShowFirstHeader &&
         ShowLastFooter == o.ShowLastFooter && HeaderPos == o.HeaderPos && FooterPos == o.FooterPos &&
         ShiftEvenPages == o.ShiftEvenPages && SplitMode == o.SplitMode &&
         NumOfSpacesToCutTokens == o.NumOfSpacesToCutTokens;
}

// The field SplitMode hides the enum of the same name, hence the enum keyword here.
void PageRangePropsBase::SetSplitMode(enum SplitMode mode) {
  switch (mode) {
  case never: SplitMode = 0; return;
  case always: SplitMode = 2; return;
  case betweenWords:
  case ifMoreThan1Space:
  case ifMoreThan2Spaces:
    SplitMode = 1;
    // Modes 2, 3 and 4 become 0, 1 and 2 spaces. The modes never and always leave the count as it
    // was.
    NumOfSpacesToCutTokens = static_cast<int32_t>(mode) - betweenWords;
    return;
  }
  WRT_THROW(wrongParam, static_cast<int>(mode));
}

enum PageRangePropsBase::SplitMode PageRangePropsBase::GetSplitMode() const {
  if (SplitMode == 0)
    return never;
  if (SplitMode == 2)
    return always;
  if (SplitMode != 1)
    WRT_THROW(inconsistency, SplitMode);
  if (NumOfSpacesToCutTokens < 0 || NumOfSpacesToCutTokens > 2)
    WRT_THROW(inconsistency, NumOfSpacesToCutTokens);
  // Kind 1 with 2 spaces gives 4, ifMoreThan2Spaces; the range check above keeps the cast within
  // the enum.
  return static_cast<enum SplitMode>(betweenWords + NumOfSpacesToCutTokens);
}

void PageRangePropsBase::Load(const Property& node) {
  if (!node.HasSub(L"PageRangeProps"))
    return;
  const Property& props = node.GetSub(L"PageRangeProps");
  // Keys the record leaves out take the values of the (true) construction;
  // the record is read in place, so a failure keeps what came before it.
  *this = PageRangePropsBase(true);
  // A key that occurs twice takes its last value.
  for (const Property& sub : props.subs) {
    try {
      if (sub.name == L"UseHeader")
        StrToProp(sub.value, UseHeader);
      else if (sub.name == L"UseFooter")
        StrToProp(sub.value, UseFooter);
      else if (sub.name == L"ShowFirstHeader")
        StrToProp(sub.value, ShowFirstHeader);
      else if (sub.name == L"ShowLastFooter")
        StrToProp(sub.value, ShowLastFooter);
      else if (sub.name == L"HeaderPos")
        StrToProp(sub.value, HeaderPos);
      else if (sub.name == L"FooterPos")
        StrToProp(sub.value, FooterPos);
      else if (sub.name == L"SplitMode")
        StrToProp(sub.value, SplitMode);
      else if (sub.name == L"NumOfSpacesToCutTokens")
        StrToProp(sub.value, NumOfSpacesToCutTokens);
      else if (sub.name == L"ShiftEvenPages")
        StrToProp(sub.value, ShiftEvenPages);
    } catch (KOB::Errors& errors) {
      PropertyNodes::AddWrongFormat(errors, __PRETTY_FUNCTION__, __LINE__);
      // Rethrows the same error object, now with the added entry.
      throw;
    }
  }
  if (ShiftEvenPages > 200)
    WRT_THROW(outOfRange, ShiftEvenPages);
}

} // namespace G8
} // namespace WRT
} // namespace Brevanteclor

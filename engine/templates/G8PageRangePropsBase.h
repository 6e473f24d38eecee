#pragma once
// The page-range record of the 8.0 settings: whole points, and the split
// setting in the older form (a stored kind and a count of spaces).
#include <cstdint>

namespace Brevanteclor {
namespace WRT {

class Property;

namespace G8 {

class PageRangePropsBase {
public:
  // Today's split modes: never, always, betweenWords, ifMoreThan1Space,
  // ifMoreThan2Spaces.
  enum SplitMode : int { never = 0, always = 1, betweenWords = 2, ifMoreThan1Space = 3, ifMoreThan2Spaces = 4 };

  // The four flags v; positions 12 and 12, no shift, split kind 0, one space.
  explicit PageRangePropsBase(bool v);

  bool operator==(const PageRangePropsBase& o) const;
  bool operator!=(const PageRangePropsBase& o) const { return !(*this == o); }

  // Outside 0..4: "WRT::wrongParam" with the value, nothing changes.
  void SetSplitMode(SplitMode mode);
  // A stored kind or space count outside the older form's values:
  // "WRT::inconsistency" with that value.
  SplitMode GetSplitMode() const;

  // From the child "PageRangeProps" of node; without one nothing changes, two
  // are "WRT::operationNotAvailable" (nothing changes either). Otherwise it
  // starts from the values of PageRangePropsBase(true) and reads in place:
  // unknown keys are skipped; a bad value is its error and one
  // "WRT::wrongFormat", and the keys read before it stay; a shift over 200 is
  // "WRT::outOfRange".
  void Load(const Property& node);

  bool UseHeader;
  bool UseFooter;
  bool ShowFirstHeader;
  bool ShowLastFooter;
  int32_t HeaderPos;
  int32_t FooterPos;
  int32_t ShiftEvenPages;
  // 0 never split, 1 split at NumOfSpacesToCutTokens spaces (0 between
  // words, 1 or 2 more than that many), 2 always split.
  int32_t SplitMode;
  int32_t NumOfSpacesToCutTokens;
};

} // namespace G8
} // namespace WRT
} // namespace Brevanteclor

#pragma once
// The page-range record of the 8.0 settings: whole points, and the split
// setting in the older form (a mode and a count of spaces).
#include <cstdint>

namespace Brevanteclor {
namespace WRT {

class Property;

namespace G8 {

class PageRangePropsBase {
public:
  // From the child "PageRangeProps" of node (the 8.0 defaults when there is
  // none): "UseHeader", "UseFooter", "ShowFirstHeader", "ShowLastFooter",
  // "HeaderPos", "FooterPos", "ShiftEvenPages", "SplitMode" (0 never, 1 at
  // spaces, 2 always) and "NumOfSpacesToCutTokens". Other children are
  // skipped; a bad value is "WRT::wrongFormat" and leaves the record as it was.
  void Load(const Property& node);
  // The split in today's numbering 0..4; -1 for a setting without one.
  int32_t GetSplitMode() const;

  bool UseHeader = false;
  bool UseFooter = false;
  bool ShowFirstHeader = false;
  bool ShowLastFooter = false;
  int32_t HeaderPos = 12;
  int32_t FooterPos = 12;
  int32_t ShiftEvenPages = 0;
  int32_t SplitMode = 0;
  int32_t NumOfSpacesToCutTokens = 0;
};

} // namespace G8
} // namespace WRT
} // namespace Brevanteclor

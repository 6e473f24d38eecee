#pragma once
// The header and footer properties of a template page range, in points.

namespace Brevanteclor {
namespace WRT {

struct PageRangePropsBase {
  enum SplitMode : int { never = 0, always = 1, betweenWords = 2, ifMoreThan1Space = 3, ifMoreThan2Spaces = 4 };
  bool UseHeader = false;
  bool UseFooter = false;
  bool KeepFirstHeader = false;
  bool KeepLastFooter = false;
  double HeaderPos = 0;
  // A distance from the page's bottom in the options; a position from the top in a range.
  double FooterPos = 0;
  double EvenPagesShift = 0;
  SplitMode Split = never;
};

} // namespace WRT
} // namespace Brevanteclor

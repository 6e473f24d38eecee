#pragma once
// The extent of one text region of a page: its rows, its highest column
// number (at most 1000), its outer edges (points) and, by column number
// (entry 0 for tokens without a column), each column's smallest left and
// largest right edge.
#include <vector>

namespace Brevanteclor {
namespace WRT {

struct RegionExtent {
  int rowCount = 0;
  int maxColumn = 0;
  float minLeft = 0, minTop = 0, maxRight = 0, maxBottom = 0;
  std::vector<float> columnLefts, columnRights;
};

} // namespace WRT
} // namespace Brevanteclor

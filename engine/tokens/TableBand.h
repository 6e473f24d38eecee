#pragma once
// A horizontal band of table rows the table forecast found on a page, with
// the x intervals of its columns. Rows in whole points (as a token's lineY),
// columns on the tokenizer's grid of ten units per point.
#include "engine/page/Spaces.h"

#include <cstdint>
#include <vector>

namespace Brevanteclor {
namespace WRT {

struct TableBand {
  struct Column {
    int32_t start = 0;
    int32_t width = 0;
    int64_t End() const { return static_cast<int64_t>(start) + width; }
  };
  // Set by the forecast: the band keeps the extent it was given.
  uint8_t flag = 0;
  // Bands of one number share a table structure ("Shared" + number).
  int32_t number = 0;
  int32_t top = 0;
  int32_t bottom = 0;
  std::vector<Column> columns;
};

// Tables of a page lying in this y range take a band's shared structure
// instead of a new table.
struct TableBandRegion {
  PageNo page = 0;
  double y1 = 0;
  double y2 = 0;
};

} // namespace WRT
} // namespace Brevanteclor

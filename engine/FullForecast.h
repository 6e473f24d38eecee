#pragma once
// The records the multi-page table-structure forecast hands out: what the
// engine document keeps of its last run for the spreadsheet writer, and the
// table a user marked for it. The forecast itself runs through the document's
// template passes.
#include "engine/page/Spaces.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Brevanteclor {
namespace WRT {

class FullForecast {
public:
  // One column set: per column its extent in the forecast's grid, two codes
  // and two values; then the set's own values. The engine only keeps them.
  struct ColumnData {
    std::vector<int32_t> ColumnStarts;
    std::vector<int32_t> ColumnEnds;
    std::vector<int32_t> ColumnCodesA;
    std::vector<int32_t> ColumnCodesB;
    std::vector<int32_t> ColumnValuesA;
    std::vector<int32_t> ColumnValuesB;
    int32_t FontSize = 50;
    int32_t Value2 = -1;
    int32_t Value3 = -1;
    int32_t Value4 = 0;
    int32_t Value5 = -1;
    // -1 not yet decided, 0 or 1.
    int32_t Mark = 0;
    int32_t Width = 0;
  };
  // The records of the first and third result lists: six integers.
  typedef std::array<int32_t, 6> Record;

  // A table the user marked: the forecast builds the structure around its
  // band (whole points, truncated toward zero).
  struct SearchedTable {
    PageNo page = 0;
    int32_t top = 0;
    int32_t bottom = 0;
  };

  // The four result lists of a run, in the order the forecast makes them.
  struct Results {
    std::vector<Record> first;
    std::vector<ColumnData> second;
    std::vector<Record> third;
    std::vector<ColumnData> fourth;
  };
};

} // namespace WRT
} // namespace Brevanteclor

// The final segments of a page become its tokenizer's column rows: the
// section writer reads nothing else.
#include "engine/forecast/ForecastStructCalc.h"

#include <algorithm>

namespace Brevanteclor {
namespace WRT {

// Only segments of pageNo with a valid set give a row. Both segments and runTables must be ordered
// by page: the walk over segments breaks at the first later page, so an earlier one behind it
// would be lost.
void ForecastStructCalc::BuildPageColumnRows(int pageNo, std::vector<ColumnRow>& rows,
                                             const std::vector<TableSegment>& segments,
                                             const std::vector<ColumnData>& sets, const std::vector<int>& tags,
                                             const std::vector<TableSegment>& runTables, int minBottom) {
  rows.clear();
  size_t runPos = 0;
  for (size_t i = 0; i < segments.size(); ++i) {
    const TableSegment& seg = segments[i];
    if (seg.PageNo < pageNo)
      continue;
    if (seg.PageNo > pageNo)
      break;
    // A segment without a set has no columns to give a row.
    if (seg.ColSet < 0 || static_cast<size_t>(seg.ColSet) >= sets.size())
      continue;
    const ColumnData& set = sets[static_cast<size_t>(seg.ColSet)];
    ColumnRow row;
    row.Columns.reserve(set.Count());
    for (size_t c = 0; c < set.Count(); ++c)
      row.Columns.push_back({set.Lefts[c], static_cast<int32_t>(static_cast<int64_t>(set.Rights[c]) - set.Lefts[c])});
    row.Top = seg.Top;
    row.Bottom = seg.Bottom;
    // A positive minBottom also switches on the run tables: a segment whose bottom falls inside
    // one takes that table's top and bottom, while its columns stay those of its own set.
    if (minBottom > 0) {
      while (runPos < runTables.size() && runTables[runPos].PageNo < pageNo)
        ++runPos;
      for (size_t r = runPos; r < runTables.size() && runTables[r].PageNo == pageNo; ++r)
        if (InRange(seg.Bottom, runTables[r].FirstLineY, runTables[r].Bottom)) {
          row.Top = runTables[r].Top;
          row.Bottom = runTables[r].Bottom;
          break;
        }
    }
    const bool lastOfPage = i + 1 == segments.size() || segments[i + 1].PageNo != pageNo;
    // This comes after the run table's extent, so the stretch has the last word: a bottom of 700
    // with minBottom 760 ends at 760, one of 780 stays.
    if (lastOfPage)
      row.Bottom = std::max(row.Bottom, minBottom);
    const int tag = static_cast<size_t>(seg.ColSet) < tags.size() ? tags[static_cast<size_t>(seg.ColSet)] : -1;
    // A set without a tag, or with a negative one, gets all bits set.
    row.Tag = tag >= 0 ? static_cast<uint32_t>(tag) : 0xFFFFFFFFu;
    row.Flag = 0;
    rows.push_back(row);
  }
}

} // namespace WRT
} // namespace Brevanteclor

#pragma once
// A run of lines of one table on one page that share one column set (line
// y, whole points: a line belongs to it when Top < y <= Bottom). In a band
// list ColSet holds the band's group number instead of a set index.
#include <cstdint>

namespace Brevanteclor {
namespace WRT {

struct TableSegment {
  int32_t Top = 0;
  int32_t Bottom = 0;
  int32_t LineCount = 0;
  int32_t FirstLineY = 0;
  // Index into the column-set list that goes with the segment list; -1 none.
  int32_t ColSet = -1;
  int32_t PageNo = 0;
  bool operator==(const TableSegment& o) const {
    return Top == o.Top && Bottom == o.Bottom && LineCount == o.LineCount && FirstLineY == o.FirstLineY &&
           ColSet == o.ColSet && PageNo == o.PageNo;
  }
};

} // namespace WRT
} // namespace Brevanteclor

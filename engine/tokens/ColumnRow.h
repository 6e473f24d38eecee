#pragma once
// One row structure of a page: a horizontal band of table rows (line y,
// whole points; a line belongs to the row when Top < y <= Bottom) and the x
// extent of each of its columns on the grid of ten units per point. The
// tokenizer keeps one list of them for the row query, the row-boundary
// adjustment, the section build and the writers.
#include <cstdint>
#include <vector>

namespace Brevanteclor {
namespace WRT {

struct ColumnRow {
  struct Column {
    int32_t x = 0;
    int32_t width = 0;
    int64_t End() const { return static_cast<int64_t>(x) + width; }
    bool operator==(const Column& o) const { return x == o.x && width == o.width; }
  };
  // 1: the row keeps the extent it was given.
  uint8_t Flag = 0;
  // Carried along, never interpreted by the row passes; the section build
  // reads it as a shared structure number ("Shared" + Tag) when positive.
  uint32_t Tag = 0;
  int32_t Top = 0;
  int32_t Bottom = 0;
  std::vector<Column> Columns;
  bool operator==(const ColumnRow& o) const {
    return Flag == o.Flag && Tag == o.Tag && Top == o.Top && Bottom == o.Bottom && Columns == o.Columns;
  }
};

// The table writers and the structure pass call a row by its other name:
// a column-set structure, whose columns are (x, width) pairs.
typedef ColumnRow ColSetStruct;
typedef ColumnRow::Column ColSetColumn;

} // namespace WRT
} // namespace Brevanteclor

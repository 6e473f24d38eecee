#pragma once
// A column line of the 8.0 settings: a whole-point position and a column
// kind (0 "Default", 1 "Text", 2 "Skip").
#include <cstdint>

namespace Brevanteclor {
namespace WRT {

class Property;

namespace G8 {

class VertLine {
public:
  VertLine() {}
  VertLine(int pos, int columnType) : Pos(pos), ColumnType(columnType) {}

  bool operator==(const VertLine& o) const { return Pos == o.Pos && ColumnType == o.ColumnType; }
  bool operator!=(const VertLine& o) const { return !(*this == o); }
  bool operator<(const VertLine& o) const { return Pos < o.Pos; }

  // Children "Pos" and "ColumnType" (the words); others are skipped. A bad
  // value is its error and one "WRT::wrongFormat"; a negative position is
  // "WRT::wrongFormat" with it. Starts from 0 and 0 and reads in place, so a
  // failure keeps what was read before it.
  void Load(const Property& node);

  int32_t Pos = 0;
  int32_t ColumnType = 0;
};

} // namespace G8
} // namespace WRT
} // namespace Brevanteclor

#pragma once
// One table column set the forecast found on a page: the columns' left and
// right edges and the set's vertical extent, on the forecast's grid of ten
// units per point.
#include <cstdint>
#include <vector>

namespace Brevanteclor {
namespace WRT {

struct ColSetStruct {
  std::vector<int32_t> lefts;
  std::vector<int32_t> rights;
  int32_t top = 0;
  int32_t bottom = 0;
  bool operator==(const ColSetStruct& other) const {
    return lefts == other.lefts && rights == other.rights && top == other.top && bottom == other.bottom;
  }
};

} // namespace WRT
} // namespace Brevanteclor

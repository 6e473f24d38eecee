#pragma once
// The insertion rule of a page's row lines: ascending, neighbours at least
// one point apart.
#include <cstddef>
#include <vector>

namespace Brevanteclor {
namespace WRT {

// Appends y when the list is empty or y is at least 1 below the last line;
// otherwise the first line less than 1 away stands for y; otherwise y goes
// before the first greater line. Returns the index of the line that now
// stands for y. Lists moved out of order by hand are walked in full.
size_t InsertHorLinePos(std::vector<double>& lines, double y);

} // namespace WRT
} // namespace Brevanteclor

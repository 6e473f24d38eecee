#pragma once
// The insertion rule of a page's row lines: ascending, neighbours at least
// one point apart.
#include <cstddef>
#include <vector>

namespace Brevanteclor {
namespace WRT {

// Appends y when the list is empty or y is at least 1 above the last line;
// otherwise a line less than 1 away stands for y; otherwise y goes before the
// first greater line. Returns the index of the line that now stands for y.
size_t AddRowLine(std::vector<double>& lines, double y);

} // namespace WRT
} // namespace Brevanteclor

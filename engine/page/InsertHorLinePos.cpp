/*
 * Keeps a list of positions ascending by reusing a near line or inserting a new one: with 10 and
 * 20, y 20.5 adds nothing and returns 1.
 */
#include "engine/page/InsertHorLinePos.h"

#include <cmath>

namespace Brevanteclor {
namespace WRT {

size_t InsertHorLinePos(std::vector<double>& lines, double y) {
  if (lines.empty() || y - lines.back() >= 1.0) {
    lines.push_back(y);
    return lines.size() - 1;
  }
  for (size_t i = 0; i < lines.size(); ++i)
    if (std::fabs(y - lines[i]) < 1.0)
      return i;
  size_t i = 0;
  while (i < lines.size() && !(lines[i] > y))
    ++i;
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(i), y);
  return i;
}

} // namespace WRT
} // namespace Brevanteclor

#include "engine/RowLines.h"

#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace WRT {

size_t AddRowLine(std::vector<double>& lines, double y) {
  if (lines.empty() || y - lines.back() >= 1.0) {
    lines.push_back(y);
    return lines.size() - 1;
  }
  // The list is ascending: only the neighbours of y's place can be close.
  const auto at = std::upper_bound(lines.begin(), lines.end(), y);
  const size_t i = static_cast<size_t>(at - lines.begin());
  if (i > 0 && std::fabs(y - lines[i - 1]) < 1.0)
    return i - 1;
  if (i < lines.size() && std::fabs(lines[i] - y) < 1.0)
    return i;
  lines.insert(at, y);
  return i;
}

} // namespace WRT
} // namespace Brevanteclor

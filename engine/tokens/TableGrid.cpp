/*
 * Empties the grid's lists and answers whether a rule covers a coordinate. Both coverage questions
 * share one walk over the rule pieces, which advances the caller's position.
 */
#include "engine/tokens/TableGrid.h"

#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace WRT {

namespace TableGridDetail {

// Pieces whose positions differ by at most 2 (truncated) lie on one rule.
bool SameRule(const GraphicLine& a, const GraphicLine& b) {
  const double d = b.pos - a.pos;
  // Written as a negation so that NaN is refused too; the bound keeps the cast to an integer
  // defined.
  if (!(std::fabs(d) < 1e9))
    return false;
  // A difference of 2.9 truncates to 2 and passes, 3.0 does not.
  return std::abs(static_cast<int64_t>(d)) <= 2;
}

// The position can move even when the answer is false. With pieces 0..10 and 20..30 on one rule, v
// = 15 moves it from the first to the second and gives false; a later v = 25 then gives true.
bool Covers(const std::vector<GraphicLine>& rules, int32_t last, int32_t& position, double v) {
  if (position < 0 || static_cast<size_t>(position) >= rules.size())
    return false;
  const int32_t limit = std::min<int64_t>(last, static_cast<int64_t>(rules.size()));
  const int32_t i = position;
  double e = rules[static_cast<size_t>(i)].to;
  if (v > e) {
    if (!(i + 1 < limit) || !SameRule(rules[static_cast<size_t>(i)], rules[static_cast<size_t>(i + 1)]))
      return false;
    position = i + 1;
    e = rules[static_cast<size_t>(position)].to;
    while (v >= e && position + 1 < limit &&
           SameRule(rules[static_cast<size_t>(position)], rules[static_cast<size_t>(position + 1)])) {
      ++position;
      e = rules[static_cast<size_t>(position)].to;
    }
  }
  return rules[static_cast<size_t>(position)].from <= v && v <= e;
}

} // namespace TableGridDetail

void TableGrid::Init() {
  HorRules.clear();
  VertRules.clear();
  RowYs.clear();
  ColXs.clear();
  HLineRow.clear();
  VLineCol.clear();
  HorRules.shrink_to_fit();
  VertRules.shrink_to_fit();
  Reset();
}

void TableGrid::Reset() {
  open = 1;
  rowCount = columnCount = LastHLine = LastVLine = 0;
}

void TableGrid::Clear() {
  HorRules.clear();
  VertRules.clear();
  RowYs.clear();
  ColXs.clear();
  HLineRow.clear();
  VLineCol.clear();
  Reset();
}

bool TableGrid::HorRuleCovers(int32_t& position, double x) const {
  return TableGridDetail::Covers(HorRules, LastHLine, position, x);
}

bool TableGrid::VertRuleCovers(int32_t& position, double y) const {
  return TableGridDetail::Covers(VertRules, LastVLine, position, y);
}

} // namespace WRT
} // namespace Brevanteclor

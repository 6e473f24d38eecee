#include "engine/forecast/LineStartIndex.h"

#include "engine/tokens/Token.h"

#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace WRT {

bool LineStartIndex::Within(float left, float x, double reach) { return !(std::fabs(left - x) > reach); }

void LineStartIndex::Build(const std::vector<Token*>& starts) {
  m_byLeft.clear();
  m_unordered.clear();
  for (size_t k = 0; k < starts.size(); ++k) {
    const float left = starts[k]->left;
    if (std::isnan(left))
      m_unordered.push_back(k);
    else
      m_byLeft.emplace_back(left, k);
  }
  std::sort(m_byLeft.begin(), m_byLeft.end());
}

void LineStartIndex::Near(float x, double reach, std::vector<size_t>& out) const {
  out.clear();
  if (!std::isfinite(x) || !std::isfinite(reach)) {
    // Nothing to order by: the rule itself decides for each start.
    for (const auto& e : m_byLeft)
      if (Within(e.first, x, reach))
        out.push_back(e.second);
  } else if (reach >= 0) {
    // The window is widened past the float rounding of left - x and
    // every start in it is tested by the rule.
    const double lo = static_cast<double>(x) - reach, hi = static_cast<double>(x) + reach;
    const double slack = 1.0 + 1e-5 * std::max(std::fabs(lo), std::fabs(hi));
    auto it = std::lower_bound(m_byLeft.begin(), m_byLeft.end(), lo - slack,
                               [](const std::pair<float, size_t>& e, double v) { return e.first < v; });
    for (; it != m_byLeft.end() && it->first <= hi + slack; ++it)
      if (Within(it->first, x, reach))
        out.push_back(it->second);
  }
  out.insert(out.end(), m_unordered.begin(), m_unordered.end());
  std::sort(out.begin(), out.end());
}

} // namespace WRT
} // namespace Brevanteclor

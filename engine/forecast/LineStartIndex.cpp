/*
 * Answers which lines of a page start near a given x, either among all starts or among those with
 * one lead. Build files each start under its left edge, and text tokens under their lead as well,
 * then sorts the lists. A query cuts a window out of a sorted list by binary search and puts each
 * start in it to the exact rule. Build has to come before the queries, and queries by number need
 * the Build that takes numbers.
 */
#include "engine/forecast/LineStartIndex.h"

#include "engine/tokens/TextToken.h"

#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace WRT {

std::u16string LineStartIndex::Lead(const std::u16string& text) { return text.substr(0, text.find(u' ')); }

void LineStartIndex::Starts::Add(float left, size_t k) {
  // NaN compares false with everything and would break the sort and the binary search, so such
  // starts are kept apart.
  if (std::isnan(left))
    unordered.push_back(k);
  else
    byLeft.emplace_back(left, k);
}

void LineStartIndex::Build(const std::vector<Token*>& starts, std::unordered_map<std::u16string, int>& numbers) {
  Build(starts);
  // emplace leaves a known lead its number and gives a new one the current size. The pointers stay
  // good because map nodes do not move; the next Build drops them together with the map.
  for (const auto& e : m_byLead)
    m_numbered.emplace_back(numbers.emplace(e.first, static_cast<int>(numbers.size())).first->second, &e.second);
  std::sort(m_numbered.begin(), m_numbered.end(),
            [](const std::pair<int, const Starts*>& a, const std::pair<int, const Starts*>& b) { return a.first < b.first; });
}

void LineStartIndex::NearWithLeadNumber(int number, float x, double reach, std::vector<size_t>& out) const {
  const auto it = std::lower_bound(m_numbered.begin(), m_numbered.end(), number,
                                   [](const std::pair<int, const Starts*>& e, int n) { return e.first < n; });
  if (it == m_numbered.end() || it->first != number)
    out.clear();
  else
    it->second->Near(x, reach, out);
}

// No entry of starts may be null, as the left edge is read without a test.
void LineStartIndex::Build(const std::vector<Token*>& starts) {
  m_all = Starts();
  m_byLead.clear();
  m_numbered.clear();
  for (size_t k = 0; k < starts.size(); ++k) {
    const Token* t = starts[k];
    m_all.Add(t->left, k);
    // Only text tokens take part in the search; others have no lead.
    if (t->GetKind() == Token::Text)
      m_byLead[Lead(t->AsText().GetText())].Add(t->left, k);
  }
  std::sort(m_all.byLeft.begin(), m_all.byLeft.end());
  for (auto& e : m_byLead)
    std::sort(e.second.byLeft.begin(), e.second.byLeft.end());
}

void LineStartIndex::Near(float x, double reach, std::vector<size_t>& out) const { m_all.Near(x, reach, out); }

void LineStartIndex::NearWithLead(const std::u16string& lead, float x, double reach, std::vector<size_t>& out) const {
  const auto it = m_byLead.find(lead);
  if (it == m_byLead.end())
    out.clear();
  else
    it->second.Near(x, reach, out);
}

void LineStartIndex::Starts::Near(float x, double reach, std::vector<size_t>& out) const {
  out.clear();
  if (!std::isfinite(x) || !std::isfinite(reach)) {
    // Nothing to order by: the rule itself decides for each start.
    for (const auto& e : byLeft)
      if (Within(e.first, x, reach))
        out.push_back(e.second);
  } else if (reach >= 0) {
    // The window is widened past the float rounding of left - x and
    // every start in it is tested by the rule.
    const double lo = static_cast<double>(x) - reach, hi = static_cast<double>(x) + reach;
    // With x at 100 and a reach of 3 the slack is about 1.001, so the window runs from about
    // 95.999 to 104.001.
    const double slack = 1.0 + 1e-5 * std::max(std::fabs(lo), std::fabs(hi));
    auto it = std::lower_bound(byLeft.begin(), byLeft.end(), lo - slack,
                               [](const std::pair<float, size_t>& e, double v) { return e.first < v; });
    for (; it != byLeft.end() && it->first <= hi + slack; ++it)
      if (Within(it->first, x, reach))
        out.push_back(it->second);
  }
  out.insert(out.end(), unordered.begin(), unordered.end());
  // The window yields lines by left edge, while callers are promised ascending positions.
  if (out.size() > 1)
    std::sort(out.begin(), out.end());
}

} // namespace WRT
} // namespace Brevanteclor

/*
 * Keeps a list of page bands together with an index that answers which band holds a given line.
 * Changing the list ends in a rebuild or, when it is cleared, in an emptied index. Find narrows
 * the index to one page, then to the bands starting at or above the line, and walks back from
 * there.
 */
#include "engine/forecast/BandList.h"

#include "engine/tokens/Tokenizer.h"

#include <algorithm>

namespace Brevanteclor {
namespace WRT {

BandList::BandList(std::vector<TableSegment> bands) : m_bands(std::move(bands)) { Rebuild(); }

BandList& BandList::operator=(std::vector<TableSegment> bands) {
  m_bands = std::move(bands);
  Rebuild();
  return *this;
}

void BandList::push_back(const TableSegment& band) {
  m_bands.push_back(band);
  Rebuild();
}

void BandList::clear() {
  m_bands.clear();
  m_index.clear();
  m_pageStarts.clear();
}

void BandList::RemoveGroup(int& g, std::vector<int>& groups) {
  // The shift edits m_bands directly and moves list positions, so the old index cannot be used
  // afterwards.
  Tokenizer::ShiftRowIndices(g, m_bands, groups);
  Rebuild();
}

void BandList::Rebuild() {
  m_index.clear();
  m_index.reserve(m_bands.size());
  for (size_t i = 0; i < m_bands.size(); ++i) {
    const TableSegment& b = m_bands[i];
    // A band whose Top lies below its Bottom holds no line.
    if (b.Top > b.Bottom)
      continue;
    m_index.push_back({b.PageNo, b.Top, b.Bottom, b.Bottom, static_cast<int32_t>(i)});
  }
  std::sort(m_index.begin(), m_index.end(), [](const Entry& a, const Entry& b) {
    if (a.page != b.page)
      return a.page < b.page;
    if (a.low != b.low)
      return a.low < b.low;
    return a.index < b.index;
  });
  // Sorting by low leaves high unordered, hence the running maximum. Bands 10 to 90 and 20 to 30
  // both get reach 90, so a search for 50 passes the second and still finds the first.
  for (size_t i = 1; i < m_index.size(); ++i)
    if (m_index[i].page == m_index[i - 1].page)
      m_index[i].reach = std::max(m_index[i].high, m_index[i - 1].reach);
  m_pageStarts.clear();
  if (m_index.empty())
    return;
  const int64_t first = m_index.front().page, span = static_cast<int64_t>(m_index.back().page) - first + 1;
  // Two bands on pages 1 and 5000 span 5000, above the limit of 1032, so no table is built and
  // Find uses binary search.
  if (span > 4 * static_cast<int64_t>(m_index.size()) + 1024)
    return;
  m_firstPage = static_cast<int32_t>(first);
  m_pageStarts.assign(static_cast<size_t>(span) + 1, 0);
  size_t e = 0;
  // A page without bands gets the same start as the next page, which makes its range empty. The
  // extra round at p == span stores the end of the last page.
  for (int64_t p = 0; p <= span; ++p) {
    while (e < m_index.size() && m_index[e].page < first + p)
      ++e;
    m_pageStarts[static_cast<size_t>(p)] = static_cast<uint32_t>(e);
  }
}

int BandList::Find(int pageNo, int y) const {
  // The page's entries that start at or above y; walking back from the last
  // of them, reach tells when no earlier one can still hold y. Overlapping
  // bands are all looked at, so the answer is the lowest list index.
  std::vector<Entry>::const_iterator first, last;
  if (!m_pageStarts.empty()) {
    const int64_t p = static_cast<int64_t>(pageNo) - m_firstPage;
    if (p < 0 || p + 1 >= static_cast<int64_t>(m_pageStarts.size()))
      return -1;
    first = m_index.begin() + m_pageStarts[static_cast<size_t>(p)];
    last = m_index.begin() + m_pageStarts[static_cast<size_t>(p) + 1];
  } else {
    first = std::lower_bound(m_index.begin(), m_index.end(), pageNo,
                             [](const Entry& e, int page) { return e.page < page; });
    last = std::upper_bound(first, m_index.end(), pageNo, [](int page, const Entry& e) { return page < e.page; });
  }
  const int64_t at = y;
  auto it = std::upper_bound(first, last, at, [](int64_t v, const Entry& e) { return v < e.low; });
  int best = -1;
  while (it != first) {
    --it;
    if (it->reach < y)
      break;
    if (it->high >= y && (best < 0 || it->index < best))
      best = it->index;
  }
  return best;
}

} // namespace WRT
} // namespace Brevanteclor

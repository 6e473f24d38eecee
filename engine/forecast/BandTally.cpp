/*
 * Tallies bands by group and by page line, first reading whatever was appended since the last
 * question.
 */
#include "engine/forecast/BandTally.h"

namespace Brevanteclor {
namespace WRT {

void BandTally::Read() {
  if (m_bands.size() < m_read) {
    m_counts.clear();
    m_sets.clear();
    m_read = 0;
  }
  for (; m_read < m_bands.size(); ++m_read) {
    const TableSegment& b = m_bands[m_read];
    ++m_counts[b.ColSet];
    m_sets[Key(b.PageNo, b.FirstLineY)].push_back(b.ColSet);
  }
}

int BandTally::Count(int set) {
  Read();
  const auto it = m_counts.find(set);
  return it == m_counts.end() ? 0 : it->second;
}

// A group with several bands on the line appears once for each. Later reads may extend the vector
// or discard it.
const std::vector<int>* BandTally::SetsAt(int pageNo, int y) {
  Read();
  const auto it = m_sets.find(Key(pageNo, y));
  return it == m_sets.end() ? nullptr : &it->second;
}

} // namespace WRT
} // namespace Brevanteclor

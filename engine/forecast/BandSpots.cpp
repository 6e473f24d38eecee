/*
 * Indexes bands by page and bottom line, catching up with the list at each question; emplace keeps
 * the earliest band of a spot.
 */
#include "engine/forecast/BandSpots.h"

namespace Brevanteclor {
namespace WRT {

int BandSpots::First(int pageNo, int bottom) {
  if (m_bands.size() < m_read) {
    m_first.clear();
    m_read = 0;
  }
  for (; m_read < m_bands.size(); ++m_read)
    m_first.emplace(Key(m_bands[m_read].PageNo, m_bands[m_read].Bottom), static_cast<int>(m_read));
  const auto it = m_first.find(Key(pageNo, bottom));
  return it == m_first.end() ? -1 : it->second;
}

bool BandSpots::FindOrAddBand(int& group, int pageA, int pageB, int yA, int yB, int height,
                              std::vector<int>& groups) {
  const bool negative = group < 0;
  const int a = First(pageA, yA);
  bool foundB = First(pageB, yB) >= 0;
  // When no band sits at yA and group is already set, group and list stay as they are.
  if (a >= 0)
    group = m_bands[static_cast<size_t>(a)].ColSet;
  else if (negative) {
    groups.push_back(1);
    group = static_cast<int>(groups.size()) - 1;
    m_bands.push_back(TableSegment{yA - height, yA, 1, yA, group, pageA});
    // foundB was asked before the new band existed.
    if (pageB == pageA && yB == yA)
      foundB = true;
  }
  return foundB;
}

} // namespace WRT
} // namespace Brevanteclor

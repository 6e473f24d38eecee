#pragma once
// Where the bands of a list sit: the first band of each page and bottom
// line, for a search that only ever appends to the list it reads (the
// repeated-line search asks for both lines of every matching pair, and its
// band lists grow with the pages times the lines that repeat). The list is
// read on from where it was last read at each question, so it may only be
// appended to while the spots are asked (one found shorter is read again
// from its start).
#include "engine/tokens/TableSegment.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Brevanteclor {
namespace WRT {

class BandSpots {
public:
  explicit BandSpots(std::vector<TableSegment>& bands) : m_bands(bands) {}
  BandSpots(const BandSpots&) = delete;
  BandSpots& operator=(const BandSpots&) = delete;

  // The lowest list index of a band of page pageNo whose Bottom is bottom;
  // -1 when none is.
  int First(int pageNo, int bottom);
  // FullForecast::FindOrAddBand's answer and changes, the list's walk
  // replaced by the spots: group takes the set of the first band at
  // (pageA, yA); without one and with group negative a new group with a
  // band at yA is added to the list; true when a band sits at (pageB, yB).
  bool FindOrAddBand(int& group, int pageA, int pageB, int yA, int yB, int height, std::vector<int>& groups);

private:
  static uint64_t Key(int pageNo, int bottom) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(pageNo)) << 32) | static_cast<uint32_t>(bottom);
  }
  std::vector<TableSegment>& m_bands;
  size_t m_read = 0;
  std::unordered_map<uint64_t, int> m_first;
};

} // namespace WRT
} // namespace Brevanteclor

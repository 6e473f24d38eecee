#pragma once
// How many bands of a list each group holds and which groups have a band
// on a given page line, read on from where the list was last read: the
// repeated-line search asks both for every line it looks for, while its
// band list only grows (a list found shorter is read again from its start).
#include "engine/tokens/TableSegment.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Brevanteclor {
namespace WRT {

class BandTally {
public:
  explicit BandTally(const std::vector<TableSegment>& bands) : m_bands(bands) {}
  BandTally(const BandTally&) = delete;
  BandTally& operator=(const BandTally&) = delete;

  // The number of bands of group set.
  int Count(int set);
  // The groups of the bands of page pageNo whose first line is at y, in
  // list order; null when there is none.
  const std::vector<int>* SetsAt(int pageNo, int y);

private:
  void Read();
  static uint64_t Key(int pageNo, int y) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(pageNo)) << 32) | static_cast<uint32_t>(y);
  }
  const std::vector<TableSegment>& m_bands;
  size_t m_read = 0;
  std::unordered_map<int, int> m_counts;
  std::unordered_map<uint64_t, std::vector<int>> m_sets;
};

} // namespace WRT
} // namespace Brevanteclor

#pragma once
// The distinct colours of a buffer's pixels (1 to 4 bytes each), numbered in
// the order they are met: a buffer painted with a few fills holds a few
// colours over many pixels, and whatever is worked out for each colour once
// serves all its pixels.
#include <cstdint>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Rendering {

class DistinctColours {
public:
  // The number of the colour of the bytes at pixel (bytes 1 to 4), a new
  // one the first time the colour is met.
  uint32_t SlotOf(const uint8_t* pixel, int bytes) {
    uint32_t key = 0;
    for (int i = 0; i < bytes; ++i)
      key |= static_cast<uint32_t>(pixel[i]) << (8 * i);
    // Runs of one colour are the rule: the last colour answers them.
    if (!m_colours.empty() && key == m_lastKey)
      return m_lastSlot;
    if ((m_colours.size() + 1) * 2 > m_table.size())
      Grow();
    const size_t mask = m_table.size() - 1;
    size_t at = Hash(key) & mask;
    while (m_table[at] != kEmpty && m_colours[m_table[at]] != key)
      at = (at + 1) & mask;
    if (m_table[at] == kEmpty) {
      m_table[at] = static_cast<uint32_t>(m_colours.size());
      m_colours.push_back(key);
    }
    m_lastKey = key;
    m_lastSlot = m_table[at];
    return m_lastSlot;
  }
  uint32_t Count() const { return static_cast<uint32_t>(m_colours.size()); }
  // Writes the bytes of colour number slot.
  void Unpack(uint32_t slot, int bytes, uint8_t* out) const {
    for (int i = 0; i < bytes; ++i)
      out[i] = static_cast<uint8_t>(m_colours[slot] >> (8 * i));
  }

private:
  static constexpr uint32_t kEmpty = UINT32_MAX;
  // Every bit of the key stirs the low bits that pick the table's slot.
  static size_t Hash(uint32_t key) {
    key ^= key >> 16;
    key *= 0x85EBCA6Bu;
    key ^= key >> 13;
    key *= 0xC2B2AE35u;
    return key ^ (key >> 16);
  }
  void Grow() {
    m_table.assign(m_table.empty() ? 64 : m_table.size() * 2, kEmpty);
    const size_t mask = m_table.size() - 1;
    for (uint32_t slot = 0; slot < m_colours.size(); ++slot) {
      size_t at = Hash(m_colours[slot]) & mask;
      while (m_table[at] != kEmpty)
        at = (at + 1) & mask;
      m_table[at] = slot;
    }
  }
  std::vector<uint32_t> m_colours;
  std::vector<uint32_t> m_table;
  uint32_t m_lastKey = 0, m_lastSlot = 0;
};

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor

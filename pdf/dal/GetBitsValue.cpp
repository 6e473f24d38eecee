/*
 * Collects a bit field byte by byte into a 32-bit value, masking the first byte and shifting the
 * last.
 */
#include "pdf/dal/GetBitsValue.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

uint32_t GetBitsValue(const uint8_t* data, int first, int end) {
  if (!data || first < 0 || end < first)
    return 0;
  int firstByte = first >> 3;
  const int lastByte = end >> 3;
  const int lead = first & 7;
  const int tail = end & 7;
  // Both ends lie in one byte: for bits 2 to 5 of 0xB4, the mask 0x3F leaves 0x34, and shifting by
  // 3 gives 6.
  if (firstByte == lastByte)
    return static_cast<uint32_t>((data[firstByte] & (0xFFu >> lead)) >> (8 - tail));
  uint32_t value = 0;
  if (lead != 0) {
    value = data[firstByte] & (0xFFu >> lead);
    ++firstByte;
  }
  for (int i = firstByte; i < lastByte; ++i)
    value = (value << 8) | data[i];
  // The last byte is read only when the field reaches into it, so a field ending on a byte
  // boundary touches nothing beyond.
  if (tail != 0)
    value = (value << tail) | (static_cast<uint32_t>(data[lastByte]) >> (8 - tail));
  return value;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor

#include "pdf/dal/ImageRows.h"

#include <cmath>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

uint64_t GetRowBytes(uint32_t width, uint8_t comps, uint8_t bpc) {
  // At most 2^32 x 2^8 x 2^8 bits: exact in 64 bits and in a double.
  const uint64_t bits = uint64_t(width) * comps * bpc;
  return static_cast<uint64_t>(std::ceil(static_cast<double>(bits) * 0.125));
}

bool IsBitsPerComponent(int64_t bits) { return bits == 1 || bits == 2 || bits == 4 || bits == 8 || bits == 16; }

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor

#include "pdf/dal/ImageRows.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

uint64_t GetRowBytes(uint32_t width, uint32_t components, uint32_t bitsPerComponent) {
  // At most 2^32 x 2^32 x 2^32 would overflow; components and bits are small
  // in practice but the product is split so that no argument can wrap it.
  const uint64_t bitsPerPixel = uint64_t(components) * bitsPerComponent;
  const unsigned __int128 bits = static_cast<unsigned __int128>(width) * bitsPerPixel;
  const unsigned __int128 bytes = (bits + 7) / 8;
  return bytes > UINT64_MAX ? UINT64_MAX : static_cast<uint64_t>(bytes);
}

bool IsBitsPerComponent(int64_t bits) { return bits == 1 || bits == 2 || bits == 4 || bits == 8 || bits == 16; }

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor

#pragma once
// Sample depths and packed row lengths of image data.
#include <cstdint>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

// Sample depths; the values are the bit counts.
enum BitsPerComponent : int32_t {
  BitsPerComponent1 = 1,
  BitsPerComponent2 = 2,
  BitsPerComponent4 = 4,
  BitsPerComponent8 = 8,
  BitsPerComponent16 = 16,
  // The same values under the names the image conversions use.
  BPC_1 = 1,
  BPC_2 = 2,
  BPC_4 = 4,
  BPC_8 = 8,
  BPC_16 = 16
};

// Bytes of one packed row: width x components x bits / 8 rounded up,
// computed exactly in 64 bits (no overflow for any 32-bit width).
uint64_t GetRowBytes(uint32_t width, uint32_t components, uint32_t bitsPerComponent);

// True for 1, 2, 4, 8 and 16.
bool IsBitsPerComponent(int64_t bits);

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor

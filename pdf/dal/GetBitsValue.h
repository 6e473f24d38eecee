#pragma once
// Reads one packed unsigned field of any bit width (most significant bit
// first, no alignment) out of a byte buffer: samples of 1 to 32 bits in
// sampled functions, images and shadings.
#include <cstdint>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

// The bits first (inclusive) to end (exclusive), right-aligned; bit p is bit
// 7 - p % 8 of byte p / 8. A field longer than 32 bits keeps its last 32. The
// caller keeps the field inside the buffer; a negative or reversed range gives 0.
uint32_t GetBitsValue(const uint8_t* data, int first, int end);

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor

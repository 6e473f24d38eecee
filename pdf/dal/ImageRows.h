#pragma once
// Sample depths and packed row lengths of image data.
#include <cstdint>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

// Sample depths; the values are the bit counts.
enum BitsPerComponent : int32_t { BPC_1 = 1, BPC_2 = 2, BPC_4 = 4, BPC_8 = 8, BPC_16 = 16 };

// Bytes of one packed row: width x comps x bpc / 8 rounded up (the product
// fits 64 bits for every argument).
uint64_t GetRowBytes(uint32_t width, uint8_t comps, uint8_t bpc);

// True for 1, 2, 4, 8 and 16: the one test of a stored image's depth that
// the image wrapper, the document's image additions and the renderer share.
bool IsBitsPerComponent(int64_t bits);

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor

#pragma once
// The integer box filter for images drawn far below their resolution: each
// factorX x factorY block of samples becomes one 8-bit sample, so that the
// colour conversion and the spans afterwards handle a fraction of the data.
#include <cstdint>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Rendering {

// Averages src (height rows of ceil(width * components * bitsPerComponent / 8)
// bytes, components interleaved, most significant bit first) over blocks of
// factorX x factorY pixels into dst, which receives ceil(width / factorX) *
// ceil(height / factorY) * components bytes. Values come out on the 0..255
// scale (1, 2, 4 and 8 bits scaled by 255 / (2^bits - 1) before averaging,
// 16 bits by their high byte), or as they are with keepValues (then at most
// 8 bits). Blocks at the right and bottom edges average the samples there.
// Bad arguments throw "MUZ::ERR_WRONG_PARAM" before dst is written.
void DownSampling(const uint8_t* src, uint8_t* dst, int width, int height, int components, int bitsPerComponent,
                  int factorX, int factorY, bool keepValues);

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor

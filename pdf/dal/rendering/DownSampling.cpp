#include "pdf/dal/rendering/DownSampling.h"

#include "pdf/Raise.h"
#include "pdf/dal/GetBitsValue.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Rendering {

void DownSampling(const uint8_t* src, uint8_t* dst, int width, int height, int components, int bitsPerComponent,
                  int factorX, int factorY, bool keepValues) {
  if (!src || !dst)
    MUZ_THROW(ERR_WRONG_PARAM);
  if (width < 0)
    MUZ_THROW(ERR_WRONG_PARAM, static_cast<int32_t>(width));
  if (height < 0)
    MUZ_THROW(ERR_WRONG_PARAM, static_cast<int32_t>(height));
  if (components < 1)
    MUZ_THROW(ERR_WRONG_PARAM, static_cast<int32_t>(components));
  // Depths between 8 and 16 bits have no 8-bit scale, and kept values must
  // fit the output byte.
  if (bitsPerComponent < 1 || (bitsPerComponent > 8 && (bitsPerComponent != 16 || keepValues)))
    MUZ_THROW(ERR_WRONG_PARAM, static_cast<int32_t>(bitsPerComponent));
  if (factorX <= 0)
    MUZ_THROW(ERR_WRONG_PARAM, static_cast<int32_t>(factorX));
  if (factorY <= 0)
    MUZ_THROW(ERR_WRONG_PARAM, static_cast<int32_t>(factorY));
  if (width == 0 || height == 0)
    return;
  // Bit offsets inside a row are ints (GetBitsValue).
  const uint64_t rowBits = static_cast<uint64_t>(width) * components * bitsPerComponent;
  if (rowBits > static_cast<uint64_t>(INT_MAX) - 32)
    MUZ_THROW(ERR_WRONG_PARAM, static_cast<int32_t>(width));
  const size_t rowBytes = static_cast<size_t>((rowBits + 7) / 8);
  const int b = bitsPerComponent;
  const uint32_t scale = keepValues || b == 16 ? 1u : 255u / ((1u << b) - 1u);
  const int shift = b == 16 ? 8 : 0;
  const int outWidth = static_cast<int>((static_cast<int64_t>(width) + factorX - 1) / factorX);
  const int outHeight = static_cast<int>((static_cast<int64_t>(height) + factorY - 1) / factorY);
  std::vector<uint64_t> sums(static_cast<size_t>(outWidth) * components);
  uint8_t* out = dst;
  for (int by = 0; by < outHeight; ++by) {
    std::fill(sums.begin(), sums.end(), 0);
    const int y0 = by * factorY;
    const int y1 = static_cast<int>(std::min<int64_t>(height, static_cast<int64_t>(y0) + factorY));
    for (int y = y0; y < y1; ++y) {
      const uint8_t* row = src + static_cast<size_t>(y) * rowBytes;
      uint64_t* sum = sums.data();
      if (b == 8) {
        for (int x = 0; x < width; sum += components) {
          const int x1 = static_cast<int>(std::min<int64_t>(width, static_cast<int64_t>(x) + factorX));
          for (; x < x1; ++x)
            for (int c = 0; c < components; ++c)
              sum[c] += row[static_cast<size_t>(x) * components + c];
        }
        continue;
      }
      int bit = 0;
      for (int x = 0; x < width; sum += components) {
        const int x1 = static_cast<int>(std::min<int64_t>(width, static_cast<int64_t>(x) + factorX));
        for (; x < x1; ++x)
          for (int c = 0; c < components; ++c, bit += b)
            sum[c] += scale * (GetBitsValue(row, bit, bit + b) >> shift);
      }
    }
    const uint64_t rows = static_cast<uint64_t>(y1 - y0);
    for (int bx = 0; bx < outWidth; ++bx) {
      const int x0 = bx * factorX;
      const uint64_t pixels = rows * static_cast<uint64_t>(std::min<int64_t>(width - x0, factorX));
      for (int c = 0; c < components; ++c)
        *out++ = static_cast<uint8_t>(sums[static_cast<size_t>(bx) * components + c] / pixels);
    }
  }
}

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor

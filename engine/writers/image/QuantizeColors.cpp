#include "engine/writers/image/QuantizeColors.h"

#include "engine/Raise.h"
#include "engine/input/ImageConverter.h"

#include <gif_lib.h>

#include <mutex>
#include <vector>

namespace Brevanteclor {
namespace WRT {

namespace {

// giflib's quantiser hands its sort axis to qsort through a process-wide
// variable: one quantisation at a time.
std::mutex g_quantizeLock;

} // namespace

void QuantizeColors(uint32_t width, uint32_t height, int& colourCount, const uint8_t* red, const uint8_t* green,
                    const uint8_t* blue, uint8_t* indices, GIFColor* table) {
  const uint64_t pixels = uint64_t(width) * height;
  if (!pixels || pixels > ImageConverter::kMaxPixelBytes || !red || !green || !blue || !indices || !table ||
      colourCount < 1 || colourCount > 256)
    WRT_THROW(wrongParam);
  // giflib needs room for the whole table even when fewer colours are asked.
  std::vector<GifColorType> colours(256);
  int size = colourCount < 2 ? 2 : colourCount;
  int result;
  {
    std::lock_guard<std::mutex> lock(g_quantizeLock);
    result = GifQuantizeBuffer(width, height, &size, const_cast<GifByteType*>(red), const_cast<GifByteType*>(green),
                               const_cast<GifByteType*>(blue), indices, colours.data());
  }
  if (result != GIF_OK)
    WRT_THROW(notEnoughMemory);
  // Asked for one colour, giflib still splits once; join back to one entry.
  if (colourCount == 1) {
    for (uint64_t i = 0; i < pixels; ++i)
      indices[i] = 0;
  }
  std::vector<uint64_t> sums(256 * 3, 0), counts(256, 0);
  unsigned used = 0;
  for (uint64_t i = 0; i < pixels; ++i) {
    const unsigned index = indices[i];
    if (index >= static_cast<unsigned>(colourCount < 2 ? 1 : colourCount))
      WRT_THROW(inconsistency);
    sums[3 * index] += red[i];
    sums[3 * index + 1] += green[i];
    sums[3 * index + 2] += blue[i];
    ++counts[index];
    if (index + 1 > used)
      used = index + 1;
  }
  unsigned tableSize = 2;
  while (tableSize < used)
    tableSize *= 2;
  const unsigned room = static_cast<unsigned>(colourCount);
  for (unsigned i = 0; i < tableSize && i < room; ++i) {
    GIFColor& entry = table[i];
    if (!counts[i]) {
      entry = GIFColor{0, 0, 0};
      continue;
    }
    const uint64_t n = counts[i];
    entry.red = static_cast<uint8_t>((sums[3 * i] + n / 2) / n);
    entry.green = static_cast<uint8_t>((sums[3 * i + 1] + n / 2) / n);
    entry.blue = static_cast<uint8_t>((sums[3 * i + 2] + n / 2) / n);
  }
  colourCount = static_cast<int>(tableSize);
}

} // namespace WRT
} // namespace Brevanteclor

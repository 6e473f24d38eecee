/*
 * Reduces a picture given as three colour planes to at most 256 colours by median cut. Pixels are
 * counted into 32768 cells of five bits a channel; the occupied cells form one linked list, which
 * SplitBoxes cuts into boxes, one for each palette entry in use. The average of a box's cells
 * becomes its colour, and a second pass over the pixels looks up the entry of each pixel's cell.
 */
#include "engine/writers/image/QuantizeColors.h"

#include "engine/Raise.h"
#include "engine/images/QuantizedColor.h"
#include "engine/input/ImageConverter.h"

#include <cstdlib>
#include <mutex>
#include <vector>

namespace Brevanteclor {
namespace WRT {

namespace {

constexpr unsigned kCells = 32768;
constexpr unsigned kBoxes = 256;

// One table entry's share of the colour space.
struct ColourBox {
  // Extent in 8-bit units, at first the full range on each axis; SplitBoxes narrows it at every
  // cut and picks the next box by width.
  uint8_t minimum[3] = {0, 0, 0};
  uint8_t width[3] = {255, 255, 255};
  uint32_t cellCount = 0;
  uint32_t pixelCount = 0;
  QuantizedColor* cells = nullptr;
};

// Keeps the top five bits of each channel: 255, 128, 7 gives 31 * 1024 + 16 * 32 + 0 = 32256.
unsigned CellOf(uint8_t red, uint8_t green, uint8_t blue) {
  return (unsigned(red) >> 3) * 1024 + (unsigned(green) >> 3) * 32 + (unsigned(blue) >> 3);
}

// The sort axis goes to the comparison through the process-wide sortChannel:
// one quantisation at a time.
std::mutex g_quantizeLock;

// Splits boxes until count are in use or none holds two cells; returns the
// number in use.
unsigned SplitBoxes(std::vector<ColourBox>& boxes, unsigned count) {
  unsigned used = 1;
  std::vector<QuantizedColor*> sorted;
  while (used < count) {
    int widest = -1;
    unsigned box = 0;
    int axis = 0;
    // Picks the longest side among boxes that can still be divided. On a tie the lower box, then
    // the lower axis, wins; starting from -1 lets a side of 0 qualify.
    for (unsigned i = 0; i < used; ++i)
      for (int a = 0; a < 3; ++a)
        if (boxes[i].cellCount > 1 && boxes[i].width[a] > widest) {
          widest = boxes[i].width[a];
          box = i;
          axis = a;
        }
    if (widest < 0)
      break;
    ColourBox& split = boxes[box];
    sorted.clear();
    for (QuantizedColor* c = split.cells; c; c = c->next)
      sorted.push_back(c);
    sortChannel = axis;
    std::qsort(sorted.data(), sorted.size(), sizeof(QuantizedColor*),
               [](const void* a, const void* b) { return static_cast<int>(CompareQuantizedColors(a, b)); });
    for (size_t i = 0; i + 1 < sorted.size(); ++i)
      sorted[i]->next = sorted[i + 1];
    sorted.back()->next = nullptr;
    split.cells = sorted.front();
    // The first part ends where the pixels before it reach half the box's.
    QuantizedColor* last = split.cells;
    // Counts 3, 4, 5, 6 make 18, half is 9: 3 leaves 6, 4 leaves 2, 5 would go below 0, so the
    // first part keeps 3 and 4. Testing last->next->next leaves at least one cell for the second
    // part.
    int64_t rest = int64_t(split.pixelCount / 2) - last->count;
    uint32_t cells = 1;
    uint64_t pixels = static_cast<uint64_t>(last->count);
    while (last->next && (rest -= last->next->count) >= 0 && last->next->next) {
      last = last->next;
      ++cells;
      pixels += static_cast<uint64_t>(last->count);
    }
    ColourBox& added = boxes[used];
    added.cells = last->next;
    last->next = nullptr;
    added.cellCount = split.cellCount - cells;
    added.pixelCount = split.pixelCount - static_cast<uint32_t>(pixels);
    split.cellCount = cells;
    split.pixelCount = static_cast<uint32_t>(pixels);
    const int a = sortChannel;
    // With red cut between cells 10 and 15 of a full-range box, high is 80 and low 120: the lower
    // part gets width 80, the upper one minimum 120 and width 135.
    const uint8_t high = static_cast<uint8_t>(8 * last->channel[a]);
    const uint8_t low = static_cast<uint8_t>(8 * added.cells->channel[a]);
    for (int k = 0; k < 3; ++k) {
      added.minimum[k] = split.minimum[k];
      added.width[k] = split.width[k];
    }
    added.minimum[a] = low;
    added.width[a] = static_cast<uint8_t>(split.minimum[a] + split.width[a] - low);
    split.width[a] = static_cast<uint8_t>(high - split.minimum[a]);
    ++used;
  }
  return used;
}

} // namespace

void QuantizeColors(uint32_t width, uint32_t height, int& colourCount, const uint8_t* red, const uint8_t* green,
                    const uint8_t* blue, uint8_t* indices, GIFColor* table) {
  const uint64_t pixels = uint64_t(width) * height;
  if (!pixels || pixels > ImageConverter::kMaxPixelBytes || !red || !green || !blue || !indices || !table ||
      colourCount < 1 || colourCount > 256)
    WRT_THROW(wrongParam);
  std::lock_guard<std::mutex> lock(g_quantizeLock);
  std::vector<QuantizedColor> cells(kCells);
  // The inverse of CellOf: 32256 unpacks to 31, 16 and 0.
  for (unsigned c = 0; c < kCells; ++c) {
    cells[c].channel[0] = static_cast<uint8_t>(c >> 10);
    cells[c].channel[1] = static_cast<uint8_t>((c >> 5) & 31);
    cells[c].channel[2] = static_cast<uint8_t>(c & 31);
  }
  for (uint64_t i = 0; i < pixels; ++i)
    ++cells[CellOf(red[i], green[i], blue[i])].count;
  std::vector<ColourBox> boxes(kBoxes);
  QuantizedColor* tail = nullptr;
  // Links only the occupied cells, in index order; there is at least one pixel, so box 0 is not
  // empty.
  for (unsigned c = 0; c < kCells; ++c)
    if (cells[c].count > 0) {
      (tail ? tail->next : boxes[0].cells) = &cells[c];
      tail = &cells[c];
      ++boxes[0].cellCount;
    }
  boxes[0].pixelCount = static_cast<uint32_t>(pixels);
  const unsigned requested = static_cast<unsigned>(colourCount);
  const unsigned used = requested >= 2 ? SplitBoxes(boxes, requested) : 1;
  for (unsigned i = used; i < requested; ++i)
    table[i] = GIFColor{0, 0, 0};
  for (unsigned i = 0; i < used; ++i) {
    const ColourBox& box = boxes[i];
    if (box.cellCount == 0)
      WRT_THROW(inconsistency);
    // Each cell weighs the same here, whatever its pixel count. Channels are scaled back by 8, so
    // a box holding only white yields 248.
    uint64_t sum[3] = {0, 0, 0};
    for (QuantizedColor* c = box.cells; c; c = c->next) {
      c->paletteIndex = static_cast<uint8_t>(i);
      for (int k = 0; k < 3; ++k)
        sum[k] += 8u * c->channel[k];
    }
    table[i] = GIFColor{static_cast<uint8_t>(sum[0] / box.cellCount), static_cast<uint8_t>(sum[1] / box.cellCount),
                        static_cast<uint8_t>(sum[2] / box.cellCount)};
  }
  for (uint64_t i = 0; i < pixels; ++i)
    indices[i] = cells[CellOf(red[i], green[i], blue[i])].paletteIndex;
  // Rounds the entries in use up to a power of two, at least 2: 1 gives 2, 5 gives 8.
  int size = 2;
  while (size < static_cast<int>(used))
    size *= 2;
  colourCount = size;
}

} // namespace WRT
} // namespace Brevanteclor

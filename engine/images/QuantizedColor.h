#pragma once
// A colour cell of the GIF writer's median-cut quantiser (five bits a channel,
// 32768 cells) and the order in which a cut sorts the cells of one box.
#include <cstdint>

namespace Brevanteclor {
namespace WRT {

struct QuantizedColor {
  // The top five bits of a pixel's first, second and third colour byte
  // (stored in the palette as red, green, blue).
  uint8_t channel[3] = {0, 0, 0};
  // The palette index of the cell's box.
  uint8_t paletteIndex = 0;
  int64_t count = 0;
  // The next cell of the same box; null at the end of the chain.
  QuantizedColor* next = nullptr;
};

// The channel (0, 1 or 2) the current cut sorts by. The quantiser sets it
// before each sort and reads it again for the cut's bounds, all on one
// thread; the comparison only reads it.
extern int32_t sortChannel;

// For a general array sort over pointers to cells: the first cell's value on
// sortChannel minus the second's (other channels play no part).
int32_t CompareQuantizedColors(const void* first, const void* second);

} // namespace WRT
} // namespace Brevanteclor

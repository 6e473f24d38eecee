#pragma once
// Reduces a true-colour image to a table of at most 256 colours and an index
// a pixel: a median cut over the 15-bit colours (each primary cut to its five
// high bits); each table entry is the plain mean of the distinct 15-bit
// colours of its box.
#include <cstdint>

namespace Brevanteclor {
namespace WRT {

struct GIFColor {
  uint8_t red;
  uint8_t green;
  uint8_t blue;
};

// colourCount: in, the most colours wanted (1 to 256); out, the table size
// used: the number of colours rounded up to a power of two, at least 2
// (entries past the colours are black). The planes hold width × height
// bytes; indices receives as many, table room for the requested count (a
// table shorter than the power of two is the caller's to pad with black).
// "WRT::wrongParam" for an empty or oversized image, a null buffer or a count
// outside 1..256; "WRT::inconsistency" for a box left without colours.
void QuantizeColors(uint32_t width, uint32_t height, int& colourCount, const uint8_t* red, const uint8_t* green,
                    const uint8_t* blue, uint8_t* indices, GIFColor* table);

} // namespace WRT
} // namespace Brevanteclor

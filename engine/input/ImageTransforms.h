#pragma once
// Transforms of a packed pixel buffer: rows from top to bottom with no gap
// between them, 8 bits a pixel (grey) or 24 (red, green, blue). Each builds
// its result anew and puts it in the caller's buffer; an empty buffer is
// left alone without any check.
#include "common/RightAngles.h"

#include <cstdint>
#include <vector>

namespace Brevanteclor {
namespace WRT {

// A rectangle of an image's pixels: its first column and row, and its size.
struct BitmapRect {
  uint32_t Left = 0, Top = 0, Width = 0, Height = 0;
};

// Upside down. "WRT::wrongParam" for a side of 0 or a buffer too short for
// the sides, "WRT::notImplemented" for other than 8 or 24 bits.
void FlipY(std::vector<uint8_t>& pixels, uint32_t width, uint32_t height, uint8_t bitsPerPixel);
// Resampled to newWidth x newHeight by the Catmull-Rom cubic through the
// 4 x 4 pixels around each sample point (corners aligned: the first and
// last pixels of a row or column sample the source's first and last).
// "WRT::wrongParam" for a new side of 0 or a result past the pixel cap.
void BicubicInterpolator(std::vector<uint8_t>& pixels, uint32_t& width, uint32_t& height, uint32_t newWidth,
                         uint32_t newHeight, uint8_t bitsPerPixel);
// Only the rectangle kept. "WRT::wrongParam" for an empty image or
// rectangle, or a rectangle reaching outside the image.
void Crop(std::vector<uint8_t>& pixels, uint32_t& width, uint32_t& height, uint8_t bitsPerPixel,
          const BitmapRect& rect);
// The pixel of a width x height source that pixel (x, y) of its clockwise
// turn by the rotation shows.
void TurnedSourcePixel(const KOB::RightAnglesDegs& rotation, uint32_t width, uint32_t height, uint32_t x, uint32_t y,
                       uint32_t& sx, uint32_t& sy);
// Turned clockwise by the rotation (a quarter turn trades the sides).
void Rotate(std::vector<uint8_t>& pixels, uint32_t& width, uint32_t& height, uint8_t bitsPerPixel,
            const KOB::RightAnglesDegs& rotation);

} // namespace WRT
} // namespace Brevanteclor

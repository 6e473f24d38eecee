/*
 * Flips, crops, turns and resamples pictures held as packed rows of 8-bit components. Each edit
 * checks the buffer against its sides, builds the result in a new vector and swaps it in last, so
 * a throw leaves the pixels and sides as they were. Edits that can change the size write the new
 * sides back through their references, so a caller with a second plane of the same picture must
 * pass copies of the old sides for it. An empty buffer returns at once, which lets an absent
 * opacity plane go through the same calls.
 */
#include "engine/input/ImageTransforms.h"

#include "engine/Raise.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace Brevanteclor {
namespace WRT {

namespace ImageTransformsDetail {

// Pixel bytes a result may hold at most (as the image holder's cap).
constexpr uint64_t kMaxBytes = uint64_t(1) << 30;

// The checks every transform makes of its input; the bytes a pixel takes.
uint32_t CheckedPixelBytes(const std::vector<uint8_t>& pixels, uint32_t width, uint32_t height, uint8_t bits) {
  // The sides come before the depth, so an empty picture of an odd depth is wrongParam, not
  // notImplemented.
  if (width == 0 || height == 0)
    WRT_THROW(wrongParam);
  if (bits != 8 && bits != 24)
    WRT_THROW(notImplemented, static_cast<uint32_t>(bits));
  const uint32_t bytes = bits / 8u;
  // A buffer shorter than its sides say would be read past its end.
  if (static_cast<uint64_t>(width) * height * bytes > pixels.size())
    WRT_THROW(wrongParam);
  return bytes;
}

// The Catmull-Rom bicubic patch through the 4 x 4 samples p[x][y] (x, y
// from one before the cell to two after it), at fx, fy inside the cell: the
// sixteen coefficients of its polynomial in fx, fx^2, fx^3, fy, fy^2, fy^3.
struct BicubicPatch {
  // a[i][j] is the factor of fx^i * fy^j; i belongs to x, as does the first index of p.
  float a[4][4];

  // Row 0 of the weights picks p1 and each other row sums to 0, so the patch passes through
  // p[1][1] at fx = fy = 0 and a flat area stays flat.
  explicit BicubicPatch(const float (&p)[4][4]) {
    // The cubic's weights of p0..p3 for 1, t, t^2 and t^3.
    static constexpr float kWeights[4][4] = {
        {0.0f, 1.0f, 0.0f, 0.0f}, {-0.5f, 0.0f, 0.5f, 0.0f}, {1.0f, -2.5f, 2.0f, -0.5f}, {-0.5f, 1.5f, -1.5f, 0.5f}};
    // a = W p W^T, as two products of 4 x 4 matrices.
    float wp[4][4];
    // The first product works along x and leaves one set of coefficients for each sample row l.
    for (int i = 0; i < 4; ++i)
      for (int l = 0; l < 4; ++l) {
        float sum = 0.0f;
        for (int k = 0; k < 4; ++k)
          sum += kWeights[i][k] * p[k][l];
        wp[i][l] = sum;
      }
    // The second works along y; indexing kWeights as [j][l] reads W transposed.
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) {
        float sum = 0.0f;
        for (int l = 0; l < 4; ++l)
          sum += wp[i][l] * kWeights[j][l];
        a[i][j] = sum;
      }
  }

  // The cubic can overshoot its samples: 0, 1, 1, 0 along one axis gives 1.125 at 0.5, so the
  // caller has to clamp the value.
  float At(float fx, float fy) const {
    const float x[4] = {1.0f, fx, fx * fx, fx * fx * fx}, y[4] = {1.0f, fy, fy * fy, fy * fy * fy};
    float v = 0.0f;
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j)
        v += a[i][j] * x[i] * y[j];
    return v;
  }
};

} // namespace ImageTransformsDetail

void FlipY(std::vector<uint8_t>& pixels, uint32_t width, uint32_t height, uint8_t bitsPerPixel) {
  if (pixels.empty())
    return;
  const uint32_t bytes = ImageTransformsDetail::CheckedPixelBytes(pixels, width, height, bitsPerPixel);
  const size_t row = static_cast<size_t>(width) * bytes;
  std::vector<uint8_t> out(row * height);
  for (uint32_t r = 0; r < height; ++r)
    std::memcpy(out.data() + static_cast<size_t>(r) * row, pixels.data() + static_cast<size_t>(height - 1 - r) * row,
                row);
  pixels.swap(out);
}

// Maps each result pixel back to a point in the source and evaluates each component there on a
// patch of its 4 x 4 neighbours. From 5 to 9 columns the step is 4 / 8 = 0.5, so result column 3
// lands on x = 1.5: cell 1 at fraction 0.5, read from columns 0 to 3.
void BicubicInterpolator(std::vector<uint8_t>& pixels, uint32_t& width, uint32_t& height, uint32_t newWidth,
                         uint32_t newHeight, uint8_t bitsPerPixel) {
  namespace D = ImageTransformsDetail;
  if (pixels.empty())
    return;
  if (newWidth == 0 || newHeight == 0)
    WRT_THROW(wrongParam);
  const uint32_t bytes = D::CheckedPixelBytes(pixels, width, height, bitsPerPixel);
  if (newWidth == width && newHeight == height)
    return;
  if (static_cast<uint64_t>(newWidth) * newHeight * bytes > D::kMaxBytes)
    WRT_THROW(wrongParam, newWidth, newHeight);
  // A result one pixel wide (or high) samples the source's middle column
  // (row): the corner-aligned step has no divisor there.
  const float stepX = newWidth > 1 ? static_cast<float>(width - 1) / static_cast<float>(newWidth - 1) : 0.0f;
  const float stepY = newHeight > 1 ? static_cast<float>(height - 1) / static_cast<float>(newHeight - 1) : 0.0f;
  // For 4 columns shrunk to 1 this is 1.5, halfway between columns 1 and 2.
  const float originX = newWidth > 1 ? 0.0f : static_cast<float>(width - 1) / 2;
  const float originY = newHeight > 1 ? 0.0f : static_cast<float>(height - 1) / 2;
  const size_t row = static_cast<size_t>(width) * bytes;
  std::vector<uint8_t> out(static_cast<size_t>(newWidth) * newHeight * bytes);
  // Repeats the edge pixel for neighbours outside the picture: in a row of 5, x0 = 4 asks for
  // columns 3 to 6 and gets 3, 4, 4, 4. The value is signed because x0 - 1 can be -1.
  const auto clamp = [](int64_t v, uint32_t n) {
    return static_cast<uint32_t>(std::max<int64_t>(0, std::min<int64_t>(v, static_cast<int64_t>(n) - 1)));
  };
  const auto sample = [&](uint32_t x, uint32_t y, uint32_t c) {
    return static_cast<float>(pixels[static_cast<size_t>(y) * row + static_cast<size_t>(x) * bytes + c] / 255.0);
  };
  for (uint32_t i = 0; i < newHeight; ++i) {
    const float sy = originY + static_cast<float>(i) * stepY;
    // Truncation equals the floor here, since sy is never negative.
    const int64_t y0 = static_cast<int64_t>(sy);
    const float fy = sy - static_cast<float>(y0);
    uint32_t ys[4];
    for (int k = 0; k < 4; ++k)
      ys[k] = clamp(y0 - 1 + k, height);
    for (uint32_t j = 0; j < newWidth; ++j) {
      const float sx = originX + static_cast<float>(j) * stepX;
      const int64_t x0 = static_cast<int64_t>(sx);
      const float fx = sx - static_cast<float>(x0);
      uint32_t xs[4];
      for (int k = 0; k < 4; ++k)
        xs[k] = clamp(x0 - 1 + k, width);
      uint8_t* to = out.data() + (static_cast<size_t>(i) * newWidth + j) * bytes;
      for (uint32_t c = 0; c < bytes; ++c) {
        float p[4][4];
        for (int k = 0; k < 4; ++k)
          for (int l = 0; l < 4; ++l)
            p[k][l] = sample(xs[k], ys[l], c);
        const float v = D::BicubicPatch(p).At(fx, fy);
        // Overshoot is cut off before the cast, which is undefined for a float outside the byte's
        // range. Adding 0.5 rounds to the nearest value: v = 0.5 gives 128.
        to[c] = v < 0 ? 0 : v > 1 ? 255 : static_cast<uint8_t>(255.0f * v + 0.5f);
      }
    }
  }
  pixels.swap(out);
  width = newWidth;
  height = newHeight;
}

void Crop(std::vector<uint8_t>& pixels, uint32_t& width, uint32_t& height, uint8_t bitsPerPixel,
          const BitmapRect& rect) {
  if (pixels.empty())
    return;
  const uint32_t bytes = ImageTransformsDetail::CheckedPixelBytes(pixels, width, height, bitsPerPixel);
  // Sums in 64 bits: a rectangle past 32 bits lies outside.
  if (rect.Width == 0 || rect.Height == 0 || static_cast<uint64_t>(rect.Left) + rect.Width > width ||
      static_cast<uint64_t>(rect.Top) + rect.Height > height)
    WRT_THROW(wrongParam);
  if (rect.Left == 0 && rect.Top == 0 && rect.Width == width && rect.Height == height)
    return;
  const size_t row = static_cast<size_t>(width) * bytes, kept = static_cast<size_t>(rect.Width) * bytes;
  std::vector<uint8_t> out(kept * rect.Height);
  // rect.Top + r cannot wrap, as the check above keeps Top + Height within the 32-bit height.
  for (uint32_t r = 0; r < rect.Height; ++r)
    std::memcpy(out.data() + r * kept,
                pixels.data() + static_cast<size_t>(rect.Top + r) * row + static_cast<size_t>(rect.Left) * bytes, kept);
  pixels.swap(out);
  width = rect.Width;
  height = rect.Height;
}

// Works backwards, from a pixel of the result to the source pixel it shows, so a loop over the
// result leaves no gaps. width and height are the source's, while x and y must lie inside the
// turned picture, or the subtractions wrap. With a 3 x 2 source turned by 90, result pixel (1, 0)
// reads (0, 2 - 1 - 1) = (0, 0): the top left corner has moved to the top right.
void TurnedSourcePixel(const KOB::RightAnglesDegs& rotation, uint32_t width, uint32_t height, uint32_t x, uint32_t y,
                       uint32_t& sx, uint32_t& sy) {
  switch (rotation.degrees) {
  case 90: sx = y, sy = height - 1 - x; break;
  case 180: sx = width - 1 - x, sy = height - 1 - y; break;
  case 270: sx = width - 1 - y, sy = x; break;
  default: sx = x, sy = y; break;
  }
}

void Rotate(std::vector<uint8_t>& pixels, uint32_t& width, uint32_t& height, uint8_t bitsPerPixel,
            const KOB::RightAnglesDegs& rotation) {
  if (pixels.empty())
    return;
  const uint32_t bytes = ImageTransformsDetail::CheckedPixelBytes(pixels, width, height, bitsPerPixel);
  // Tested after the checks, so a bad buffer is refused even when there is nothing to turn.
  if (rotation.degrees == 0)
    return;
  const bool quarter = rotation.IsQuarterTurn();
  const uint32_t w = quarter ? height : width, h = quarter ? width : height;
  const size_t row = static_cast<size_t>(width) * bytes;
  std::vector<uint8_t> out(static_cast<size_t>(w) * h * bytes);
  for (uint32_t y = 0; y < h; ++y)
    for (uint32_t x = 0; x < w; ++x) {
      uint32_t sx = x, sy = y;
      TurnedSourcePixel(rotation, width, height, x, y, sx, sy);
      std::memcpy(out.data() + (static_cast<size_t>(y) * w + x) * bytes,
                  pixels.data() + static_cast<size_t>(sy) * row + static_cast<size_t>(sx) * bytes, bytes);
    }
  pixels.swap(out);
  // The sides change only now, because the loop maps with those of the source.
  width = w;
  height = h;
}

} // namespace WRT
} // namespace Brevanteclor

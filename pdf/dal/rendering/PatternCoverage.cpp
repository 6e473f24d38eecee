/*
 * Turns a filled path into an 8-bit coverage mask over its pixel bounding box and then hands that
 * mask out as alpha, by pixel or by row. Start readies the rasteriser; once the path has been
 * added, TileRange gives the pattern cells its bounds touch, Finish fixes the box, and FillMask
 * sweeps the coverage into the mask. At and Generate read that mask, so a non-empty box needs
 * FillMask before either is called. While no area is active, as after Start or Release, both
 * answer 255, which leaves painting unrestricted.
 */
#include "pdf/dal/rendering/PatternCoverage.h"

#include <agg_gamma_functions.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Rendering {

void PatternCoverage::Start(const int32_t clip[4], bool nonZero) {
  m_rasterizer.reset();
  m_rasterizer.gamma(agg::gamma_none());
  m_rasterizer.filling_rule(nonZero ? agg::fill_non_zero : agg::fill_even_odd);
  m_rasterizer.auto_close(true);
  m_rasterizer.clip_box(clip[0], clip[1], clip[2], clip[3]);
  std::copy(clip, clip + 4, m_clip);
  m_commands = 0;
  Release();
  m_nonZero = nonZero;
  iMin = jMin = iMax = jMax = 0;
  // Set after Release, which clears this flag; Finish returns false without it.
  m_collecting = true;
}

void PatternCoverage::TileRange(const agg::trans_affine& patternToDevice, double xStep, double yStep) {
  iMin = jMin = iMax = jMax = 0;
  if (m_commands == 0)
    return;
  // The rasteriser's bounds grow with every line it is given, before its
  // cells are sorted; they keep their start values while no line reached
  // the clip box.
  double x0, y0, x1, y1;
  if (m_rasterizer.min_x() <= m_rasterizer.max_x()) {
    x0 = m_rasterizer.min_x(), y0 = m_rasterizer.min_y();
    x1 = m_rasterizer.max_x(), y1 = m_rasterizer.max_y();
  } else {
    x0 = m_clip[0], y0 = m_clip[1], x1 = m_clip[2], y1 = m_clip[3];
  }
  // All four corners go through the inverse matrix because a rotated or skewed pattern can take
  // its extremes from any of them.
  agg::trans_affine toPattern = patternToDevice;
  toPattern.invert();
  double xs[4] = {x0, x1, x0, x1}, ys[4] = {y0, y0, y1, y1};
  for (int k = 0; k < 4; ++k)
    toPattern.transform(xs + k, ys + k);
  const double smallX = *std::min_element(xs, xs + 4), largeX = *std::max_element(xs, xs + 4);
  const double smallY = *std::min_element(ys, ys + 4), largeY = *std::max_element(ys, ys + 4);
  // A negative step lays the same cells from the other side: the range is
  // the one of its size, with the bounds the other way round.
  const double ax = smallX / xStep, bx = largeX / xStep, ay = smallY / yStep, by = largeY / yStep;
  // Rounded outwards so that partly touched cells count: x from 5 to 25 with a step of -10 gives
  // -0.5 and -2.5, hence iMin -3 and iMax 0.
  iMin = std::floor(std::min(ax, bx));
  iMax = std::ceil(std::max(ax, bx));
  jMin = std::floor(std::min(ay, by));
  jMax = std::ceil(std::max(ay, by));
}

bool PatternCoverage::Finish() {
  const bool collected = m_collecting;
  m_collecting = false;
  m_box[0] = m_box[1] = m_box[2] = m_box[3] = 0;
  m_covered = false;
  // Active even when false is returned: the box is then empty and coverage reads 0 everywhere, so
  // an empty path hides everything rather than nothing.
  m_active = true;
  m_mask.clear();
  if (!collected || m_commands == 0 || !m_rasterizer.rewind_scanlines())
    return false;
  // The rasteriser's maxima are inclusive, the box's upper bounds exclusive: pixels 3 to 7 give 3
  // and 8, a width of 5.
  m_box[0] = m_rasterizer.min_x(), m_box[1] = m_rasterizer.min_y();
  m_box[2] = m_rasterizer.max_x() + 1, m_box[3] = m_rasterizer.max_y() + 1;
  return true;
}

void PatternCoverage::FillMask(SpanSource* outer, int colors) {
  m_covered = false;
  if (m_box[2] <= m_box[0] || m_box[3] <= m_box[1])
    return;
  // The coverage c of each pixel becomes (255 (c + 1)) >> 8 painted in
  // full over a cleared mask: 255 where that is 255, else (a 255) >> 8.
  const int32_t bx0 = m_box[0], by0 = m_box[1];
  const int32_t width = m_box[2] - bx0, height = m_box[3] - by0;
  m_rasterizer.rewind_scanlines();
  m_mask.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  m_scanline.reset(bx0, bx0 + width - 1);
  while (m_rasterizer.sweep_scanline(m_scanline)) {
    uint8_t* row = m_mask.data() + static_cast<size_t>(m_scanline.y() - by0) * static_cast<size_t>(width);
    unsigned spans = m_scanline.num_spans();
    auto span = m_scanline.begin();
    for (;; ++span) {
      const int32_t x = span->x;
      // A negative length marks a solid run whose single cover value holds for all its pixels.
      const bool one = span->len < 0;
      const int32_t len = one ? -span->len : span->len;
      for (int32_t i = 0; i < len; ++i) {
        const unsigned c = one ? span->covers[0] : span->covers[i];
        const unsigned alpha = (255 * (c + 1)) >> 8;
        // Coverage 128 gives alpha 128 and is stored as 127; coverage 1 ends as 0, which is why
        // m_covered tests the stored value.
        const uint8_t value = alpha == 255 ? 255 : static_cast<uint8_t>((alpha * 255) >> 8);
        row[x - bx0 + i] = value;
        if (value)
          m_covered = true;
      }
      if (--spans == 0)
        break;
    }
  }
  if (outer && m_covered) {
    // An area already seen through a mask (a stencil image painted with
    // the pattern): the cells show through both.
    m_covered = false;
    m_rowColors.resize(static_cast<size_t>(width) * static_cast<size_t>(colors > 0 ? colors : 1));
    m_rowAlpha.resize(static_cast<size_t>(width));
    for (int32_t y = 0; y < height; ++y) {
      outer->Generate(bx0, by0 + y, static_cast<uint32_t>(width), m_rowColors.data(), m_rowAlpha.data());
      uint8_t* row = m_mask.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
      for (int32_t x = 0; x < width; ++x) {
        // Rounded product of both coverages: 127 under 128 gives 64, and an outer alpha of 255
        // leaves the value unchanged.
        row[x] = static_cast<uint8_t>((row[x] * m_rowAlpha[x] + 127) / 255);
        if (row[x])
          m_covered = true;
      }
    }
  }
}

uint8_t PatternCoverage::At(int32_t x, int32_t y) const {
  if (!m_active)
    return 255;
  if (x < m_box[0] || x >= m_box[2] || y < m_box[1] || y >= m_box[3])
    return 0;
  return m_mask[static_cast<size_t>(y - m_box[1]) * static_cast<size_t>(m_box[2] - m_box[0]) +
                static_cast<size_t>(x - m_box[0])];
}

void PatternCoverage::Release() {
  m_active = false;
  m_collecting = false;
  m_covered = false;
  // Swapping with an empty vector gives the memory back, where clear would keep the capacity.
  std::vector<uint8_t>().swap(m_mask);
}

void PatternCoverage::Generate(int32_t x, int32_t y, uint32_t len, uint8_t* colors, uint8_t* alpha) {
  (void)colors;
  if (!m_active) {
    std::memset(alpha, 255, len);
    return;
  }
  if (y < m_box[1] || y >= m_box[3]) {
    std::memset(alpha, 0, len);
    return;
  }
  // Summed in 64 bits, since x + len could overflow 32.
  const int64_t end = static_cast<int64_t>(x) + len;
  const int64_t from = std::max<int64_t>(x, m_box[0]), to = std::min<int64_t>(end, m_box[2]);
  if (from >= to) {
    std::memset(alpha, 0, len);
    return;
  }
  // Zeros, mask bytes, zeros: with a box from 3 to 8, a row at x 0 of length 10 gets 3, 5 and 2 of
  // them.
  std::memset(alpha, 0, static_cast<size_t>(from - x));
  const uint8_t* row = m_mask.data() + static_cast<size_t>(y - m_box[1]) * static_cast<size_t>(m_box[2] - m_box[0]);
  std::memcpy(alpha + (from - x), row + (from - m_box[0]), static_cast<size_t>(to - from));
  std::memset(alpha + (to - x), 0, static_cast<size_t>(end - to));
}

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor

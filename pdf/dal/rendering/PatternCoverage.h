#pragma once
// The coverage of an area painted with a tiling pattern, as the alpha mask
// its cells are painted through, and the range of cell indexes that covers
// it.
//
// The mask is kept over the coverage's device box only: outside the box it
// reads 0 while cells are painted and 255 at all other times, and nothing is
// painted outside the box while it is in use, so clearing and resetting the
// rest of a page-sized mask at every fill would only rewrite the same bytes.
#include "pdf/dal/rendering/RendererInternals.h"

#include <agg_scanline_p.h>
#include <agg_scanline_u.h>
#include <agg_trans_affine.h>

#include <cstdint>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Rendering {

class PatternCoverage : public SpanSource {
public:
  // A fresh local rasteriser: identity gamma, the given rule, polygons
  // closed automatically, clipped to the device clip box x0, y0, x1, y1.
  void Start(const int32_t clip[4], bool nonZero);
  // Adds every vertex of source, then walks it again to count its commands.
  template <class VertexSource> void Add(VertexSource& source) {
    double x = 0, y = 0;
    unsigned command;
    source.rewind(0);
    while (!agg::is_stop(command = source.vertex(&x, &y)))
      m_rasterizer.add_vertex(x, y, command);
    source.rewind(0);
    while (!agg::is_stop(source.vertex(&x, &y)))
      ++m_commands;
  }
  // The tile index range of what was added so far: 0 when no command came;
  // else the box of the pixels its lines reached (the clip box when none
  // did) mapped through the inverse of patternToDevice.
  void TileRange(const agg::trans_affine& patternToDevice, double xStep, double yStep);
  // Ends the outlines of the area; whether the rasteriser holds any cells.
  bool Finish();
  // Every span of the coverage (x, y, length, covers), row by row, as the
  // rasteriser gives it; after Finish.
  template <class Blend> void Sweep(Blend blend) {
    if (!m_rasterizer.rewind_scanlines())
      return;
    m_spans.reset(m_rasterizer.min_x(), m_rasterizer.max_x());
    while (m_rasterizer.sweep_scanline(m_spans)) {
      const int y = m_spans.y();
      unsigned spans = m_spans.num_spans();
      for (auto span = m_spans.begin(); spans; --spans, ++span)
        blend(span->x, y, static_cast<uint32_t>(span->len), span->covers);
    }
  }
  // The mask from the coverage (weighted by outer's alpha when given), over
  // the box of the cells.
  void FillMask(SpanSource* outer, int colors);
  // Between Start and Finish.
  bool Collecting() const { return m_collecting; }
  // The rule of the area being added (or of the last paint that gave it).
  bool NonZero() const { return m_nonZero; }
  void SetNonZero(bool nonZero) { m_nonZero = nonZero; }
  // Whether any pixel of the mask is above 0.
  bool Covers() const { return m_covered; }
  // The box of the mask (x1, y1 exclusive).
  const int32_t* Box() const { return m_box; }
  // The mask byte of device pixel (x, y): 0 outside the box.
  uint8_t At(int32_t x, int32_t y) const;
  // The mask reads 255 everywhere again.
  void Release();
  // Alpha is the mask's; colours are left as they are.
  void Generate(int32_t x, int32_t y, uint32_t len, uint8_t* colors, uint8_t* alpha) override;

  double iMin = 0, jMin = 0, iMax = 0, jMax = 0;

private:
  agg::rasterizer_scanline_aa<agg::rasterizer_sl_clip_dbl> m_rasterizer;
  agg::scanline_p8 m_scanline;
  agg::scanline_u8 m_spans;
  unsigned m_commands = 0;
  int32_t m_clip[4] = {0, 0, 0, 0};
  int32_t m_box[4] = {0, 0, 0, 0};
  bool m_covered = false;
  bool m_active = false;
  bool m_collecting = false;
  bool m_nonZero = true;
  std::vector<uint8_t> m_mask;
  std::vector<uint8_t> m_rowColors;
  std::vector<uint8_t> m_rowAlpha;
};

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor

#pragma once
// The span road: a shape held in a rasteriser painted in the colours of an
// AGG span generator through the layout's renderer base, the clip in force
// intersected with the shape scanline by scanline.
#include "pdf/Raise.h"
#include "pdf/dal/ResourceNames.h"
#include "pdf/dal/rendering/ClipRegion.h"
#include "pdf/dal/rendering/ConvClipper.h"
#include "pdf/dal/rendering/Renderer.h"
#include "pdf/dal/rendering/RendererInternals.h"
#include "pdf/dal/rendering/SolidRenderers.h"

#include <agg_rasterizer_scanline_aa.h>
#include <agg_renderer_scanline.h>
#include <agg_scanline_boolean_algebra.h>
#include <agg_scanline_storage_aa.h>
#include <agg_scanline_u.h>

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Rendering {

template <class PixFmt, class Ras, class Allocator, class Generator>
void Renderer::RenderSpans(Ras& ras, Allocator& alloc, Generator& gen, bool throughClip) {
  RenderSpansInto(PrepareLayout<PixFmt>().base, ras, alloc, gen, throughClip);
}

template <class Base, class Ras, class Allocator, class Generator>
void Renderer::RenderSpansInto(Base& base, Ras& ras, Allocator& alloc, Generator& gen, bool throughClip) {
  Internals& in = *m_in;
  // A clip in force is intersected with the shape scanline by scanline
  // before any colour is generated (each cover c1 c2 >> 8, 255 where both
  // are 255); a glyph's own image, and a shape already cut to the clip,
  // are drawn without it.
  if (const ClipRegion* clip = ClipInForce(); clip && throughClip && !uncolouredGlyph) {
    if (!ras.rewind_scanlines())
      return;
    int x0 = clip->X0(), y0 = clip->Y0(), x1 = clip->X1(), y1 = clip->Y1();
    ClipperLib::IntPoint low, high;
    if (ClipRegion::UprightBox(clip->Polygons(), low, high)) {
      // Only the clip's pixels over the shape's own can meet it: an upright
      // rectangle is rasterised within the shape's pixel box, its edges
      // cut there without a rounded point, which leaves the coverage of
      // every pixel inside the box as it was (a page-sized clip would else
      // be swept whole for every glyph).
      x0 = std::max(x0, ras.min_x()), y0 = std::max(y0, ras.min_y());
      x1 = std::min(x1, ras.max_x() + 1), y1 = std::min(y1, ras.max_y() + 1);
      if (x0 >= x1 || y0 >= y1)
        return;
    }
    Rasterizer& clipRasterizer = in.clipRasterizer;
    clipRasterizer.reset();
    clipRasterizer.reset_clipping();
    clipRasterizer.clip_box(x0, y0, x1, y1);
    clipRasterizer.filling_rule(agg::fill_non_zero);
    AGG::polygons_source polygons(clip->Polygons(), ClipRegion::kScale);
    clipRasterizer.add_path(polygons);
    agg::scanline_u8 &shapeLine = in.spanShapeLine, &clipLine = in.spanClipLine, &result = in.spanResultLine;
    agg::scanline_storage_aa8& storage = in.spanClipStorage;
    // The intersection leaves the store as it was when the shapes cannot
    // meet: emptied first, it holds nothing of the paint before.
    storage.prepare();
    agg::sbool_intersect_shapes_aa(ras, clipRasterizer, shapeLine, clipLine, result, storage);
    if (!storage.rewind_scanlines())
      return;
    result.reset(storage.min_x(), storage.max_x());
    gen.prepare();
    while (storage.sweep_scanline(result))
      agg::render_scanline_aa(result, base, alloc, gen);
    in.Touch(storage.min_x(), storage.min_y(), storage.max_x() + 1, storage.max_y() + 1);
    return;
  }
  agg::scanline_u8 scanline;
  agg::render_scanlines_aa(ras, scanline, base, alloc, gen);
  if (ras.min_x() <= ras.max_x())
    in.Touch(ras.min_x(), ras.min_y(), ras.max_x() + 1, ras.max_y() + 1);
}

template <class Paint> void Renderer::ForOutputLayout(Paint&& paint) {
  const bool alpha = m_in->target.HasAlpha();
  switch (DAL::GetColorModel(m_in->colors.Output())) {
  case DAL::CM_Gray:
    alpha ? paint(static_cast<AGG::PixFmtGrayA*>(nullptr)) : paint(static_cast<AGG::PixFmtGray*>(nullptr));
    return;
  case DAL::CM_RGB:
    alpha ? paint(static_cast<AGG::PixFmtRgba*>(nullptr)) : paint(static_cast<AGG::PixFmtRgb*>(nullptr));
    return;
  case DAL::CM_CMYK:
    alpha ? paint(static_cast<AGG::PixFmtCmykA*>(nullptr)) : paint(static_cast<AGG::PixFmtCmyk*>(nullptr));
    return;
  default: MUZ_THROW(ERR_INCONSISTENCY, std::to_string(static_cast<int>(m_in->colors.Output())));
  }
}

template <class PixFmt>
void Renderer::PaintSolidSide(const Options& options, bool stroke, bool nonZero,
                              typename LayoutRenderers<PixFmt>::Solid& renderer) {
  Internals& in = *m_in;
  in.ResetRasterizer(*this, stroke ? in.strokeRasterizer : in.fillRasterizer);
  in.rasterizer->filling_rule(nonZero ? agg::fill_non_zero : agg::fill_even_odd);
  // Under a clip the path is cut to it before the rasteriser.
  PathClippedScope clipped(in, m_state.clipActive);
  if (stroke)
    RasterizeStroke(options, *in.path, *in.rasterizer);
  else
    RasterizeFill(options, *in.path, *in.rasterizer, nonZero);
  if (stroke ? m_state.strokeNone : m_state.fillNone)
    return;
  SolidSource source(stroke ? m_state.strokeColor : m_state.fillColor);
  const double alpha = stroke ? m_state.strokeAlpha : m_state.fillAlpha;
  const uint32_t a = ToByte(alpha);
  typedef typename PixFmt::color_type Color;
  constexpr int colors = std::is_same<Color, agg::gray8>::value ? 1 : std::is_same<Color, agg::rgba8>::value ? 3 : 4;
  constexpr bool withAlpha = std::is_same<PixFmt, AGG::PixFmtGrayA>::value ||
                             std::is_same<PixFmt, AGG::PixFmtRgba>::value || std::is_same<PixFmt, AGG::PixFmtCmykA>::value;
  struct Stroking {
    bool& flag;
    ~Stroking() { flag = false; }
  } stroking{in.stroking};
  in.stroking = stroke;
  // Knockout groups, blend modes, masks and soft masks take the coverage
  // road; so does a target of another layout than this instance's.
  if (in.coverageMask || a == 0 || (m_state.clipActive && m_state.clipPath->IsEmpty()) || !SolidRoad(source) ||
      in.target.Colors() != colors || in.target.HasAlpha() != withAlpha) {
    PaintCoverage(source, alpha);
    return;
  }
  // The layout's mask and window as this paint needs them (the other side's
  // paint may have drawn nested content meanwhile).
  PrepareLayout<PixFmt>();
  // The colour's alpha is the side's constant alpha, on every target.
  Color color;
  AGG::LoadColor(color, source.solid, static_cast<agg::int8u>(a));
  renderer.color(color);
  agg::scanline_u8 scanline;
  agg::render_scanlines(*in.rasterizer, scanline, renderer);
  if (in.rasterizer->min_x() <= in.rasterizer->max_x())
    in.Touch(in.rasterizer->min_x(), in.rasterizer->min_y(), in.rasterizer->max_x() + 1, in.rasterizer->max_y() + 1);
}

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor

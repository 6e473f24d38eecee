#pragma once
// The span road: a shape held in a rasteriser painted in the colours of an
// AGG span generator through the layout's renderer base, the clip in force
// intersected with the shape scanline by scanline.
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

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Rendering {

template <class PixFmt, class Ras, class Allocator, class Generator>
void Renderer::RenderSpans(Ras& ras, Allocator& alloc, Generator& gen, bool throughClip) {
  Internals& in = *m_in;
  LayoutRenderers<PixFmt>& layout = PrepareLayout<PixFmt>();
  // A clip in force is intersected with the shape scanline by scanline
  // before any colour is generated (each cover c1 c2 >> 8, 255 where both
  // are 255); a glyph's own image, and a shape already cut to the clip,
  // are drawn without it.
  if (const ClipRegion* clip = m_state.clipPath.get(); clip && throughClip && !uncolouredGlyph) {
    Rasterizer clipRasterizer;
    clipRasterizer.clip_box(clip->X0(), clip->Y0(), clip->X1(), clip->Y1());
    clipRasterizer.filling_rule(agg::fill_non_zero);
    AGG::polygons_source polygons(clip->Polygons(), ClipRegion::kScale);
    clipRasterizer.add_path(polygons);
    agg::scanline_u8 shapeLine, clipLine, result;
    agg::scanline_storage_aa8 storage;
    agg::sbool_intersect_shapes_aa(ras, clipRasterizer, shapeLine, clipLine, result, storage);
    if (!storage.rewind_scanlines())
      return;
    result.reset(storage.min_x(), storage.max_x());
    gen.prepare();
    while (storage.sweep_scanline(result))
      agg::render_scanline_aa(result, layout.base, alloc, gen);
    in.Touch(storage.min_x(), storage.min_y(), storage.max_x() + 1, storage.max_y() + 1);
    return;
  }
  agg::scanline_u8 scanline;
  agg::render_scanlines_aa(ras, scanline, layout.base, alloc, gen);
  if (ras.min_x() <= ras.max_x())
    in.Touch(ras.min_x(), ras.min_y(), ras.max_x() + 1, ras.max_y() + 1);
}

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor

#pragma once
// The drawing chain of one output layout: the pixel format over the
// renderer's target rows, the alpha-mask adaptor joining it with the
// renderer's alpha mask, AGG's renderer base over that, and a stroking and
// a filling solid renderer over the base.
#include "pdf/dal/rendering/PixfmtAmaskAdaptor.h"

#include <agg_alpha_mask_u8.h>
#include <agg_renderer_base.h>
#include <agg_renderer_scanline.h>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Rendering {

typedef agg::amask_no_clip_u8<1u, 0u> AlphaMask;

template <class PixFmt> struct LayoutRenderers {
  typedef AGG::pixfmt_amask_adaptor<PixFmt, AlphaMask> Adaptor;
  typedef agg::renderer_base<Adaptor> Base;
  typedef agg::renderer_scanline_aa_solid<Base> Solid;

  LayoutRenderers(typename PixFmt::rbuf_type& rows, AlphaMask& mask)
      : pixfmt(rows), adaptor(pixfmt, mask), base(adaptor), stroke(base), fill(base) {}

  PixFmt pixfmt;
  Adaptor adaptor;
  Base base;
  Solid stroke;
  Solid fill;
};

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor

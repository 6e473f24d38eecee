#pragma once
// The drawing chain of one output layout, as painting sees it: the pixel
// format over the renderer's target rows, the alpha-mask adaptor joining it
// with the renderer's alpha mask, AGG's renderer base over that, and a
// stroking and a filling solid renderer over the base. The objects
// themselves belong to the renderer's SolidRenderers, which makes each kind
// for all six layouts before the next kind; this names one layout's share.
#include "pdf/dal/rendering/PixfmtAmaskAdaptor.h"

#include <agg_alpha_mask_u8.h>
#include <agg_renderer_base.h>
#include <agg_renderer_scanline.h>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Rendering {

typedef agg::amask_no_clip_u8<1u, 0u> AlphaMask;

template <class PixFmt> using AdaptorOf = AGG::pixfmt_amask_adaptor<PixFmt, AlphaMask>;
template <class PixFmt> using BaseOf = agg::renderer_base<AdaptorOf<PixFmt>>;
template <class PixFmt> using SolidOf = agg::renderer_scanline_aa_solid<BaseOf<PixFmt>>;

// The stroking and the filling solid renderer over one renderer base.
template <class PixFmt> struct SolidPairOf {
  explicit SolidPairOf(BaseOf<PixFmt>& base) : stroke(base), fill(base) {}
  SolidOf<PixFmt> stroke;
  SolidOf<PixFmt> fill;
};

template <class PixFmt> struct LayoutRenderers {
  typedef AdaptorOf<PixFmt> Adaptor;
  typedef BaseOf<PixFmt> Base;
  typedef SolidOf<PixFmt> Solid;

  PixFmt& pixfmt;
  Adaptor& adaptor;
  Base& base;
  Solid& stroke;
  Solid& fill;
};

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor

#pragma once
// The six pixel formats over the renderer's row accessor, and the choice of
// one from the output's colour model and alpha flag. The colour type
// follows the layout: gray8 for both gray layouts, rgba8 for both RGB
// layouts, cmyka8 for both CMYK layouts.
#include "pdf/dal/ResourceNames.h"
#include "pdf/dal/rendering/BlenderCmyk.h"
#include "pdf/dal/rendering/BlenderCmyka.h"
#include "pdf/dal/rendering/BlenderGray.h"
#include "pdf/dal/rendering/BlenderGraya.h"
#include "pdf/dal/rendering/BlenderRgb.h"
#include "pdf/dal/rendering/BlenderRgba.h"
#include "pdf/dal/rendering/Cmyka8.h"
#include "pdf/dal/rendering/OrderCmyka.h"
#include "pdf/dal/rendering/OrderGraya.h"
#include "pdf/dal/rendering/PixfmtAlphaBlendCmyk.h"
#include "pdf/dal/rendering/PixfmtAlphaBlendCmyka.h"
#include "pdf/dal/rendering/PixfmtAlphaBlendGray.h"
#include "pdf/dal/rendering/PixfmtAlphaBlendGraya.h"
#include "pdf/dal/rendering/PixfmtAlphaBlendRgb.h"
#include "pdf/dal/rendering/PixfmtAlphaBlendRgba.h"

#include <agg_color_gray.h>
#include <agg_color_rgba.h>
#include <agg_rendering_buffer.h>

namespace Brevanteclor {
namespace MUZ {
namespace AGG {

typedef agg::row_accessor<unsigned char> RowAccessor;

typedef pixfmt_alpha_blend_gray<blender_gray<agg::gray8>, RowAccessor> PixFmtGray;
typedef pixfmt_alpha_blend_graya<blender_graya<agg::gray8, order_graya>, RowAccessor> PixFmtGrayA;
typedef pixfmt_alpha_blend_rgb<blender_rgb<agg::rgba8, agg::order_rgb>, RowAccessor> PixFmtRgb;
typedef pixfmt_alpha_blend_rgba<blender_rgba<agg::rgba8, agg::order_rgba>, RowAccessor, unsigned int> PixFmtRgba;
typedef pixfmt_alpha_blend_cmyk<blender_cmyk<cmyka8, order_cmyka>, RowAccessor> PixFmtCmyk;
typedef pixfmt_alpha_blend_cmyka<blender_cmyka<cmyka8, order_cmyka>, RowAccessor> PixFmtCmykA;

enum class PixelLayout { Gray, GrayA, Rgb, Rgba, Cmyk, CmykA };

// The layout of an output of the colour model (gray 20, RGB 30, CMYK 40)
// with or without an alpha byte; "MUZ::ERR_INCONSISTENCY" (the model) for
// any other model.
PixelLayout PixelLayoutOf(DAL::ColorModel model, bool alpha);

} // namespace AGG
} // namespace MUZ
} // namespace Brevanteclor

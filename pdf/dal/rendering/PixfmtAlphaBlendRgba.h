#pragma once
// The pixel format of the output layout of red, green and blue followed by the alpha byte.
#include "pdf/dal/rendering/PixfmtIntegerBlend.h"

namespace Brevanteclor {
namespace MUZ {
namespace AGG {

template <class Blender, class RenBuf, class PixelT = agg::int32u>
class pixfmt_alpha_blend_rgba : public pixfmt_integer_blend<Blender, RenBuf> {
public:
  // The word one pixel fills.
  typedef PixelT pixel_type;
  pixfmt_alpha_blend_rgba() {}
  explicit pixfmt_alpha_blend_rgba(RenBuf& rb) : pixfmt_integer_blend<Blender, RenBuf>(rb) {}
};

} // namespace AGG
} // namespace MUZ
} // namespace Brevanteclor

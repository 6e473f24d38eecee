#pragma once
// The pixel format of the output layout of three bytes, red, green and blue.
#include "pdf/dal/rendering/PixfmtIntegerBlend.h"

namespace Brevanteclor {
namespace MUZ {
namespace AGG {

template <class Blender, class RenBuf> class pixfmt_alpha_blend_rgb : public pixfmt_integer_blend<Blender, RenBuf> {
public:
  pixfmt_alpha_blend_rgb() {}
  explicit pixfmt_alpha_blend_rgb(RenBuf& rb) : pixfmt_integer_blend<Blender, RenBuf>(rb) {}
};

} // namespace AGG
} // namespace MUZ
} // namespace Brevanteclor

#pragma once
// The pixel format of the output layout of four ink bytes, cyan, magenta, yellow and black.
#include "pdf/dal/rendering/PixfmtIntegerBlend.h"

namespace Brevanteclor {
namespace MUZ {
namespace AGG {

template <class Blender, class RenBuf> class pixfmt_alpha_blend_cmyk : public pixfmt_integer_blend<Blender, RenBuf> {
public:
  pixfmt_alpha_blend_cmyk() {}
  explicit pixfmt_alpha_blend_cmyk(RenBuf& rb) : pixfmt_integer_blend<Blender, RenBuf>(rb) {}
};

} // namespace AGG
} // namespace MUZ
} // namespace Brevanteclor

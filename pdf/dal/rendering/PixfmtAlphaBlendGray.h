#pragma once
// The pixel format of the output layout of a one-byte gray pixel.
#include "pdf/dal/rendering/PixfmtIntegerBlend.h"

namespace Brevanteclor {
namespace MUZ {
namespace AGG {

template <class Blender, class RenBuf> class pixfmt_alpha_blend_gray : public pixfmt_integer_blend<Blender, RenBuf> {
public:
  pixfmt_alpha_blend_gray() {}
  explicit pixfmt_alpha_blend_gray(RenBuf& rb) : pixfmt_integer_blend<Blender, RenBuf>(rb) {}
};

} // namespace AGG
} // namespace MUZ
} // namespace Brevanteclor

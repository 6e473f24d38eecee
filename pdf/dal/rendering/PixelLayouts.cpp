/*
 * Turns a colour model and alpha flag into a layout tag, touching no pixels or state.
 */
#include "pdf/dal/rendering/PixelLayouts.h"

#include "pdf/Raise.h"

namespace Brevanteclor {
namespace MUZ {
namespace AGG {

PixelLayout PixelLayoutOf(DAL::ColorModel model, bool alpha) {
  switch (model) {
  case DAL::CM_Gray: return alpha ? PixelLayout::GrayA : PixelLayout::Gray;
  case DAL::CM_RGB: return alpha ? PixelLayout::Rgba : PixelLayout::Rgb;
  case DAL::CM_CMYK: return alpha ? PixelLayout::CmykA : PixelLayout::Cmyk;
  // A model without its own case ends here, so no return follows the switch.
  default: MUZ_THROW(ERR_INCONSISTENCY, static_cast<int32_t>(model));
  }
}

} // namespace AGG
} // namespace MUZ
} // namespace Brevanteclor

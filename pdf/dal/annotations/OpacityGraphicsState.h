#pragma once
// The graphics state an appearance stream names "GS0" to draw at a given
// opacity: blend Normal, both alphas the opacity, alpha not shape.
#include "pdf/adp/Dictionary_GraphicsStateParameter.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

ADP::Memory::SwapablePtr<ADP::Dictionary_GraphicsStateParameter> OpacityGraphicsState(double opacity);

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor

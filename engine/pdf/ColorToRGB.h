#pragma once
// The one colour conversion of the page drawers: components in a page's
// colour space to sRGB.
#include "pdf/adp/ColorSpace.h"
#include "pdf/dal/Core.h"

#include <vector>

namespace Brevanteclor {
namespace WRT {
namespace PDF {

// rgb gets the colour, each value in 0..1; false for a pattern (the caller
// keeps the colour it has). Components go to the colour service as they are
// (Indexed and Lab components are not 0..1; non-finite ones read as 0); a
// colour the service cannot convert is black.
bool ColorToRGB(const MUZ::DAL::Core::Ptr& core, const MUZ::ADP::ColorSpacePtr& space,
                const std::vector<double>& components, double rgb[3]);

} // namespace PDF
} // namespace WRT
} // namespace Brevanteclor

/*
 * Converts colour components to sRGB by one of three routes: device gray and RGB are copied, a
 * pattern is refused, and other spaces go through the core's colour service. Non-finite input is
 * zeroed before the choice, and the results of the copied and converted routes meet in one final
 * clamp.
 */
#include "engine/pdf/ColorToRGB.h"

#include "common/Errors.h"
#include "pdf/adp/Function.h"
#include "pdf/dal/Colors.h"

#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace WRT {
namespace PDF {

bool ColorToRGB(const MUZ::DAL::Core::Ptr& core, const MUZ::ADP::ColorSpacePtr& space,
                const std::vector<double>& components, double rgb[3]) {
  // Black is set first, so missing components, a null core or a refused conversion need no branch
  // of their own.
  rgb[0] = rgb[1] = rgb[2] = 0;
  std::vector<double> in(components);
  for (double& v : in)
    if (!std::isfinite(v))
      v = 0;
  if (!space || space->type == MUZ::ADP::ColorSpace::DeviceGray) {
    rgb[0] = rgb[1] = rgb[2] = in.empty() ? 0 : in[0];
  } else if (space->type == MUZ::ADP::ColorSpace::DeviceRGB) {
    for (size_t i = 0; i < 3 && i < in.size(); ++i)
      rgb[i] = in[i];
  } else if (space->type == MUZ::ADP::ColorSpace::Pattern) {
    return false;
  } else {
    // Every other space through the document's colour service.
    std::vector<double> out;
    try {
      if (core && core->GetColors().ConvertColor(space, in, MUZ::DAL::ColorSpaceSRGB, out, MUZ::ADP::FunctionPtr(),
                                                 MUZ::ADP::FunctionPtr()) &&
          out.size() >= 3)
        for (size_t i = 0; i < 3; ++i)
          rgb[i] = out[i];
    } catch (const KOB::Errors&) {
      rgb[0] = rgb[1] = rgb[2] = 0;
    }
  }
  // Device RGB components {1.2, 0.5} end here as {1, 0.5, 0}.
  for (size_t i = 0; i < 3; ++i)
    rgb[i] = std::isfinite(rgb[i]) ? std::min(1.0, std::max(0.0, rgb[i])) : 0;
  return true;
}

} // namespace PDF
} // namespace WRT
} // namespace Brevanteclor

#include "pdf/dal/TokenColors.h"

#include <cstddef>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace TokenColorsDetail {

// Component by component as doubles: a NaN component makes a colour unequal
// even to itself, so a damaged colour never merges tokens.
bool SameComponents(const std::vector<double>& a, const std::vector<double>& b) {
  if (a.size() != b.size())
    return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (!(a[i] == b[i]))
      return false;
  return true;
}

} // namespace TokenColorsDetail

bool SameStrokeColor(bool strokeA, const std::vector<double>& colorA, bool strokeB, const std::vector<double>& colorB) {
  if (strokeA != strokeB)
    return false;
  if (!strokeA)
    return true;
  return TokenColorsDetail::SameComponents(colorA, colorB);
}

bool SameFillColor(FillMode modeA, const std::vector<double>& colorA, FillMode modeB,
                   const std::vector<double>& colorB) {
  if (modeA != modeB)
    return false;
  if (modeA == FillMode::None)
    return true;
  return TokenColorsDetail::SameComponents(colorA, colorB);
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor

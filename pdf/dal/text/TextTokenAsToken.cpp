/*
 * Gives the token's box as a RectAltOC, taking the corners from GetBoundingRectOUTS unchanged,
 * with no matrix applied.
 */
#include "pdf/Raise.h"
#include "pdf/dal/text/TextToken.h"

#include <algorithm>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

RectAltOC TextToken::GetBoundingRectO() const {
  const RectAltUTS box = GetBoundingRectOUTS();
  return RectAltOC(box.x1, box.y1, box.x2, box.y2);
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor

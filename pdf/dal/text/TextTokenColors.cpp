/*
 * Answers the token's colour queries through PathToken's lookups, once IsNull has ruled out a
 * deleted anchor.
 */
#include "pdf/Raise.h"
#include "pdf/dal/content/PathToken.h"
#include "pdf/dal/text/TextToken.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

std::vector<double> TextToken::GetStrokeColor(DAL::ColorSpace space) const {
  // A deleted anchor ends here with ERR_OBJECT_NOT_FOUND, before the lookup runs.
  if (IsNull())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  return PathToken::GetStrokeColor(space);
}

std::vector<double> TextToken::GetFillColor(DAL::ColorSpace space) const {
  if (IsNull())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  return PathToken::GetFillColor(space);
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor

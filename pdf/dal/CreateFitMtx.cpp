#include "pdf/dal/CreateFitMtx.h"

#include "common/Raise.h"

#include <cmath>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

MatrixC2C CreateFitMtx(const RectAltUS& source, const RectAltUS& target) {
  const double w = source.x2 - source.x1, h = source.y2 - source.y1;
  // The source's own matrix (w 0 0 h x1 y1) has no inverse: its inversion
  // raises, so that the failure names what could not be done.
  if (w * h == 0)
    MatrixC2C(w, 0, 0, h, source.x1, source.y1).GetInverted();
  const double a = (target.x2 - target.x1) / w, d = (target.y2 - target.y1) / h;
  const double e = target.x1 - source.x1 * a, f = target.y1 - source.y1 * d;
  // A NaN or infinite corner would carry into everything drawn with it.
  if (!std::isfinite(a) || !std::isfinite(d) || !std::isfinite(e) || !std::isfinite(f))
    KOB::GeometryBase::Throw(KOB::GeometryBase::wrongParam, __PRETTY_FUNCTION__, __LINE__, a, 0, 0, d);
  return MatrixC2C(a, 0, 0, d, e, f);
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor

#pragma once
// The page-point rectangle that a PDF rectangle's corners span on a page.
#include "app/Wrappers/PdfPage.h"
#include "common/GeometryBase.h"

#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace Vyk {

// Only an upright or quarter-turned page matrix converts: a skewed or freely
// turned one would make the span larger than what it bounds, and is the
// common library's inconsistency error, carrying a, b, c and d.
inline RectAUS SpannedRect(const PdfPage::UserSpaceMatrix& m, const MUZ::RectAltUS& rect) {
  if (!((m.a == 0 && m.d == 0) || (m.b == 0 && m.c == 0)))
    KOB::GeometryBase::Throw(KOB::GeometryBase::inconsistency, __PRETTY_FUNCTION__, __LINE__, m.a, m.b, m.c, m.d);
  const double xa = m.a * rect.x1 + m.c * rect.y1 + m.e, ya = m.b * rect.x1 + m.d * rect.y1 + m.f;
  const double xb = m.a * rect.x2 + m.c * rect.y2 + m.e, yb = m.b * rect.x2 + m.d * rect.y2 + m.f;
  return RectAUS(std::min(xa, xb), std::min(ya, yb), std::fabs(xb - xa), std::fabs(yb - ya));
}

} // namespace Vyk
} // namespace Brevanteclor

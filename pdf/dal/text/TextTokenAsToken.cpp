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

RectAltUTS TextToken::GetBoundingRectOUTS() const {
  if (IsNull())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  OldChars chars;
  GetChars(chars);
  RectAltUTS box;
  bool any = false;
  for (const OldChar& c : chars) {
    const RectAltUTS r(c.rect.x1, c.rect.y1, c.rect.x2, c.rect.y2);
    if (!any) {
      box = r;
      any = true;
    } else {
      box.x1 = std::min(box.x1, r.x1);
      box.y1 = std::min(box.y1, r.y1);
      box.x2 = std::max(box.x2, r.x2);
      box.y2 = std::max(box.y2, r.y2);
    }
  }
  return box;
}

bool TextToken::IsInside(const PointUS& point) const { return IsInside(point.x, point.y); }

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor

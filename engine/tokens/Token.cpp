#include "engine/tokens/Token.h"

#include "engine/Raise.h"

#include <algorithm>

namespace Brevanteclor {
namespace WRT {

RectAlt GlyphQuad::GetBox() const {
  const double x3 = x1 + x2 - x0, y3 = y1 + y2 - y0;
  RectAlt r;
  r.x1 = std::min(std::min(x0, x1), std::min(x2, x3));
  r.x2 = std::max(std::max(x0, x1), std::max(x2, x3));
  r.y1 = std::min(std::min(y0, y1), std::min(y2, y3));
  r.y2 = std::max(std::max(y0, y1), std::max(y2, y3));
  return r;
}

GlyphQuad GlyphQuad::FromBox(const RectAlt& box) {
  GlyphQuad q;
  q.x0 = box.x1;
  q.y0 = box.y2;
  q.x1 = box.x2;
  q.y1 = box.y2;
  q.x2 = box.x1;
  q.y2 = box.y1;
  return q;
}

TextToken& Token::AsText() {
  if (m_kind != text)
    WRT_THROW(operationNotAvailable);
  return static_cast<TextToken&>(*this);
}

const TextToken& Token::AsText() const {
  if (m_kind != text)
    WRT_THROW(operationNotAvailable);
  return static_cast<const TextToken&>(*this);
}

RectAlt CalcGlyphsRect(std::vector<GlyphQuad>::const_iterator first, std::vector<GlyphQuad>::const_iterator end) {
  RectAlt result;
  bool any = false;
  for (; first != end; ++first) {
    const RectAlt box = first->GetBox();
    if (box.IsEmpty())
      continue;
    if (!any) {
      result = box;
      any = true;
    } else {
      result.Union(box);
    }
  }
  return result;
}

} // namespace WRT
} // namespace Brevanteclor

// The quadrilaterals of the text under a rectangle, for links and text
// markup. Character boxes come from the content walk that also serves
// redaction (ShownText); the characters the rectangle touches are sorted by
// writing direction and joined into runs along each line.
#include "pdf/dal/Page.h"

#include "pdf/Raise.h"
#include "pdf/dal/content/ShownText.h"

#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace PageTextQuadsDetail {

typedef KOB::Point<UserSpace> P;

// 0, 90, 180 or 270 for glyph axes that are a right-angle turn with scaling
// (mirrored ones too: the sign of a or c alone decides); -1 otherwise.
int Direction(const double* m) {
  const double a = m[0], b = m[1], c = m[2], d = m[3];
  if (!(a * d - b * c != 0) || !std::isfinite(a * d - b * c))
    return -1;
  if (b == 0 && c == 0)
    return a > 0 ? 0 : 180;
  if (a == 0 && d == 0)
    return c < 0 ? 90 : 270;
  return -1;
}

bool Overlaps(const RectAltUS& f, const RectAltUS& r) {
  return f.x1 < f.x2 && f.y1 < f.y2 && f.x1 < r.x2 && f.y1 < r.y2 && f.x2 > r.x1 && f.y2 > r.y1;
}

bool IsBlank(const std::u16string& text) { return text == u" "; }

// Joins rectangles of one direction whose cross extents are equal and whose
// runs lie within tolerance times the line height of each other. Rectangles
// of one line are sorted along the run and swept once (a drag over a dense
// page touches thousands of characters); the joined runs keep the content
// order of their first character.
void Join(std::vector<RectAltUS>& list, bool acrossX, double tolerance) {
  struct Item {
    RectAltUS r;
    size_t first;
  };
  auto lo = [acrossX](const RectAltUS& r) { return acrossX ? r.x1 : r.y1; };
  auto hi = [acrossX](const RectAltUS& r) { return acrossX ? r.x2 : r.y2; };
  auto c1 = [acrossX](const RectAltUS& r) { return acrossX ? r.y1 : r.x1; };
  auto c2 = [acrossX](const RectAltUS& r) { return acrossX ? r.y2 : r.x2; };
  std::vector<Item> items;
  items.reserve(list.size());
  for (size_t i = 0; i < list.size(); ++i)
    items.push_back({list[i], i});
  std::stable_sort(items.begin(), items.end(), [&](const Item& a, const Item& b) {
    if (c1(a.r) != c1(b.r))
      return c1(a.r) < c1(b.r);
    if (c2(a.r) != c2(b.r))
      return c2(a.r) < c2(b.r);
    return lo(a.r) < lo(b.r);
  });
  std::vector<Item> joined;
  for (const Item& item : items) {
    if (!joined.empty()) {
      Item& last = joined.back();
      if (c1(last.r) == c1(item.r) && c2(last.r) == c2(item.r)) {
        const double h = (c2(last.r) - c1(last.r)) * tolerance;
        if (lo(item.r) <= hi(last.r) + h) {
          last.r = RectAltUS(std::min(last.r.x1, item.r.x1), std::min(last.r.y1, item.r.y1),
                             std::max(last.r.x2, item.r.x2), std::max(last.r.y2, item.r.y2));
          last.first = std::min(last.first, item.first);
          continue;
        }
      }
    }
    joined.push_back(item);
  }
  std::sort(joined.begin(), joined.end(), [](const Item& a, const Item& b) { return a.first < b.first; });
  list.clear();
  for (const Item& item : joined)
    list.push_back(item.r);
}

void Emit(const RectAltUS& r, int direction, std::vector<P>& out) {
  switch (direction) {
  case 0:
    out.insert(out.end(), {P(r.x1, r.y1), P(r.x2, r.y1), P(r.x2, r.y2), P(r.x1, r.y2)});
    break;
  case 90:
    out.insert(out.end(), {P(r.x2, r.y1), P(r.x2, r.y2), P(r.x1, r.y2), P(r.x1, r.y1)});
    break;
  case 180:
    out.insert(out.end(), {P(r.x2, r.y2), P(r.x1, r.y2), P(r.x1, r.y1), P(r.x2, r.y1)});
    break;
  default:
    out.insert(out.end(), {P(r.x1, r.y2), P(r.x1, r.y1), P(r.x2, r.y1), P(r.x2, r.y2)});
    break;
  }
}

} // namespace PageTextQuadsDetail

std::vector<KOB::Point<UserSpace>> Page::GetAnnotQuadPoints(const RectAltUS& rect, bool fit) const {
  using namespace PageTextQuadsDetail;
  if (!(rect.x1 < rect.x2) || !(rect.y1 < rect.y2))
    MUZ_THROW(ERR_WRONG_PARAM);
  std::vector<P> points;
  if (!fit) {
    Emit(rect, 0, points);
    return points;
  }
  Check();
  const ShownText shown(m_core, m_page);
  const std::vector<ShownChar>& chars = shown.GetChars();
  // Characters in content order, blanks at the ends of a touched run left
  // out: a blank counts only between touched characters of the same line.
  std::vector<RectAltUS> buckets[4];
  std::vector<size_t> touched;
  for (size_t i = 0; i < chars.size(); ++i)
    if (chars[i].upright && Direction(chars[i].axes) >= 0 && Overlaps(chars[i].box, rect))
      touched.push_back(i);
  auto sameLine = [&](size_t a, size_t b) {
    const RectAltUS &x = chars[a].box, &y = chars[b].box;
    if (Direction(chars[a].axes) % 180 == 0)
      return x.y1 == y.y1 && x.y2 == y.y2;
    return x.x1 == y.x1 && x.x2 == y.x2;
  };
  // Whether a non-blank character of the same line comes before (after)
  // each touched one: two linear passes over runs of one line.
  std::vector<char> before(touched.size(), 0), after(touched.size(), 0);
  for (size_t t = 1; t < touched.size(); ++t)
    if (sameLine(touched[t - 1], touched[t]))
      before[t] = before[t - 1] || !IsBlank(chars[touched[t - 1]].unicode);
  for (size_t t = touched.size(); t-- > 1;)
    if (sameLine(touched[t - 1], touched[t]))
      after[t - 1] = after[t] || !IsBlank(chars[touched[t]].unicode);
  for (size_t t = 0; t < touched.size(); ++t) {
    const ShownChar& c = chars[touched[t]];
    if (IsBlank(c.unicode) && (!before[t] || !after[t]))
      continue;
    buckets[Direction(c.axes) / 90].push_back(c.box);
  }
  double tolerance = m_core->GetSettings().quadMergeRatio;
  if (!std::isfinite(tolerance) || tolerance < 0)
    tolerance = 0;
  for (int d = 0; d < 4; ++d)
    Join(buckets[d], d % 2 == 0, tolerance);
  if (buckets[0].empty() && buckets[1].empty() && buckets[2].empty() && buckets[3].empty())
    buckets[0].push_back(rect);
  for (int d = 0; d < 4; ++d)
    for (const RectAltUS& r : buckets[d])
      Emit(r, d * 90, points);
  return points;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor

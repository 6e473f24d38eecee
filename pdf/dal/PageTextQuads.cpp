// The quadrilaterals of the text under a rectangle, for links and text
// markup. The text comes from the text model: in text-block mode every
// character of every line of every text object (blanks at the ends of a line
// left out), otherwise every text token as a whole, cut at the rectangle's
// sides; images (for links) are added whole after the text. Rectangles
// are sorted by writing direction and joined into runs along each line.
#include "pdf/dal/Page.h"

#include "pdf/Raise.h"
#include "pdf/dal/content/ContentEditor.h"

#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace PageTextQuadsDetail {

typedef KOB::Point<UserSpace> P;
typedef std::pair<double, double> Extent;

struct M {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
};

// 0, 90, 180 or 270 for axes that are a right-angle turn with scaling
// (mirrored ones too: the sign of a or c alone decides); -1 otherwise.
int Direction(const M& m) {
  if (m.a * m.d - m.b * m.c == 0)
    return -1;
  if (m.b == 0 && m.c == 0)
    return m.a > 0 ? 0 : 180;
  if (m.a == 0 && m.d == 0)
    return m.c < 0 ? 90 : 270;
  return -1;
}

// The bounding box of a box mapped by m.
RectAltUS Map(const M& m, double x0, double y0, double x1, double y1) {
  double lx = HUGE_VAL, ly = HUGE_VAL, hx = -HUGE_VAL, hy = -HUGE_VAL;
  const double xs[2] = {x0, x1}, ys[2] = {y0, y1};
  for (double x : xs)
    for (double y : ys) {
      const double ux = m.a * x + m.c * y + m.e, uy = m.b * x + m.d * y + m.f;
      lx = std::min(lx, ux), hx = std::max(hx, ux), ly = std::min(ly, uy), hy = std::max(hy, uy);
    }
  return RectAltUS(lx, ly, hx, hy);
}

// A candidate is taken when it is not empty and overlaps r strictly. One
// with an infinite side (text scaled past the range of a double) would put
// infinite numbers into the annotation's /QuadPoints, so it is not taken.
bool Overlaps(const RectAltUS& f, const RectAltUS& r) {
  if (!std::isfinite(f.x1) || !std::isfinite(f.y1) || !std::isfinite(f.x2) || !std::isfinite(f.y2))
    return false;
  return f.x1 < f.x2 && f.y1 < f.y2 && f.x1 < r.x2 && f.y1 < r.y2 && f.x2 > r.x1 && f.y2 > r.y1;
}

M FromMatrix(const MatrixOC2US& m) {
  M r;
  r.a = m.a, r.b = m.b, r.c = m.c, r.d = m.d, r.e = m.e, r.f = m.f;
  return r;
}

// The bottom and top of a font's box, (0, 0) when it has none; the font's
// own failures pass on. A box with a non-finite side counts as none: the
// extents size the markup's drawn appearance, which never holds such numbers.
Extent FontExtent(const Font::Ptr& font) {
  RectAltTS box;
  if (!font)
    return Extent(0, 0);
  font->GetBoundingBox(box);
  if (!std::isfinite(box.y1) || !std::isfinite(box.y2))
    return Extent(0, 0);
  return Extent(std::min(box.y1, box.y2), std::max(box.y1, box.y2));
}

// Joins rectangles of one direction whose cross extents are equal and whose
// runs lie within tolerance times the line height of each other. Rectangles
// of one line are sorted along the run and swept once (a drag over a dense
// page touches thousands of characters); the joined runs keep the content
// order of their first rectangle, and its extent.
void Join(std::vector<RectAltUS>& list, std::vector<Extent>& extents, bool acrossX, double tolerance) {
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
  std::vector<Extent> kept;
  list.clear();
  for (const Item& item : joined) {
    list.push_back(item.r);
    if (item.first < extents.size())
      kept.push_back(extents[item.first]);
  }
  extents = std::move(kept);
}

void Emit(const RectAltUS& r, int direction, std::vector<P>& out) {
  switch (direction) {
  case 0: out.insert(out.end(), {P(r.x1, r.y1), P(r.x2, r.y1), P(r.x2, r.y2), P(r.x1, r.y2)}); break;
  case 90: out.insert(out.end(), {P(r.x2, r.y1), P(r.x2, r.y2), P(r.x1, r.y2), P(r.x1, r.y1)}); break;
  case 180: out.insert(out.end(), {P(r.x2, r.y2), P(r.x1, r.y2), P(r.x1, r.y1), P(r.x2, r.y1)}); break;
  default: out.insert(out.end(), {P(r.x1, r.y2), P(r.x1, r.y1), P(r.x2, r.y1), P(r.x2, r.y2)}); break;
  }
}

// Both forms: text (with extents when asked), then images when asked.
void Quads(const Core::Ptr& core, const ContentEditor& editor, const RectAltUS& rect, bool images,
           std::vector<P>& points, std::vector<Extent>* extents) {
  std::vector<RectAltUS> buckets[4];
  std::vector<Extent> bucketExtents[4];
  if (!core->GetSettings().textBlocks) {
    // Token mode: each token whole; its run is cut at the rectangle's sides
    // when the points are written.
    std::vector<TextToken::Ptr> tokens;
    editor.GetTextTokens(tokens);
    for (const TextToken::Ptr& token : tokens) {
      const RectAltUS box = token->GetBoundingRectF();
      if (!Overlaps(box, rect))
        continue;
      const int direction = Direction(FromMatrix(token->GetTransMtxF()));
      if (direction < 0)
        continue;
      buckets[direction / 90].push_back(box);
      if (extents)
        bucketExtents[direction / 90].push_back(FontExtent(token->GetFont()));
    }
  } else {
    // Block mode: whole characters, blanks at the ends of a line left out.
    std::vector<TextBlock::Ptr> blocks;
    editor.GetTextBlocks(blocks);
    for (const TextBlock::Ptr& block : blocks) {
      const M m = FromMatrix(block->GetTransMtxF());
      const int direction = Direction(m);
      // The lines are read for every block, turned or not, so that a block
      // the text model cannot lay out fails the call.
      TextBlock::OldLines lines;
      block->GetLines(lines);
      // The font and size are the anchor's throughout the block; its box is
      // read when the first character is taken.
      bool haveExtent = false;
      Extent extent(0, 0);
      for (const TextBlock::OldLine& line : lines) {
        size_t begin = 0, end = line.chars.size();
        while (begin < end && line.chars[begin].text == L" ")
          ++begin;
        while (end > begin && line.chars[end - 1].text == L" ")
          --end;
        for (size_t i = begin; i < end; ++i) {
          const TextObject::OldChar& c = line.chars[i];
          const RectAltUS box = Map(m, c.rect.x1, c.rect.y1, c.rect.x2, c.rect.y2);
          if (!Overlaps(box, rect) || direction < 0)
            continue;
          if (extents && !haveExtent) {
            extent = FontExtent(block->GetFont());
            haveExtent = true;
          }
          buckets[direction / 90].push_back(box);
          bucketExtents[direction / 90].push_back(extent);
        }
      }
    }
  }
  double tolerance = core->GetSettings().quadMergeRatio;
  if (!std::isfinite(tolerance) || tolerance < 0)
    tolerance = 0;
  for (int d = 0; d < 4; ++d)
    Join(buckets[d], bucketExtents[d], d % 2 == 0, tolerance);
  // Images after joining: each its own quadrilateral.
  if (images) {
    std::vector<ImageToken::Ptr> pictures;
    editor.GetImageTokens(pictures);
    for (const ImageToken::Ptr& picture : pictures) {
      const RectAltUS box = picture->GetBoundingRectF();
      if (!Overlaps(box, rect))
        continue;
      const int direction = Direction(FromMatrix(picture->GetTransMtxF()));
      if (direction >= 0)
        buckets[direction / 90].push_back(box);
    }
  }
  if (buckets[0].empty() && buckets[1].empty() && buckets[2].empty() && buckets[3].empty()) {
    Emit(rect, 0, points);
    return;
  }
  const bool clip = !core->GetSettings().textBlocks;
  for (int d = 0; d < 4; ++d) {
    for (RectAltUS r : buckets[d]) {
      if (clip && d % 2 == 0)
        r = RectAltUS(std::max(r.x1, rect.x1), r.y1, std::min(r.x2, rect.x2), r.y2);
      else if (clip)
        r = RectAltUS(r.x1, std::max(r.y1, rect.y1), r.x2, std::min(r.y2, rect.y2));
      Emit(r, d * 90, points);
    }
    if (extents)
      extents->insert(extents->end(), bucketExtents[d].begin(), bucketExtents[d].end());
  }
}

} // namespace PageTextQuadsDetail

void Page::GetAnnotQuadPoints(const RectAltUS& rect, bool fit, std::vector<KOB::Point<UserSpace>>& points) const {
  using namespace PageTextQuadsDetail;
  points.clear();
  if (!(rect.x1 < rect.x2) || !(rect.y1 < rect.y2))
    MUZ_THROW(ERR_WRONG_PARAM);
  if (!fit) {
    Emit(rect, 0, points);
    return;
  }
  std::vector<P> found;
  Quads(m_core, *GetContentEditor(), rect, true, found, nullptr);
  points = std::move(found);
}

void Page::GetAnnotQuadPoints(const RectAltUS& rect, bool fit, std::vector<KOB::Point<UserSpace>>& points,
                              std::vector<std::pair<double, double>>& extents) const {
  using namespace PageTextQuadsDetail;
  points.clear();
  extents.clear();
  if (!(rect.x1 < rect.x2) || !(rect.y1 < rect.y2))
    MUZ_THROW(ERR_WRONG_PARAM);
  if (!fit) {
    Emit(rect, 0, points);
    return;
  }
  // Filled only at the end: a failure leaves both empty.
  std::vector<P> found;
  std::vector<Extent> foundExtents;
  Quads(m_core, *GetContentEditor(), rect, false, found, &foundExtents);
  points = std::move(found);
  extents = std::move(foundExtents);
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor

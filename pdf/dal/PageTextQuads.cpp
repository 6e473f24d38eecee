// The quadrilaterals of the text under a rectangle, for links and text
// markup. The text comes from the text model: in text-block mode every
// character of every line of every text object (blanks at the ends of a line
// left out), otherwise every text token as a whole, cut at the rectangle's
// sides. The page's forms count too, placed by their matrices. Rectangles
// are sorted by writing direction and joined into runs along each line.
#include "pdf/dal/Page.h"

#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/adp/content/Operator_Do.h"
#include "pdf/adp/content/Operator_cm.h"
#include "pdf/dal/Content.h"
#include "pdf/dal/InheritedAttributes.h"
#include "pdf/dal/text/TextBlock.h"
#include "pdf/dal/text/TextToken.h"

#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace PageTextQuadsDetail {

namespace C = ADP::Content;
typedef KOB::Point<UserSpace> P;
typedef std::pair<double, double> Extent;

// Forms drawn inside forms are entered this deep at most.
const int MaxFormDepth = 32;

struct M {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
  // This matrix, then n.
  M Then(const M& n) const {
    M r;
    r.a = a * n.a + b * n.c;
    r.b = a * n.b + b * n.d;
    r.c = c * n.a + d * n.c;
    r.d = c * n.b + d * n.d;
    r.e = e * n.a + f * n.c + n.e;
    r.f = e * n.b + f * n.d + n.f;
    return r;
  }
};

M FromArray(const double* m) {
  M r;
  r.a = m[0], r.b = m[1], r.c = m[2], r.d = m[3], r.e = m[4], r.f = m[5];
  return r;
}

// 0, 90, 180 or 270 for axes that are a right-angle turn with scaling
// (mirrored ones too: the sign of a or c alone decides); -1 otherwise.
int Direction(const M& m) {
  const double det = m.a * m.d - m.b * m.c;
  if (!(det != 0) || !std::isfinite(det))
    return -1;
  if (m.b == 0 && m.c == 0)
    return m.a > 0 ? 0 : 180;
  if (m.a == 0 && m.d == 0)
    return m.c < 0 ? 90 : 270;
  return -1;
}

// The bounding box of a box mapped by m; false when not finite.
bool Map(const M& m, double x0, double y0, double x1, double y1, RectAltUS& out) {
  double lx = HUGE_VAL, ly = HUGE_VAL, hx = -HUGE_VAL, hy = -HUGE_VAL;
  const double xs[2] = {x0, x1}, ys[2] = {y0, y1};
  for (double x : xs)
    for (double y : ys) {
      const double ux = m.a * x + m.c * y + m.e, uy = m.b * x + m.d * y + m.f;
      lx = std::min(lx, ux), hx = std::max(hx, ux), ly = std::min(ly, uy), hy = std::max(hy, uy);
    }
  if (!std::isfinite(lx) || !std::isfinite(ly) || !std::isfinite(hx) || !std::isfinite(hy))
    return false;
  out = RectAltUS(lx, ly, hx, hy);
  return true;
}

bool Overlaps(const RectAltUS& f, const RectAltUS& r) {
  return f.x1 < f.x2 && f.y1 < f.y2 && f.x1 < r.x2 && f.y1 < r.y2 && f.x2 > r.x1 && f.y2 > r.y1;
}

// One content to read: the page's or a form's, with what places it on the
// page.
struct Source {
  Content::Ptr content;
  M outer;
};

// What the walk over the page's content finds: the contents that hold text
// (the page's and those of the forms it draws), and the images' boxes with
// their directions.
struct Walker {
  Core::Ptr core;
  bool images = false;
  std::vector<Source> sources;
  std::vector<std::pair<RectAltUS, int>> pictures;
  std::vector<const void*> active;

  void Walk(const Content::Ptr& content, const ADP::Dictionary_ResourcePtr& resources, const M& outer, int depth) {
    sources.push_back({content, outer});
    std::vector<M> saved;
    M ctm;
    for (const C::Operator* op : content->GetOperators()) {
      switch (op->GetType()) {
      case C::OP_q: saved.push_back(ctm); break;
      case C::OP_Q:
        if (!saved.empty()) {
          ctm = saved.back();
          saved.pop_back();
        }
        break;
      case C::OP_cm: ctm = FromArray(static_cast<const C::Operator_cm*>(op)->matrix).Then(ctm); break;
      case C::OP_BI_ID_EI: Picture(ctm.Then(outer)); break;
      case C::OP_Do: {
        if (!resources)
          break;
        const std::string& name = static_cast<const C::Operator_Do*>(op)->xObjectName;
        if (resources->XObject.items1.count(name)) {
          Picture(ctm.Then(outer));
          break;
        }
        const auto found = resources->XObject.items3.find(name);
        if (found == resources->XObject.items3.end() || !found->second || depth >= MaxFormDepth)
          break;
        ADP::Memory::SwapablePtr<ADP::Stream_XObject_Form> form = found->second;
        // A form that draws itself is entered once.
        if (std::find(active.begin(), active.end(), &*form) != active.end())
          break;
        active.push_back(&*form);
        try {
          Walk(core->GetContent(form), form->Resources, FromArray(form->Matrix).Then(ctm).Then(outer), depth + 1);
        } catch (...) {
          active.pop_back();
          throw;
        }
        active.pop_back();
        break;
      }
      default: break;
      }
    }
  }

  void Picture(const M& m) {
    if (!images)
      return;
    RectAltUS box;
    const int direction = Direction(m);
    if (direction >= 0 && Map(m, 0, 0, 1, 1, box))
      pictures.emplace_back(box, direction);
  }
};

// The font extent of a token, (0, 0) when its font gives no box.
Extent FontExtent(const TextToken& token) {
  double bottom = 0, top = 0;
  token.GetFontExtent(bottom, top);
  return Extent(bottom, top);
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
void Quads(const Core::Ptr& core, const ADP::Memory::SwapablePtr<ADP::Dictionary_Page>& page,
           const std::shared_ptr<Content>& pageContent, const RectAltUS& rect, bool images, std::vector<P>& points,
           std::vector<Extent>* extents) {
  std::vector<RectAltUS> buckets[4];
  std::vector<Extent> bucketExtents[4];
  Walker walker;
  walker.core = core;
  walker.images = images;
  walker.Walk(pageContent, GetInheritedResources(page), M(), 0);
  const bool blocks = core->GetSettings().textBlocks;
  for (const Source& source : walker.sources) {
    if (!blocks) {
      // Token mode: each token whole, its run cut at the rectangle's sides.
      for (const TextToken::Ptr& token : TextToken::List(core, source.content)) {
        double line[6];
        token->GetLineMatrix(line);
        const M m = FromArray(line).Then(source.outer);
        const int direction = Direction(m);
        if (direction < 0)
          continue;
        TextToken::OldChars chars;
        token->GetChars(chars);
        double x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL;
        for (const TextToken::OldChar& c : chars) {
          x0 = std::min(x0, c.rect.x1), y0 = std::min(y0, c.rect.y1), x1 = std::max(x1, c.rect.x2),
          y1 = std::max(y1, c.rect.y2);
        }
        RectAltUS box;
        if (chars.empty() || !Map(m, x0, y0, x1, y1, box) || !Overlaps(box, rect))
          continue;
        if (direction % 180 == 0)
          box = RectAltUS(std::max(box.x1, rect.x1), box.y1, std::min(box.x2, rect.x2), box.y2);
        else
          box = RectAltUS(box.x1, std::max(box.y1, rect.y1), box.x2, std::min(box.y2, rect.y2));
        buckets[direction / 90].push_back(box);
        bucketExtents[direction / 90].push_back(FontExtent(*token));
      }
      continue;
    }
    // Block mode: whole characters, blanks at the ends of a line left out.
    for (const TextBlock::Ptr& block : TextBlock::List(core, source.content)) {
      double matrix[6];
      block->GetLineMatrix(matrix);
      const M m = FromArray(matrix).Then(source.outer);
      const int direction = Direction(m);
      if (direction < 0)
        continue;
      // The font and size are the anchor's throughout the block.
      Extent extent(0, 0);
      if (extents)
        extent = FontExtent(TextToken(core, source.content, block->GetTokenFirstOpIt()));
      TextBlock::OldLines lines;
      block->GetLines(lines);
      for (const TextBlock::OldLine& line : lines) {
        size_t begin = 0, end = line.chars.size();
        while (begin < end && line.chars[begin].text == L" ")
          ++begin;
        while (end > begin && line.chars[end - 1].text == L" ")
          --end;
        for (size_t i = begin; i < end; ++i) {
          const TextObject::OldChar& c = line.chars[i];
          RectAltUS box;
          if (!Map(m, c.rect.x1, c.rect.y1, c.rect.x2, c.rect.y2, box) || !Overlaps(box, rect))
            continue;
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
  for (const auto& picture : walker.pictures)
    if (Overlaps(picture.first, rect)) {
      buckets[picture.second / 90].push_back(picture.first);
      bucketExtents[picture.second / 90].push_back(Extent(0, 0));
    }
  if (buckets[0].empty() && buckets[1].empty() && buckets[2].empty() && buckets[3].empty()) {
    Emit(rect, 0, points);
    return;
  }
  for (int d = 0; d < 4; ++d) {
    for (const RectAltUS& r : buckets[d])
      Emit(r, d * 90, points);
    if (extents)
      extents->insert(extents->end(), bucketExtents[d].begin(), bucketExtents[d].end());
  }
}

} // namespace PageTextQuadsDetail

std::vector<KOB::Point<UserSpace>> Page::GetAnnotQuadPoints(const RectAltUS& rect, bool fit) const {
  std::vector<KOB::Point<UserSpace>> points;
  GetAnnotQuadPoints(rect, fit, points);
  return points;
}

void Page::GetAnnotQuadPoints(const RectAltUS& rect, bool fit, std::vector<KOB::Point<UserSpace>>& points) const {
  using namespace PageTextQuadsDetail;
  points.clear();
  if (!(rect.x1 < rect.x2) || !(rect.y1 < rect.y2))
    MUZ_THROW(ERR_WRONG_PARAM);
  if (!fit) {
    Emit(rect, 0, points);
    return;
  }
  Check();
  std::vector<P> found;
  Quads(m_core, m_page, GetContent(), rect, true, found, nullptr);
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
  Check();
  // Filled only at the end: a failure leaves both empty.
  std::vector<P> found;
  std::vector<Extent> foundExtents;
  Quads(m_core, m_page, GetContent(), rect, false, found, &foundExtents);
  points = std::move(found);
  extents = std::move(foundExtents);
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor

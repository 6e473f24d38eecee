#include "engine/input/GlyphList.h"

#include "engine/Geometry.h"
#include "engine/input/Font.h"
#include "engine/options/Options.h"
#include "engine/page/GlyphGapGrid.h"
#include "engine/tokens/Tokenizer.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace Brevanteclor {
namespace WRT {

namespace GlyphListDetail {

typedef std::list<GlyphList::Glyph>::iterator Iter;

int ReducedRotation(int rotation) {
  int r = 360 - rotation;
  while (r >= 360)
    r -= 360;
  return r;
}

double Top(const GlyphList::Glyph& g) { return g.y - g.height; }
double InnerTop(const GlyphList::Glyph& g) { return Top(g) + 0.13 * g.height; }
double InnerBottom(const GlyphList::Glyph& g) { return g.y - 0.13 * g.height; }
double Centre(const GlyphList::Glyph& g) { return g.x + g.width / 2; }

bool Overlaps(const GlyphList::Glyph& q, const GlyphList::Glyph& g) {
  return IsInRange(q.x, g.x, g.x + 0.9 * g.width) || IsInRange(q.x + q.width, g.x + 0.1 * g.width, g.x + g.width) ||
         IsInRange(g.x, q.x, q.x + 0.9 * q.width);
}

bool BandsOverlap(const GlyphList::Glyph& g, const GlyphList::Glyph& q) {
  return InnerTop(g) < InnerBottom(q) && InnerTop(q) < InnerBottom(g);
}

// Truncation as the grid counts cells, clamped before it sizes anything.
int ToInt(double v) {
  if (!(v > -2e9))
    return -2000000000;
  if (!(v < 2e9))
    return 2000000000;
  return static_cast<int>(v);
}

} // namespace GlyphListDetail

GlyphList::GlyphList() {}

GlyphList::~GlyphList() {}

void GlyphList::AddGlyph(uint16_t code, const Box& box, const int& rotation, const Outline& outline, int paintOrder,
                         int32_t color, const std::shared_ptr<Font>& font) {
  Glyph g;
  g.code = code;
  g.x = box[0];
  g.y = box[1];
  g.width = box[2];
  g.height = box[3];
  g.rotation = rotation;
  std::copy(std::begin(outline), std::end(outline), g.outline);
  g.paintOrder = paintOrder;
  g.color = color;
  g.font = font;
  m_glyphs.push_back(g);
}

void GlyphList::Normalize() {
  SortLineGlyphs();
  SortLines();
}

void GlyphList::SortLineGlyphs() {
  namespace D = GlyphListDetail;
  const D::Iter end = m_glyphs.end(), first = m_glyphs.begin();
  D::Iter r = end, s = end;
  for (D::Iter it = first; it != end;) {
    const D::Iter following = std::next(it);
    Glyph& q = *it;
    if (D::ReducedRotation(q.rotation) == 180) {
      it = following;
      continue;
    }
    const double c = D::Centre(q);
    if (r == end) {
      if (it != first)
        r = it;
      s = it;
    } else if (std::fabs(r->y - q.y) > 1 && it != first) {
      r = it;
      s = it;
    } else if (it != r && s != end && std::fabs(r->y - q.y) < 1 && s->x > c) {
      D::Iter a = std::next(r), b;
      if (a != it && c >= a->x) {
        // The glyphs between the reference and q are the line so far, kept
        // in order; q goes after the last one left of its centre.
        while (std::next(a) != it && std::next(a) != end && std::next(a)->x <= c)
          ++a;
        b = std::next(a);
      } else {
        a = r;
        b = std::next(r);
      }
      const bool overlap = D::Overlaps(q, *a) || b == it || D::Overlaps(q, *b);
      if (!overlap) {
        if (a == r && r->x > c) {
          m_glyphs.splice(r, m_glyphs, it);
          r = it;
        } else {
          m_glyphs.splice(b, m_glyphs, it);
        }
      } else {
        s = it;
      }
    } else {
      s = it;
    }
    it = following;
  }
}

void GlyphList::SortLines() {
  namespace D = GlyphListDetail;
  if (m_glyphs.size() < 2)
    return;
  for (const Glyph& g : m_glyphs)
    if (D::ReducedRotation(g.rotation) != 0)
      return;
  const D::Iter end = m_glyphs.end();
  const D::Iter f = m_glyphs.begin();
  D::Iter last = f;
  for (D::Iter n = std::next(f); n != end && n->y < f->y + 0.2 * f->height && D::Top(*n) > f->y - 1.2 * f->height;
       ++n)
    last = n;
  if (std::next(last) == end)
    return;
  double lowest = 0, lowestInnerTop = 0;
  D::Iter q = std::next(last);
  while (q != end) {
    D::Iter n = std::next(q);
    if (q->y > lowest) {
      lowest = q->y;
      lowestInnerTop = D::InnerTop(*q);
    }
    // A line drawn too late: the glyphs after q lie above q's line.
    if (n != end && D::InnerBottom(*n) < D::InnerTop(*q)) {
      double runBottom = 0;
      D::Iter m = n;
      while (m != end && D::InnerBottom(*m) < D::InnerTop(*q)) {
        runBottom = std::max(runBottom, m->y);
        ++m;
      }
      if (!(m != end && D::Top(*m) <= runBottom)) {
        D::Iter start = q;
        while (std::prev(start) != last && D::BandsOverlap(*std::prev(start), *q))
          --start;
        m_glyphs.splice(m, m_glyphs, start, std::next(q));
        q = n;
        continue;
      }
    }
    // A stray character above the lowest line seen.
    const D::Iter g0 = std::next(last);
    if (D::InnerBottom(*q) < lowestInnerTop && g0 != q) {
      D::Iter p = g0;
      bool found = true;
      if (!(D::InnerBottom(*q) <= D::InnerTop(*g0))) {
        for (;;) {
          if (D::InnerTop(*q) <= D::InnerTop(*p) && q->x <= p->x)
            break;
          if (p != g0 && D::InnerTop(*p) >= D::InnerBottom(*q))
            break;
          ++p;
          if (p == q || p == end) {
            found = false;
            break;
          }
        }
      }
      if (found && p != g0 && D::InnerTop(*q) <= D::InnerBottom(*std::prev(p)))
        found = false;
      if (found && (D::InnerBottom(*q) <= D::InnerTop(*p) || (D::InnerTop(*q) <= D::InnerTop(*p) && q->x <= p->x))) {
        D::Iter blockEnd = std::next(q);
        bool abandon = false;
        while (blockEnd != end && D::Top(*blockEnd) < q->y) {
          const Glyph& g = *blockEnd;
          if ((D::InnerTop(*p) < D::InnerBottom(g) && (D::InnerTop(*p) < D::InnerTop(g) || p->x < g.x)) ||
              (p != g0 && D::Top(g) + 0.13 * q->height < D::InnerBottom(*std::prev(p)))) {
            abandon = true;
            break;
          }
          ++blockEnd;
        }
        if (!abandon) {
          m_glyphs.splice(p, m_glyphs, q, blockEnd);
          if (blockEnd == end)
            return;
          q = blockEnd;
          continue;
        }
      }
    }
    q = n;
  }
}

void GlyphList::MarkGlyphGaps(const Options& options, const Rect& pageRect, bool flag) {
  namespace D = GlyphListDetail;
  const auto toInt = GlyphListDetail::ToInt;
  m_grid = std::make_unique<GlyphGapGrid>(toInt(pageRect[2] - pageRect[0]), toInt(pageRect[3] - pageRect[1]));
  const bool wide = options.GetNumOfSpacesForGlyphGap() >= 2;
  for (auto it = m_glyphs.begin(); it != m_glyphs.end(); ++it) {
    const Glyph& g = *it;
    if (D::ReducedRotation(g.rotation) != 0)
      continue;
    const auto next = std::next(it);
    const bool isLast = next == m_glyphs.end();
    bool isSpace = g.code == 0x20;
    double addition = 0;
    if (wide && !isLast) {
      addition = 0.5;
      const bool monospace = g.font && (g.font->name.find(L"Monospace") != std::wstring::npos ||
                                        g.font->name.find(L"Courier") != std::wstring::npos);
      if (isSpace && !monospace && next->code != 0x20)
        isSpace = false;
    }
    const int width = toInt(g.width + addition);
    m_grid->MarkGlyph(isSpace, toInt(g.x), toInt(g.y), width < 0 ? 0u : static_cast<unsigned>(width), 2);
  }
  const int rows = static_cast<int>(std::min<uint32_t>(options.GetNumOfRowsForGlyphGap(), 200));
  m_grid->FindGlyphGaps(flag ? rows / 3 : rows, flag);
}

void GlyphList::EmitToTokenizer(Tokenizer& tokenizer) {
  // firstNonBlank[k]: the first non-blank code at index k or later, made from
  // the back in one pass, also for a page of a million blanks.
  const size_t n = m_glyphs.size();
  std::vector<uint16_t> firstNonBlank(n + 1, 0);
  {
    size_t k = n;
    for (auto it = m_glyphs.rbegin(); it != m_glyphs.rend(); ++it) {
      --k;
      firstNonBlank[k] = it->code != 0x20 ? it->code : firstNonBlank[k + 1];
    }
  }
  size_t index = 0;
  for (auto it = m_glyphs.begin(); it != m_glyphs.end(); ++it, ++index) {
    const Glyph& g = *it;
    const auto next = std::next(it);
    const uint16_t nextCode = next == m_glyphs.end() ? 0 : next->code;
    // After the next one: the first non-blank from index + 2 on.
    const uint16_t afterNext = index + 2 <= n ? firstNonBlank[index + 2] : 0;
    const bool gap = m_grid ? m_grid->HasGapBefore(GlyphListDetail::ToInt(g.x), GlyphListDetail::ToInt(g.y)) : false;
    const double box[4] = {g.x, g.y, g.width, g.height};
    tokenizer.AddChar(g.code, box, g.rotation, g.outline, g.paintOrder, g.color, g.font, false, gap, false, -1,
                      nextCode, afterNext);
  }
}

} // namespace WRT
} // namespace Brevanteclor

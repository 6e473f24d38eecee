#include "tests/engine/EngineTestSupport.h"

#include "engine/TextUtilities.h"
#include "engine/input/Font.h"
#include "engine/input/GlyphList.h"
#include "engine/options/Options.h"
#include "engine/page/GlyphGapGrid.h"
#include "engine/tokens/Tokenizer.h"
#include "tests/engine/GlyphGapGridProbe.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <list>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace EngineTest;

void Add(GlyphList& list, char16_t code, double x, double y, double width = 8, double height = 10, int rotation = 0,
         const std::shared_ptr<Font>& font = nullptr) {
  const GlyphList::Box box = {x, y, width, height};
  const GlyphList::Outline outline = {0, 0, 0, 0, 0, 0};
  list.AddGlyph(code, box, rotation, outline, 0, 0, font);
}

std::u16string Codes(const GlyphList& list) {
  std::u16string out;
  for (const auto& g : list.GetGlyphs())
    out += static_cast<char16_t>(g.code);
  return out;
}

TEST(EngineGlyphList, CharactersOfALine) {
  GlyphList list;
  Add(list, u'a', 0, 10);
  Add(list, u'b', 10, 10);
  Add(list, u'd', 30, 10);
  Add(list, u'c', 20, 10);
  list.SortLineGlyphs();
  EXPECT_EQ(Codes(list), u"abcd");
  // Drawn last, left of the reference (the line's second character): before it.
  GlyphList late;
  Add(late, u'x', 0, 10);
  Add(late, u'c', 30, 10);
  Add(late, u'd', 40, 10);
  Add(late, u'b', 15, 10);
  late.SortLineGlyphs();
  EXPECT_EQ(Codes(late), u"xbcd");
  // The very first glyph is a reference too: a line drawn from the right
  // comes out from the left.
  GlyphList two;
  Add(two, u'b', 10, 10);
  Add(two, u'a', 0, 10);
  two.SortLineGlyphs();
  EXPECT_EQ(Codes(two), u"ab");
  GlyphList leftwards;
  for (int i = 0; i < 6; ++i)
    Add(leftwards, static_cast<char16_t>(u'f' - i), 100 - 8 * i, 10);
  leftwards.SortLineGlyphs();
  EXPECT_EQ(Codes(leftwards), u"abcdef");
  // A character drawn right after the reference and left of it goes before
  // it, on the page's first line as on any other, also when it touches the
  // reference; one that covers the reference's middle (a wide mark drawn
  // after its letter) stays after it.
  GlyphList before;
  Add(before, u'x', 100, 10);
  Add(before, u'r', 50, 10);
  Add(before, u'q', 40, 10);
  before.SortLineGlyphs();
  EXPECT_EQ(Codes(before), u"qrx");
  GlyphList later;
  Add(later, u'x', 100, 10);
  Add(later, u'r', 50, 30);
  Add(later, u'q', 42.2, 30);
  later.SortLineGlyphs();
  EXPECT_EQ(Codes(later), u"xqr");
  // An index drawn after the letter to its right stays behind it.
  GlyphList index;
  Add(index, u'y', 100, 10);
  Add(index, u'1', 108, 11.5, 6, 7);
  Add(index, u'x', 80, 11);
  index.SortLineGlyphs();
  EXPECT_EQ(Codes(index), u"y1x");
  GlyphList touching;
  Add(touching, u'c', 50, 10);
  Add(touching, u'b', 42.6, 10);
  Add(touching, u'a', 35.2, 10);
  touching.SortLineGlyphs();
  EXPECT_EQ(Codes(touching), u"abc");
  GlyphList accent;
  Add(accent, u'e', 50, 10);
  Add(accent, u'\u0304', 43, 10, 12);
  accent.SortLineGlyphs();
  EXPECT_EQ(Codes(accent), u"e\u0304");
  // Hebrew letters drawn from the right, each over half of the one before
  // (as joined letters overlap), come out from the left; drawn again a
  // little to the right for a heavier stroke, each copy follows its letter.
  const std::u16string hebrew = u"\u05D0\u05D1\u05D2\u05D3";
  for (const double step : {4.0, 3.2, 4.8}) {
    GlyphList joined, heavier;
    for (size_t i = 0; i < hebrew.size(); ++i) {
      Add(joined, hebrew[i], 100 - step * i, 10);
      Add(heavier, hebrew[i], 100 - step * i, 10);
      Add(heavier, hebrew[i], 100.3 - step * i, 10);
    }
    joined.SortLineGlyphs();
    heavier.SortLineGlyphs();
    EXPECT_EQ(Codes(joined), u"\u05D3\u05D2\u05D1\u05D0") << step;
    EXPECT_EQ(Codes(heavier), u"\u05D3\u05D3\u05D2\u05D2\u05D1\u05D1\u05D0\u05D0") << step;
    std::vector<double> xs;
    for (const auto& g : heavier.GetGlyphs())
      xs.push_back(g.x());
    EXPECT_TRUE(std::is_sorted(xs.begin(), xs.end())) << step;
  }
}

// The line sort as a plain walk over the list: the reference the fast sort
// must agree with.
std::vector<int> ReferenceLineOrder(const GlyphList::Glyphs& drawn) {
  std::list<GlyphList::Glyph> glyphs(drawn.begin(), drawn.end());
  typedef std::list<GlyphList::Glyph>::iterator Iter;
  auto reduced = [](int rotation) {
    int r = 360 - rotation;
    while (r >= 360)
      r -= 360;
    return r;
  };
  auto inRange = [](double x, double a, double b) { return std::min(a, b) <= x && x <= std::max(a, b); };
  auto overlaps = [&](const GlyphList::Glyph& q, const GlyphList::Glyph& g) {
    return inRange(q.x(), g.x(), g.x() + 0.9 * g.width()) ||
           inRange(q.x() + q.width(), g.x() + 0.1 * g.width(), g.x() + g.width()) ||
           inRange(g.x(), q.x(), q.x() + 0.9 * q.width());
  };
  auto sameSize = [](const GlyphList::Glyph& q, const GlyphList::Glyph& g) {
    return std::fabs(q.height() - g.height()) <= 0.1 * std::max(q.height(), g.height());
  };
  // Letters of the scripts read from the right (marks and digits not).
  auto rtl = [](uint16_t c) {
    if ((c >= 0x0660 && c <= 0x0669) || (c >= 0x06F0 && c <= 0x06F9) || IsCombiningMark(c))
      return false;
    return (c >= 0x05D0 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFC);
  };
  // Two such letters (or one and a blank) side by side: each end a fifth of
  // the narrower width apart on one side, a third and more for one letter.
  auto apart = [&](const GlyphList::Glyph& q, const GlyphList::Glyph& g) {
    const double m = std::min(q.width(), g.width());
    const bool letters = rtl(q.code) ? rtl(g.code) || g.code == 0x20 : q.code == 0x20 && rtl(g.code);
    if (!(m > 0) || !letters || !sameSize(q, g))
      return false;
    const double left = g.x() - q.x(), right = g.x() + g.width() - (q.x() + q.width());
    const double shift = left > 0 ? std::min(left, right) : std::min(-left, -right);
    return shift >= (q.code == g.code ? 0.35 : 0.2) * m;
  };
  auto leftOf = [&](const GlyphList::Glyph& q, const GlyphList::Glyph& g) { return q.x() < g.x() && apart(q, g); };
  auto coversAsMark = [&](const GlyphList::Glyph& q, const GlyphList::Glyph& g) {
    return overlaps(q, g) && !apart(q, g);
  };
  auto twin = [&](const GlyphList::Glyph& q, const GlyphList::Glyph& g) {
    return q.code == g.code && rtl(q.code) && sameSize(q, g) && std::fabs(q.y() - g.y()) < 1 &&
           std::fabs(q.x() - g.x()) < 0.35 * std::min(q.width(), g.width());
  };
  const Iter end = glyphs.end(), first = glyphs.begin();
  Iter r = end, s = end;
  bool frontBefore = false;
  for (Iter it = first; it != end;) {
    const Iter following = std::next(it);
    const GlyphList::Glyph& q = *it;
    const double c = rtl(q.code) ? q.x() + 0.1 * q.width() : q.x() + q.width() / 2;
    const bool afterFront = frontBefore;
    frontBefore = false;
    if (reduced(q.rotation) == 180) {
    } else if (r == end) {
      r = it;
      s = it;
    } else if (std::fabs(r->y() - q.y()) > 1) {
      r = it;
      s = it;
    } else if (afterFront && it != r && twin(q, *r)) {
      glyphs.splice(std::next(r), glyphs, it);
    } else if (it != r && s != end && std::fabs(r->y() - q.y()) < 1 && (s->x() > c || leftOf(q, *s))) {
      Iter a = std::next(r), b;
      if (a != it && c >= a->x()) {
        while (std::next(a) != it && std::next(a) != end && std::next(a)->x() <= c)
          ++a;
        b = std::next(a);
      } else {
        a = r;
        b = std::next(r);
      }
      const bool leftOfReference = a == r && leftOf(q, *r);
      const bool front = a == r && (r->x() > c || leftOfReference) && sameSize(q, *r);
      const bool stays = front ? q.x() + q.width() >= r->x() + 0.5 * r->width() && !leftOfReference
                               : coversAsMark(q, *a) || b == it || coversAsMark(q, *b);
      if (!stays) {
        if (a == r && (r->x() > c || leftOfReference)) {
          glyphs.splice(r, glyphs, it);
          r = it;
          frontBefore = true;
        } else {
          glyphs.splice(b, glyphs, it);
        }
      } else {
        s = it;
      }
    } else {
      s = it;
    }
    it = following;
  }
  std::vector<int> order;
  for (const auto& g : glyphs)
    order.push_back(g.paintOrder);
  return order;
}

TEST(EngineGlyphList, LineSortAgreesWithThePlainWalk) {
  std::srand(28);
  for (int trial = 0; trial < 400; ++trial) {
    GlyphList list;
    const int n = 1 + std::rand() % (trial < 200 ? 40 : 3000);
    for (int i = 0; i < n; ++i) {
      const double x = std::rand() % 400, width = 1 + std::rand() % 12;
      const int kind = std::rand() % 20;
      const double y = kind == 0 ? 10 + std::rand() % 30 : kind == 1 ? 11 : kind == 2 ? 10.5 : 10;
      const int rotation = kind == 3 ? 180 : 0;
      const GlyphList::Box box = {x, y, width, 10};
      const GlyphList::Outline outline = {0, 0, 0, 0, 0, 0};
      list.AddGlyph(u'a', box, rotation, outline, i, 0, nullptr);
    }
    const std::vector<int> expected = ReferenceLineOrder(list.GetGlyphs());
    list.SortLineGlyphs();
    std::vector<int> got;
    for (const auto& g : list.GetGlyphs())
      got.push_back(g.paintOrder);
    ASSERT_EQ(got, expected) << "trial " << trial << ", " << n << " glyphs";
  }
  // Lines of Hebrew and Arabic letters (a blank, a Latin letter and a mark
  // among them) drawn from the right, overlapping by up to most of a width,
  // some drawn twice over themselves, and glyphs anywhere.
  const char16_t codes[] = {u'\u05D0', u'\u05E9', u'\u0628', u'\u062A', u' ', u'a', u'\u064E'};
  for (int trial = 0; trial < 400; ++trial) {
    GlyphList list;
    const int n = 1 + std::rand() % (trial < 200 ? 40 : 3000);
    double x = 400;
    for (int i = 0; i < n; ++i) {
      const char16_t code = codes[std::rand() % 7];
      const double width = 4 + std::rand() % 8;
      const int kind = std::rand() % 20;
      x = kind == 0 ? std::rand() % 400 : x - width * (0.2 + (std::rand() % 10) / 10.0);
      const double y = kind == 1 ? 10 + std::rand() % 30 : kind == 2 ? 10.5 : 10;
      const GlyphList::Box box = {x, y, width, kind == 3 ? 6.0 : 10.0};
      const GlyphList::Outline outline = {0, 0, 0, 0, 0, 0};
      list.AddGlyph(code, box, kind == 4 ? 180 : 0, outline, 2 * i, 0, nullptr);
      if (kind >= 15) {
        const GlyphList::Box again = {x + 0.3, y, width, 10};
        list.AddGlyph(code, again, 0, outline, 2 * i + 1, 0, nullptr);
      }
    }
    const std::vector<int> expected = ReferenceLineOrder(list.GetGlyphs());
    list.SortLineGlyphs();
    std::vector<int> got;
    for (const auto& g : list.GetGlyphs())
      got.push_back(g.paintOrder);
    ASSERT_EQ(got, expected) << "right to left trial " << trial << ", " << n << " glyphs";
  }
}

// The line order as a plain walk over the list, moving glyphs one step at a
// time: the reference the tree-based sort must agree with.
std::vector<int> ReferenceLinesOrder(const GlyphList::Glyphs& drawn, bool* stopped = nullptr) {
  std::list<GlyphList::Glyph> glyphs(drawn.begin(), drawn.end());
  // The walk's bound of 16 steps a glyph.
  const size_t maxSteps = 16 * glyphs.size() + 64;
  size_t steps = 0;
  if (stopped)
    *stopped = false;
  typedef std::list<GlyphList::Glyph>::iterator Iter;
  typedef GlyphList::Glyph Glyph;
  auto reduced = [](int rotation) {
    int r = 360 - rotation;
    while (r >= 360)
      r -= 360;
    return r;
  };
  auto top = [](const Glyph& g) { return g.y() - g.height(); };
  auto innerTop = [&](const Glyph& g) { return top(g) + 0.13 * g.height(); };
  auto innerBottom = [](const Glyph& g) { return g.y() - 0.13 * g.height(); };
  auto bandsOverlap = [&](const Glyph& g, const Glyph& q) {
    return innerTop(g) < innerBottom(q) && innerTop(q) < innerBottom(g);
  };
  auto result = [&]() {
    std::vector<int> order;
    for (const auto& g : glyphs)
      order.push_back(g.paintOrder);
    return order;
  };
  if (glyphs.size() < 2)
    return result();
  for (const Glyph& g : glyphs)
    if (reduced(g.rotation) != 0)
      return result();
  const Iter end = glyphs.end();
  const Iter f = glyphs.begin();
  Iter last = f;
  for (Iter n = std::next(f); n != end && n->y() < f->y() + 0.2 * f->height() && top(*n) > f->y() - 1.2 * f->height();
       ++n)
    last = n;
  if (std::next(last) == end)
    return result();
  double lowest = 0, lowestInnerTop = 0;
  Iter q = std::next(last);
  while (q != end) {
    if (++steps > maxSteps) {
      if (stopped)
        *stopped = true;
      return result();
    }
    Iter n = std::next(q);
    if (q->y() > lowest) {
      lowest = q->y();
      lowestInnerTop = innerTop(*q);
    }
    if (n != end && innerBottom(*n) < innerTop(*q)) {
      double runBottom = 0;
      Iter m = n;
      while (m != end && innerBottom(*m) < innerTop(*q)) {
        runBottom = std::max(runBottom, m->y());
        ++m;
      }
      if (!(m != end && top(*m) <= runBottom)) {
        Iter start = q;
        while (std::prev(start) != last && bandsOverlap(*std::prev(start), *q))
          --start;
        glyphs.splice(m, glyphs, start, std::next(q));
        q = n;
        continue;
      }
    }
    const Iter g0 = std::next(last);
    if (innerBottom(*q) < lowestInnerTop && g0 != q) {
      Iter p = g0;
      bool found = true;
      if (!(innerBottom(*q) <= innerTop(*g0))) {
        for (;;) {
          if (innerTop(*q) <= innerTop(*p) && q->x() <= p->x())
            break;
          if (p != g0 && innerTop(*p) >= innerBottom(*q))
            break;
          ++p;
          if (p == q || p == end) {
            found = false;
            break;
          }
        }
      }
      if (found && p != g0 && innerTop(*q) <= innerBottom(*std::prev(p)))
        found = false;
      if (found && (innerBottom(*q) <= innerTop(*p) || (innerTop(*q) <= innerTop(*p) && q->x() <= p->x()))) {
        Iter blockEnd = std::next(q);
        bool abandon = false;
        while (blockEnd != end && top(*blockEnd) < q->y()) {
          const Glyph& g = *blockEnd;
          if ((innerTop(*p) < innerBottom(g) && (innerTop(*p) < innerTop(g) || p->x() < g.x())) ||
              (p != g0 && top(g) + 0.13 * q->height() < innerBottom(*std::prev(p)))) {
            abandon = true;
            break;
          }
          ++blockEnd;
        }
        if (!abandon) {
          glyphs.splice(p, glyphs, q, blockEnd);
          if (blockEnd == end)
            return result();
          q = blockEnd;
          continue;
        }
      }
    }
    q = n;
  }
  return result();
}

std::vector<int> PaintOrders(const GlyphList& list) {
  std::vector<int> order;
  for (const auto& g : list.GetGlyphs())
    order.push_back(g.paintOrder);
  return order;
}

TEST(EngineGlyphList, LinesAgreeWithThePlainWalk) {
  std::srand(2812);
  const GlyphList::Outline outline = {0, 0, 0, 0, 0, 0};
  size_t moved = 0, endless = 0;
  for (int trial = 0; trial < 3000; ++trial) {
    // Shapes of page: 0 random, 1 bottom to top, 2 top to bottom with strays,
    // 3 interleaved lines, 4 few distinct keys (equal values and ties).
    const int shape = trial % 5;
    const int lines = 1 + std::rand() % (trial < 2000 ? 8 : 60);
    std::vector<GlyphList::Glyph> drawn;
    for (int line = 0; line < lines; ++line) {
      const int count = 1 + std::rand() % (trial < 2000 ? 4 : 12);
      const int row = shape == 1 ? lines - line : shape == 3 ? (line % 2 ? line : lines + line) : line;
      for (int i = 0; i < count; ++i) {
        GlyphList::Glyph g;
        g.box[0] = shape == 4 ? std::rand() % 3 * 5.0 : std::rand() % 200;
        g.box[2] = 1 + std::rand() % 10;
        g.box[3] = shape == 4 ? 10 : 4 + std::rand() % 14;
        g.box[1] = shape == 0 ? std::rand() % 300 : 20 + row * 12.0 + (std::rand() % 4 == 0 ? std::rand() % 9 - 4 : 0);
        if (shape == 4)
          g.box[1] = 20 + std::rand() % 4 * 5.0;
        if (std::rand() % 50 == 0)
          g.box[3] = std::rand() % 3 - 1; // flat or upside-down boxes
        drawn.push_back(g);
      }
    }
    if (shape == 2)
      for (int k = 0; k < lines; ++k)
        std::swap(drawn[std::rand() % drawn.size()], drawn[std::rand() % drawn.size()]);
    GlyphList list;
    for (size_t i = 0; i < drawn.size(); ++i) {
      const GlyphList::Glyph& g = drawn[i];
      const GlyphList::Box box = {g.x(), g.y(), g.width(), g.height()};
      list.AddGlyph(u'a', box, 0, outline, static_cast<int>(i), 0, nullptr);
    }
    bool stopped = false;
    const std::vector<int> expected = ReferenceLinesOrder(list.GetGlyphs(), &stopped);
    endless += stopped ? 1 : 0;
    list.SortLines();
    const std::vector<int> got = PaintOrders(list);
    ASSERT_EQ(got, expected) << "trial " << trial << ", shape " << shape << ", " << drawn.size() << " glyphs";
    for (size_t i = 0; i < got.size(); ++i)
      moved += got[i] != static_cast<int>(i) ? 1 : 0;
  }
  // The pages do get reordered: the agreement is not that of two idle sorts.
  EXPECT_GT(moved, 10000u);
  // Some pages of glyphs sharing places move glyphs back and forth without
  // end: both walks stop at the same step.
  EXPECT_GT(endless, 0u);
  std::cout << endless << " pages stopped by the step bound\n";
}

// Pages drawn top to bottom with one glyph drawn late, somewhere after its
// line: the walk takes the page as it stands up to the first glyph it might
// move and must then go on exactly as the walk that moved nothing so far.
TEST(EngineGlyphList, LinesInReadingOrderWithOneLateGlyph) {
  std::srand(6801);
  const GlyphList::Outline outline = {0, 0, 0, 0, 0, 0};
  size_t moved = 0;
  for (int trial = 0; trial < 600; ++trial) {
    std::vector<GlyphList::Glyph> drawn;
    const int lines = 2 + std::rand() % 30;
    for (int line = 0; line < lines; ++line) {
      const int count = 1 + std::rand() % 10;
      for (int i = 0; i < count; ++i) {
        GlyphList::Glyph g;
        g.box[0] = 10.0 * i + std::rand() % 3;
        g.box[2] = 8;
        g.box[3] = 6 + std::rand() % 8;
        g.box[1] = 20 + line * 14.0 + (std::rand() % 5 == 0 ? std::rand() % 5 - 2 : 0);
        drawn.push_back(g);
      }
    }
    const size_t from = std::rand() % drawn.size();
    const size_t to = from + std::rand() % (drawn.size() - from);
    const GlyphList::Glyph late = drawn[from];
    drawn.erase(drawn.begin() + static_cast<std::ptrdiff_t>(from));
    drawn.insert(drawn.begin() + static_cast<std::ptrdiff_t>(to), late);
    GlyphList list;
    for (size_t i = 0; i < drawn.size(); ++i) {
      const GlyphList::Glyph& g = drawn[i];
      const GlyphList::Box box = {g.x(), g.y(), g.width(), g.height()};
      list.AddGlyph(u'a', box, 0, outline, static_cast<int>(i), 0, nullptr);
    }
    const std::vector<int> expected = ReferenceLinesOrder(list.GetGlyphs());
    list.SortLines();
    const std::vector<int> got = PaintOrders(list);
    ASSERT_EQ(got, expected) << "trial " << trial << ", " << drawn.size() << " glyphs";
    for (size_t i = 0; i < got.size(); ++i)
      moved += got[i] != static_cast<int>(i) ? 1 : 0;
  }
  EXPECT_GT(moved, 500u);
}

TEST(EngineGlyphList, LinesOfValuesThatAreNotNumbers) {
  const double nan = std::nan(""), inf = HUGE_VAL;
  const double ys[] = {50, 30, nan, 10, inf, 40, -inf, 20};
  const double heights[] = {10, nan, 10, inf, 10, -5, 10, 0};
  const GlyphList::Outline outline = {0, 0, 0, 0, 0, 0};
  std::srand(5);
  for (int trial = 0; trial < 500; ++trial) {
    GlyphList list;
    const int n = 2 + std::rand() % 20;
    for (int i = 0; i < n; ++i) {
      const GlyphList::Box box = {static_cast<double>(std::rand() % 50), ys[std::rand() % 8], 5,
                                  heights[std::rand() % 8]};
      list.AddGlyph(u'a', box, 0, outline, i, 0, nullptr);
    }
    const std::vector<int> expected = ReferenceLinesOrder(list.GetGlyphs());
    list.SortLines();
    ASSERT_EQ(PaintOrders(list), expected) << "trial " << trial;
  }
}

TEST(EngineGlyphList, Lines) {
  GlyphList three;
  Add(three, u'1', 0, 10);
  Add(three, u'3', 0, 50);
  Add(three, u'2', 0, 30);
  three.SortLines();
  EXPECT_EQ(Codes(three), u"123");
  GlyphList secondFirst;
  Add(secondFirst, u'2', 0, 30);
  Add(secondFirst, u'1', 0, 10);
  Add(secondFirst, u'3', 0, 50);
  secondFirst.SortLines();
  EXPECT_EQ(Codes(secondFirst), u"213");
  // A stray character of line 2, drawn after line 3, left of line 2's characters.
  GlyphList stray;
  Add(stray, u'A', 0, 10);
  Add(stray, u'c', 20, 30);
  Add(stray, u'd', 30, 30);
  Add(stray, u'E', 0, 50);
  Add(stray, u'b', 10, 30);
  stray.SortLines();
  EXPECT_EQ(Codes(stray), u"AbcdE");
  // Lines in reading order, then a stray of line 2 drawn last: the walk goes
  // over the ordered lines without moving a glyph, and the stray's place
  // depends on the lowest line seen along the way.
  GlyphList late;
  Add(late, u'a', 0, 10);
  Add(late, u'b', 10, 10);
  Add(late, u'c', 20, 30);
  Add(late, u'd', 30, 30);
  for (int line = 0; line < 40; ++line) {
    Add(late, u'e', 0, 50 + 20 * line);
    Add(late, u'f', 10, 50 + 20 * line);
  }
  Add(late, u'x', 0, 30);
  const std::vector<int> lateExpected = ReferenceLinesOrder(late.GetGlyphs());
  late.SortLines();
  EXPECT_EQ(PaintOrders(late), lateExpected);
  EXPECT_EQ(Codes(late).substr(0, 5), u"abxcd");
  // A line that climbs two points a glyph: no glyph lies above the one before
  // it, so only the lowest line seen (the first glyph of the line, long
  // before) tells the walk that the later ones are strays to move.
  GlyphList climbing;
  const GlyphList::Outline none = {0, 0, 0, 0, 0, 0};
  for (int i = 0; i < 13; ++i) {
    const double x = i < 3 ? 0 : 10.0 * (i - 2), y = i == 0 ? 10 : i == 1 ? 40 : 100 - 2.0 * (i - 2);
    const GlyphList::Box box = {x, y, 8, 10};
    climbing.AddGlyph(u'a', box, 0, none, i, 0, nullptr);
  }
  const std::vector<int> climbingExpected = ReferenceLinesOrder(climbing.GetGlyphs());
  const std::vector<int> climbingDrawn = PaintOrders(climbing);
  climbing.SortLines();
  EXPECT_EQ(PaintOrders(climbing), climbingExpected);
  EXPECT_NE(climbingExpected, climbingDrawn);
  // The same page with the stray drawn before the lines below it stays as drawn.
  GlyphList inOrder;
  Add(inOrder, u'a', 0, 10);
  Add(inOrder, u'c', 20, 30);
  Add(inOrder, u'x', 30, 30);
  for (int line = 0; line < 40; ++line)
    Add(inOrder, u'e', 0, 50 + 20 * line);
  inOrder.SortLines();
  EXPECT_EQ(Codes(inOrder), u"acx" + std::u16string(40, u'e'));
  GlyphList turned;
  Add(turned, u'1', 0, 10);
  Add(turned, u'3', 0, 50, 8, 10, 90);
  Add(turned, u'2', 0, 30);
  turned.SortLines();
  EXPECT_EQ(Codes(turned), u"132");
}

TEST(EngineGlyphList, GapsAndTheTokenizer) {
  Options options;
  options.SetNumOfSpacesForGlyphGap(1);
  GlyphList list;
  Add(list, u'a', 10, 20);
  Add(list, u' ', 18, 20);
  Add(list, u' ', 26, 20);
  Add(list, u'b', 34, 20);
  const GlyphList::Rect page = {0, 0, 100, 100};
  list.MarkGlyphGaps(options, page, true);
  ASSERT_TRUE(list.GetGrid());
  // The widths get nothing added; the blanks, too short a run for a river,
  // join the text once the gaps are detected.
  EXPECT_EQ(GlyphGapGridProbe::GetMaxX(*list.GetGrid()), 43);
  EXPECT_EQ(GlyphGapGridProbe::GetCell(*list.GetGrid(), 19, 20), 1);
  EXPECT_EQ(GlyphGapGridProbe::GetCell(*list.GetGrid(), 35, 20), 1);
  EXPECT_EQ(GlyphGapGridProbe::GetCell(*list.GetGrid(), 43, 20), 1);
  EXPECT_EQ(GlyphGapGridProbe::GetCell(*list.GetGrid(), 44, 20), 0);
  const std::vector<GlyphList::Feed> chars = list.MakeFeed();
  ASSERT_EQ(chars.size(), 4u);
  const std::pair<uint16_t, uint16_t> expected[] = {{u' ', u'b'}, {u' ', u'b'}, {u'b', 0}, {0, 0}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(chars[i].nextCode, expected[i].first) << i;
    EXPECT_EQ(chars[i].afterNextCode, expected[i].second) << i;
  }
  // Wide gaps: a blank counts only before another blank, unless the font is monospaced.
  Options wide;
  GlyphList mono;
  auto courier = std::make_shared<Font>();
  courier->name = L"Courier";
  Add(mono, u' ', 10, 20, 8, 10, 0, courier);
  Add(mono, u'x', 18, 20);
  Add(mono, u' ', 30, 20);
  Add(mono, u'y', 40, 20);
  mono.MarkGlyphGaps(wide, page, false);
  EXPECT_EQ(GlyphGapGridProbe::GetCell(*mono.GetGrid(), 11, 20), 1);
  EXPECT_EQ(GlyphGapGridProbe::GetCell(*mono.GetGrid(), 31, 20), 1);
  EXPECT_EQ(GlyphGapGridProbe::GetMaxX(*mono.GetGrid()), 49);
}

// Ten lines of two columns with blanks between them: blanks that count as
// spaces line up into a river, which the detection turns into a column gap;
// blanks that do not count fill the column as text does.
TEST(EngineGlyphList, WhichBlanksCountAsSpaces) {
  struct Case {
    const char* name;
    uint32_t spaces;
    const wchar_t* font;
    bool twoBlanks;
    bool gap;
  } const cases[] = {
      {"every blank counts with one space a gap", 1, L"Helvetica", false, true},
      {"a lone blank is text with wide gaps", 2, L"Helvetica", false, false},
      {"a blank before a blank counts", 2, L"Helvetica", true, true},
      {"a lone blank of Courier counts", 2, L"Courier-Bold", false, true},
      {"a lone blank of a Monospace font counts", 2, L"DejaVuSansMonospace", false, true},
      {"the font name is matched as written", 2, L"COURIER", false, false},
  };
  const GlyphList::Rect page = {0, 0, 200, 200};
  for (const Case& c : cases) {
    Options options;
    options.SetNumOfSpacesForGlyphGap(c.spaces);
    auto font = std::make_shared<Font>();
    font->name = c.font;
    GlyphList list;
    for (int i = 0; i < 10; ++i) {
      const double y = 10 + 6 * i;
      Add(list, u'x', 10, y, 40);
      if (c.twoBlanks) {
        Add(list, u' ', 52, y, 12, 10, 0, font);
        Add(list, u' ', 66, y, 12, 10, 0, font);
      } else {
        Add(list, u' ', 52, y, 26, 10, 0, font);
      }
      Add(list, u'y', 80, y, 40);
    }
    list.MarkGlyphGaps(options, page, true);
    ASSERT_TRUE(list.GetGrid()) << c.name;
    // Row 12 is a text row of the first line; column 58 lies under the first blank.
    EXPECT_EQ(GlyphGapGridProbe::GetCell(*list.GetGrid(), 58, 12), c.gap ? 2 : 1) << c.name;
    const std::vector<GlyphList::Feed> feed = list.MakeFeed();
    const bool anyGap = std::any_of(feed.begin(), feed.end(), [](const GlyphList::Feed& f) { return f.gapBefore; });
    EXPECT_EQ(anyGap, c.gap) << c.name;
  }
}

// Wide gaps widen every glyph but the last by half a point before the width
// is truncated: 7.5 reaches 8, 7.4 stays at 7.
TEST(EngineGlyphList, WideGapsWidenAllButTheLastGlyph) {
  struct Case {
    uint32_t spaces;
    int32_t firstRight;
    int32_t secondRight;
  } const cases[] = {{2, 8, 7}, {1, 7, 7}};
  const GlyphList::Rect page = {0, 0, 100, 100};
  for (const Case& c : cases) {
    Options options;
    options.SetNumOfSpacesForGlyphGap(c.spaces);
    GlyphList list;
    Add(list, u'a', 10, 20, 7.5);
    Add(list, u'b', 30, 20, 7.4);
    Add(list, u'c', 50, 20, 7.9);
    list.MarkGlyphGaps(options, page, false);
    const GlyphGapGrid& grid = *list.GetGrid();
    // A mark reaches one cell past the truncated width.
    for (const auto& [left, right] : {std::pair<int32_t, int32_t>{10, c.firstRight}, {30, c.secondRight}}) {
      EXPECT_EQ(GlyphGapGridProbe::GetCell(grid, left + right + 1, 20), 1) << c.spaces << " " << left;
      EXPECT_EQ(GlyphGapGridProbe::GetCell(grid, left + right + 2, 20), 0) << c.spaces << " " << left;
    }
    // The last glyph keeps its own width: 7.9 stays at 7.
    EXPECT_EQ(GlyphGapGridProbe::GetMaxX(grid), 50 + 7 + 1) << c.spaces;
  }
}

// Ten lines in two columns cross nine blank bands: more than the row count
// divided by three that fine rows ask for, fewer than the whole row count.
TEST(EngineGlyphList, FineRowsAskForShortGaps) {
  Options options;
  options.SetNumOfSpacesForGlyphGap(1);
  const GlyphList::Rect page = {0, 0, 200, 200};
  for (bool fineRows : {true, false}) {
    GlyphList list;
    for (int i = 0; i < 10; ++i) {
      Add(list, u'x', 10, 10 + 6 * i, 40);
      Add(list, u'y', 80, 10 + 6 * i, 40);
    }
    list.MarkGlyphGaps(options, page, fineRows);
    EXPECT_EQ(GlyphGapGridProbe::GetCell(*list.GetGrid(), 60, 14), fineRows ? 2 : 3) << fineRows;
    EXPECT_EQ(list.GetGrid()->IsGapLeftOf(80, 16), fineRows) << fineRows;
  }
}

TEST(EngineGlyphList, HostilePages) {
  // A million glyphs of one line drawn from right to left.
  const int n = 1000000;
  GlyphList backwards;
  for (int i = n - 1; i >= 0; --i)
    Add(backwards, static_cast<char16_t>(u'a' + i % 26), i * 2.0, 10, 1, 10);
  backwards.Normalize();
  ASSERT_EQ(backwards.GetGlyphs().size(), static_cast<size_t>(n));
  // Every glyph goes in front of the one drawn before it: the line comes
  // out from the left.
  std::vector<double> xs;
  for (const auto& g : backwards.GetGlyphs())
    xs.push_back(g.x());
  bool ascending = true;
  for (int i = 0; i < n; ++i)
    ascending = ascending && xs[i] == 2.0 * i;
  EXPECT_TRUE(ascending);
  // A page of a million one-glyph lines drawn from the bottom up, and one of
  // a thousand lines of a thousand glyphs, each line drawn from right to left,
  // the lines from the bottom up.
  for (const int perLine : {1, 1000}) {
    const auto started = std::chrono::steady_clock::now();
    GlyphList page;
    const int lines = n / perLine;
    for (int line = lines - 1; line >= 0; --line)
      for (int i = perLine - 1; i >= 0; --i)
        Add(page, u'a', i * 2.0, 20 + line * 12.0, 1, 10);
    page.Normalize();
    ASSERT_EQ(page.GetGlyphs().size(), static_cast<size_t>(n));
    std::cout << perLine << " glyph(s) a line, drawn backwards: sorted in "
              << std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() << " s\n";
    // The bottom line, drawn first, is the first line and stays in front;
    // every other line comes after it, top to bottom.
    const auto& glyphs = page.GetGlyphs();
    auto it = glyphs.begin();
    for (int i = 0; i < perLine; ++i, ++it)
      EXPECT_EQ(it->y(), 20 + (lines - 1) * 12.0);
    size_t rising = 0;
    double previousY = -HUGE_VAL;
    for (; it != glyphs.end(); ++it) {
      rising += it->y() < previousY ? 1 : 0;
      previousY = it->y();
    }
    EXPECT_EQ(rising, 0u);
  }
  // Every second glyph first, then the ones between: each of the later ones
  // belongs in the middle of the line drawn so far.
  GlyphList interleaved;
  for (int pass = 0; pass < 2; ++pass)
    for (int i = pass; i < n; i += 2)
      Add(interleaved, u'x', i * 2.0, 10, 1, 10);
  interleaved.SortLineGlyphs();
  ASSERT_EQ(interleaved.GetGlyphs().size(), static_cast<size_t>(n));
  double previous = -1;
  size_t outOfOrder = 0;
  for (const auto& g : interleaved.GetGlyphs()) {
    outOfOrder += g.x() < previous ? 1 : 0;
    previous = g.x();
  }
  EXPECT_LE(outOfOrder, 2u);
  // A page of blanks: the look-ahead of the tokenizer's feed is one pass.
  GlyphList blanks;
  for (int i = 0; i < n; ++i)
    Add(blanks, u' ', i % 500, 10 + (i / 500) % 700, 1, 10);
  Add(blanks, u'z', 0, 0);
  EXPECT_EQ(blanks.MakeFeed().front().afterNextCode, u'z');
  // A page rectangle of absurd size: the grid takes coarser cells.
  const GlyphList::Rect huge = {0, 0, 1e12, 1e12};
  blanks.MarkGlyphGaps(Options(), huge, false);
  EXPECT_GT(GlyphGapGridProbe::GetScale(*blanks.GetGrid()), 1);
  EXPECT_LE((int64_t(GlyphGapGridProbe::GetWidth(*blanks.GetGrid())) + 5) *
                (GlyphGapGridProbe::GetHeight(*blanks.GetGrid()) + 5),
            GlyphGapGridProbe::maxCells);
}

std::u16string TokenText(GlyphList& list) {
  Tokenizer tk(KOB::SimpleMatrix<UnrotatedSpace, Space>{});
  list.EmitToTokenizer(tk);
  tk.CompleteTokenization();
  std::u16string out;
  for (Token* t = tk.GetFirstContentToken(); t; t = t->next)
    if (t->GetKind() == Token::Text && !t->empty)
      out += t->AsText().GetText() + u"|";
  return out;
}

TEST(EngineGlyphList, CharactersBeyondTheBasicPlaneStayWhole) {
  // A flag (U+1F1EE U+1F1E9) between two letters: the drawing hands over four
  // units, each character's box split between its two.
  GlyphList list;
  Add(list, u'a', 10, 20, 6);
  Add(list, 0xD83C, 16, 20, 4);
  Add(list, 0xDDEE, 20, 20, 4);
  Add(list, 0xD83C, 24, 20, 4);
  Add(list, 0xDDE9, 28, 20, 4);
  Add(list, u'b', 32, 20, 6);
  // A second unit whose first was never drawn.
  Add(list, 0xDE00, 38, 20, 4);
  Add(list, u'c', 42, 20, 6);
  // Each unit is a glyph of the list, as drawn; the sort keeps the halves
  // of a character side by side.
  ASSERT_EQ(list.GetGlyphs().size(), 8u);
  list.SortLineGlyphs();
  list.SortLines();
  std::u16string order;
  for (const GlyphList::Glyph& g : list.GetGlyphs())
    order += static_cast<char16_t>(g.code);
  EXPECT_EQ(order, u"a\U0001F1EE\U0001F1E9b\xDE00" u"c");
  // The gap the lone unit leaves is a blank.
  EXPECT_EQ(TokenText(list), u"a\U0001F1EE\U0001F1E9b c|");

  // The same character drawn twice at one place stays one character.
  GlyphList twice;
  for (int k = 0; k < 2; ++k) {
    Add(twice, 0xD83D, 10, 20, 5);
    Add(twice, 0xDE00, 15, 20, 5);
  }
  Add(twice, u'x', 20, 20, 6);
  EXPECT_EQ(TokenText(twice), u"\U0001F600x|");

  // Units of different drawings stay glyphs of their own, as drawn.
  GlyphList apart;
  const GlyphList::Box box = {10, 20, 5, 10};
  const GlyphList::Outline outline = {0, 0, 0, 0, 0, 0};
  apart.AddGlyph(0xD83D, box, 0, outline, 1, 0, nullptr);
  apart.AddGlyph(0xDE00, box, 0, outline, 2, 0, nullptr);
  EXPECT_EQ(apart.GetGlyphs().size(), 2u);
  EXPECT_EQ(apart.GetGlyphs().front().code, 0xD83D);
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor

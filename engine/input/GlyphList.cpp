#include "engine/input/GlyphList.h"

#include "engine/Geometry.h"
#include "engine/TextUtilities.h"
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

typedef GlyphList::Glyphs::iterator Iter;

// Rows the gap detection looks through at most: the count comes from the
// options and is kept within what the detection can walk in time.
constexpr uint32_t kMaxGapRows = 200;

int ReducedRotation(int rotation) {
  int r = 360 - rotation;
  while (r >= 360)
    r -= 360;
  return r;
}

double Top(const GlyphList::Glyph& g) { return g.y() - g.height(); }
double InnerTop(const GlyphList::Glyph& g) { return Top(g) + 0.13 * g.height(); }
double InnerBottom(const GlyphList::Glyph& g) { return g.y() - 0.13 * g.height(); }
double Centre(const GlyphList::Glyph& g) { return g.x() + g.width() / 2; }

bool Overlaps(const GlyphList::Glyph& q, const GlyphList::Glyph& g) {
  return IsInRange(q.x(), g.x(), g.x() + 0.9 * g.width()) ||
         IsInRange(q.x() + q.width(), g.x() + 0.1 * g.width(), g.x() + g.width()) ||
         IsInRange(g.x(), q.x(), q.x() + 0.9 * q.width());
}

bool SameSize(const GlyphList::Glyph& q, const GlyphList::Glyph& g) {
  return std::fabs(q.height() - g.height()) <= 0.1 * std::max(q.height(), g.height());
}

bool ReachesPastMiddle(const GlyphList::Glyph& q, const GlyphList::Glyph& g) {
  return q.x() + q.width() >= g.x() + 0.5 * g.width();
}

// A letter of a script read from the right (Hebrew, Arabic and the scripts
// near them, and their presentation forms); not a mark or a digit, which
// the bidirectional rules read otherwise.
bool IsRightToLeftLetter(uint16_t c) {
  if ((c >= 0x0660 && c <= 0x0669) || (c >= 0x06F0 && c <= 0x06F9) || IsCombiningMark(c))
    return false;
  return (c >= 0x05D0 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFC);
}

// q and g are two letters of a line drawn from the right, side by side
// however much they overlap: both letters of such a script (or one of them a
// blank drawn between such letters) and of one size, each end of q a fifth
// of the narrower width or more off g's on the same side. Joined letters
// often overlap by half their width and more, which moves a letter's middle
// past its neighbour's edge; a second drawing for a heavier stroke lies at
// nearly the same place and keeps the character.
bool RightToLeftApart(const GlyphList::Glyph& q, const GlyphList::Glyph& g) {
  const double m = std::min(q.width(), g.width());
  const bool letters = IsRightToLeftLetter(q.code) ? IsRightToLeftLetter(g.code) || g.code == 0x20
                                                   : q.code == 0x20 && IsRightToLeftLetter(g.code);
  if (!(m > 0) || !letters || !SameSize(q, g))
    return false;
  const double left = g.x() - q.x(), right = g.x() + g.width() - (q.x() + q.width());
  const double shift = left > 0 ? std::min(left, right) : std::min(-left, -right);
  return shift >= (q.code == g.code ? 0.35 : 0.2) * m;
}

bool LiesLeftOfRightToLeft(const GlyphList::Glyph& q, const GlyphList::Glyph& g) {
  return q.x() < g.x() && RightToLeftApart(q, g);
}

// q is g drawn again, nearly at its place, as a heavier stroke is made.
bool IsSecondDrawing(const GlyphList::Glyph& q, const GlyphList::Glyph& g) {
  return q.code == g.code && IsRightToLeftLetter(q.code) && SameSize(q, g) && std::fabs(q.y() - g.y()) < 1 &&
         std::fabs(q.x() - g.x()) < 0.35 * std::min(q.width(), g.width());
}

// q overlaps g as a mark or a second drawing does, not as a neighbour.
bool CoversAsMark(const GlyphList::Glyph& q, const GlyphList::Glyph& g) {
  return Overlaps(q, g) && !RightToLeftApart(q, g);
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

// The glyphs after the line's reference, in list order, in blocks that know
// their largest x: finding where a glyph belongs skips whole blocks, so a
// line of a million glyphs in any order is sorted without a quadratic walk.
class LineSegment {
public:
  struct Pos {
    size_t block;
    size_t index;
  };

  // The first block keeps its room for the next line: a page's lines are
  // many and short.
  void Clear() {
    if (m_blocks.empty())
      return;
    m_blocks.resize(1);
    m_blocks.front().items.clear();
    m_blocks.front().maxX = -HUGE_VAL;
  }
  bool Empty() const { return m_blocks.empty() || m_blocks.front().items.empty(); }
  Iter Front() const { return m_blocks.front().items.front(); }
  Iter At(const Pos& p) const { return m_blocks[p.block].items[p.index]; }

  void PushBack(Iter it) {
    if (m_blocks.empty())
      m_blocks.emplace_back();
    Insert(Pos{m_blocks.size() - 1, m_blocks.back().items.size()}, it);
  }
  void PushFront(Iter it) {
    if (m_blocks.empty())
      m_blocks.emplace_back();
    Insert(Pos{0, 0}, it);
  }
  void InsertAfter(const Pos& p, Iter it) { Insert(Pos{p.block, p.index + 1}, it); }

  // The last glyph, from the first on, before the first glyph after the first
  // one whose x is greater than c; the last glyph when there is none.
  Pos LastNotAbove(double c) const {
    Pos last{0, 0};
    for (size_t b = 0; b < m_blocks.size(); ++b) {
      const Block& block = m_blocks[b];
      const size_t from = b == 0 ? 1 : 0;
      if (block.maxX > c) {
        for (size_t i = from; i < block.items.size(); ++i) {
          if (block.items[i]->x() > c)
            return last;
          last = Pos{b, i};
        }
      } else {
        last = Pos{b, block.items.size() - 1};
      }
    }
    return last;
  }

private:
  struct Block {
    std::vector<Iter> items;
    double maxX = -HUGE_VAL;
  };
  static const size_t kBlock = 512;

  void Insert(const Pos& p, Iter it) {
    Block& block = m_blocks[p.block];
    block.items.insert(block.items.begin() + static_cast<std::ptrdiff_t>(p.index), it);
    block.maxX = std::max(block.maxX, it->x());
    if (block.items.size() < 2 * kBlock)
      return;
    Block tail;
    tail.items.assign(block.items.begin() + kBlock, block.items.end());
    block.items.resize(kBlock);
    block.maxX = -HUGE_VAL;
    for (Iter g : block.items)
      block.maxX = std::max(block.maxX, g->x());
    for (Iter g : tail.items)
      tail.maxX = std::max(tail.maxX, g->x());
    m_blocks.insert(m_blocks.begin() + static_cast<std::ptrdiff_t>(p.block) + 1, std::move(tail));
  }

  std::vector<Block> m_blocks;
};


// The glyphs of the page in their current order as a randomised balanced
// tree keyed by position, each subtree knowing the extremes of its glyphs'
// vertical bands and x. Moving a run of glyphs, finding a glyph's place and
// finding the first glyph from a place on that meets a test all take about
// log n steps, so reordering a page drawn bottom to top is not quadratic.
// Node ids are the glyphs' positions when the tree was made.
class LineOrder {
public:
  struct Keys {
    double y, top, innerTop, innerBottom, x;
  };
  // Extremes over the glyphs of a subtree whose values are all numbers;
  // `nan` marks a subtree with a glyph that has a value that is not.
  struct Extremes {
    double maxY, maxTop, minTop, maxInnerTop, maxInnerBottom, maxX;
    bool nan;
  };

  explicit LineOrder(const std::vector<Iter>& glyphs) {
    const size_t n = glyphs.size();
    m_nodes.resize(n);
    uint64_t state = 0x9E3779B97F4A7C15ull;
    std::vector<int> stack;
    for (size_t i = 0; i < n; ++i) {
      Node& node = m_nodes[i];
      const GlyphList::Glyph& g = *glyphs[i];
      node.keys = Keys{g.y(), Top(g), InnerTop(g), InnerBottom(g), g.x()};
      node.ownNan = std::isnan(node.keys.y) || std::isnan(node.keys.top) || std::isnan(node.keys.innerTop) ||
                    std::isnan(node.keys.innerBottom) || std::isnan(node.keys.x);
      state ^= state << 13;
      state ^= state >> 7;
      state ^= state << 17;
      node.priority = state;
      int lastPopped = -1;
      while (!stack.empty() && m_nodes[stack.back()].priority < node.priority) {
        lastPopped = stack.back();
        stack.pop_back();
      }
      node.left = lastPopped;
      if (!stack.empty())
        m_nodes[stack.back()].right = static_cast<int>(i);
      stack.push_back(static_cast<int>(i));
    }
    m_root = stack.empty() ? -1 : stack.front();
    // Children before parents: a reversed pre-order.
    std::vector<int> preorder;
    preorder.reserve(n);
    if (m_root >= 0)
      stack.assign(1, m_root);
    else
      stack.clear();
    while (!stack.empty()) {
      const int t = stack.back();
      stack.pop_back();
      preorder.push_back(t);
      if (m_nodes[t].left >= 0)
        stack.push_back(m_nodes[t].left);
      if (m_nodes[t].right >= 0)
        stack.push_back(m_nodes[t].right);
    }
    for (auto it = preorder.rbegin(); it != preorder.rend(); ++it)
      Pull(*it);
    if (m_root >= 0)
      m_nodes[m_root].parent = -1;
  }

  int Size() const { return SizeOf(m_root); }
  const Keys& KeysOf(int node) const { return m_nodes[node].keys; }

  int IndexOf(int node) const {
    int index = SizeOf(m_nodes[node].left);
    for (int t = node, p = m_nodes[t].parent; p >= 0; t = p, p = m_nodes[p].parent)
      if (m_nodes[p].right == t)
        index += SizeOf(m_nodes[p].left) + 1;
    return index;
  }

  int NodeAt(int index) const {
    int t = m_root;
    for (;;) {
      const int leftSize = SizeOf(m_nodes[t].left);
      if (index < leftSize) {
        t = m_nodes[t].left;
      } else if (index == leftSize) {
        return t;
      } else {
        index -= leftSize + 1;
        t = m_nodes[t].right;
      }
    }
  }

  // Moves the glyphs at [from, to) to just before the glyph at `before`
  // (the end when `before` is the size); `before` lies outside the run.
  void Move(int from, int to, int before) {
    int a, b, c, d;
    if (before < from) {
      Split(m_root, from, a, c);
      Split(c, to - from, b, d);
      Split(a, before, a, c);
      // a | c=[before, from) | b=[from, to) | d
      m_root = Merge(Merge(a, b), Merge(c, d));
    } else {
      Split(m_root, before, a, d);
      Split(a, from, a, b);
      Split(b, to - from, b, c);
      // a | b=[from, to) | c=[to, before) | d
      m_root = Merge(Merge(a, c), Merge(b, d));
    }
    if (m_root >= 0)
      m_nodes[m_root].parent = -1;
  }

  // The first position in [from, to) whose glyph meets `test`, or -1.
  // `mayHold` must hold for the extremes of any group of glyphs one of
  // which meets `test`: groups it rules out are skipped whole.
  template <class Test, class MayHold>
  int FindFirst(int from, int to, const Test& test, const MayHold& mayHold) const {
    return Find(m_root, 0, from, to, test, mayHold);
  }

  // The largest y of the glyphs at [from, to) that is a number; -infinity for none.
  double MaxY(int from, int to) const { return MaxYOf(m_root, 0, from, to); }

  template <class F>
  void ForEachInOrder(const F& f) const {
    std::vector<int> stack;
    int t = m_root;
    while (t >= 0 || !stack.empty()) {
      while (t >= 0) {
        stack.push_back(t);
        t = m_nodes[t].left;
      }
      t = stack.back();
      stack.pop_back();
      f(t);
      t = m_nodes[t].right;
    }
  }

private:
  struct Node {
    int left = -1, right = -1, parent = -1, size = 1;
    uint64_t priority = 0;
    bool ownNan = false;
    Keys keys{};
    Extremes ext{};
  };

  int SizeOf(int t) const { return t < 0 ? 0 : m_nodes[t].size; }

  static void Raise(double& to, double v) {
    if (v > to)
      to = v;
  }
  static void Lower(double& to, double v) {
    if (v < to)
      to = v;
  }

  void Pull(int t) {
    Node& node = m_nodes[t];
    const Keys& k = node.keys;
    Extremes e{-HUGE_VAL, -HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL, -HUGE_VAL, node.ownNan};
    Raise(e.maxY, k.y);
    Raise(e.maxTop, k.top);
    Lower(e.minTop, k.top);
    Raise(e.maxInnerTop, k.innerTop);
    Raise(e.maxInnerBottom, k.innerBottom);
    Raise(e.maxX, k.x);
    node.size = 1;
    for (int c : {node.left, node.right}) {
      if (c < 0)
        continue;
      Node& child = m_nodes[c];
      child.parent = t;
      node.size += child.size;
      const Extremes& ce = child.ext;
      Raise(e.maxY, ce.maxY);
      Raise(e.maxTop, ce.maxTop);
      Lower(e.minTop, ce.minTop);
      Raise(e.maxInnerTop, ce.maxInnerTop);
      Raise(e.maxInnerBottom, ce.maxInnerBottom);
      Raise(e.maxX, ce.maxX);
      e.nan = e.nan || ce.nan;
    }
    node.ext = e;
  }

  // The first k glyphs of t into a, the rest into b.
  void Split(int t, int k, int& a, int& b) {
    if (t < 0) {
      a = b = -1;
      return;
    }
    Node& node = m_nodes[t];
    if (SizeOf(node.left) < k) {
      int rest;
      Split(node.right, k - SizeOf(node.left) - 1, rest, b);
      m_nodes[t].right = rest;
      a = t;
    } else {
      int rest;
      Split(node.left, k, a, rest);
      m_nodes[t].left = rest;
      b = t;
    }
    Pull(t);
    if (a >= 0)
      m_nodes[a].parent = -1;
    if (b >= 0)
      m_nodes[b].parent = -1;
  }

  int Merge(int a, int b) {
    if (a < 0)
      return b;
    if (b < 0)
      return a;
    if (m_nodes[a].priority > m_nodes[b].priority) {
      m_nodes[a].right = Merge(m_nodes[a].right, b);
      Pull(a);
      return a;
    }
    m_nodes[b].left = Merge(a, m_nodes[b].left);
    Pull(b);
    return b;
  }

  template <class Test, class MayHold>
  int Find(int t, int offset, int from, int to, const Test& test, const MayHold& mayHold) const {
    if (t < 0 || offset >= to || offset + m_nodes[t].size <= from || !mayHold(m_nodes[t].ext))
      return -1;
    const Node& node = m_nodes[t];
    const int found = Find(node.left, offset, from, to, test, mayHold);
    if (found >= 0)
      return found;
    const int self = offset + SizeOf(node.left);
    if (self >= to)
      return -1;
    if (self >= from && test(node.keys))
      return self;
    return Find(node.right, self + 1, from, to, test, mayHold);
  }

  double MaxYOf(int t, int offset, int from, int to) const {
    if (t < 0 || offset >= to || offset + m_nodes[t].size <= from)
      return -HUGE_VAL;
    const Node& node = m_nodes[t];
    if (from <= offset && offset + node.size <= to)
      return node.ext.maxY;
    double best = MaxYOf(node.left, offset, from, to);
    const int self = offset + SizeOf(node.left);
    if (self >= from && self < to)
      Raise(best, node.keys.y);
    Raise(best, MaxYOf(node.right, self + 1, from, to));
    return best;
  }

  std::vector<Node> m_nodes;
  int m_root = -1;
};

} // namespace GlyphListDetail

GlyphList::GlyphList() {}

GlyphList::~GlyphList() {}

void GlyphList::AddGlyph(uint16_t code, const Box& box, const int& rotation, const Outline& outline, int paintOrder,
                         int32_t color, const std::shared_ptr<Font>& font, bool throughPictures) {
  // Filled where it stays: no second copy of the glyph and its font.
  Glyph& g = m_glyphs.emplace_back();
  g.code = code;
  std::copy(std::begin(box), std::end(box), g.box);
  g.rotation = rotation;
  std::copy(std::begin(outline), std::end(outline), g.outline);
  g.paintOrder = paintOrder;
  g.color = color;
  g.font = font;
  g.throughPictures = throughPictures;
}

void GlyphList::Normalize() {
  SortLineGlyphs();
  SortLines();
}

void GlyphList::SortLineGlyphs() {
  namespace D = GlyphListDetail;
  const D::Iter end = m_glyphs.end(), first = m_glyphs.begin();
  D::Iter r = end, s = end;
  // The glyphs between the reference and the glyph at hand, kept beside the list.
  D::LineSegment segment;
  // The glyph before went in front of the line (and is the reference now).
  bool frontBefore = false;
  for (D::Iter it = first; it != end;) {
    const D::Iter following = std::next(it);
    Glyph& q = *it;
    const bool afterFront = frontBefore;
    frontBefore = false;
    if (D::ReducedRotation(q.rotation) == 180) {
      if (r != end)
        segment.PushBack(it);
      it = following;
      continue;
    }
    // Where the glyph stands in its line: its middle, but a letter of a
    // script read from the right a tenth of its width in from its left edge,
    // since its neighbours may overlap it by half and more.
    const double c = D::IsRightToLeftLetter(q.code) ? q.x() + 0.1 * q.width() : D::Centre(q);
    if (r == end) {
      // The page's first glyph starts its line like any other: a line drawn
      // from the right (right-to-left script glyph by glyph) has its first
      // glyph rightmost, and every later one must be able to go before it.
      r = it;
      segment.Clear();
      s = it;
    } else if (std::fabs(r->y() - q.y()) > 1) {
      r = it;
      segment.Clear();
      s = it;
    } else if (afterFront && it != r && D::IsSecondDrawing(q, *r)) {
      // A letter drawn again over itself for a heavier stroke, right after
      // it went in front: it follows it there.
      m_glyphs.splice(std::next(r), m_glyphs, it);
      segment.PushFront(it);
    } else if (it != r && s != end && std::fabs(r->y() - q.y()) < 1 &&
               (s->x() > c || D::LiesLeftOfRightToLeft(q, *s))) {
      D::Iter a, b;
      D::LineSegment::Pos at{0, 0};
      bool walked = false;
      if (!segment.Empty() && c >= segment.Front()->x()) {
        // q goes after the last glyph of the line so far that lies left of where it stands.
        at = segment.LastNotAbove(c);
        a = segment.At(at);
        walked = true;
      } else {
        a = r;
      }
      b = std::next(a);
      // A glyph of the reference's size whose middle lies left of the
      // reference goes in front of it, also right after it and touching it
      // (a line drawn from the right, glyph by glyph, whose glyphs overlap a
      // little), unless it covers the reference's middle. Any other glyph
      // right after the reference stays there, and so does a smaller or
      // larger one (an index or a mark of another line). Letters of a
      // script read from the right that lie apart go by their places
      // however much they overlap.
      const bool leftOfReference = a == r && D::LiesLeftOfRightToLeft(q, *r);
      const bool front = a == r && (r->x() > c || leftOfReference) && D::SameSize(q, *r);
      const bool overlap = front ? D::ReachesPastMiddle(q, *r) && !leftOfReference
                                 : D::CoversAsMark(q, *a) || b == it || D::CoversAsMark(q, *b);
      if (!overlap) {
        if (a == r && (r->x() > c || leftOfReference)) {
          m_glyphs.splice(r, m_glyphs, it);
          segment.PushFront(r);
          r = it;
          frontBefore = true;
        } else {
          m_glyphs.splice(b, m_glyphs, it);
          if (walked)
            segment.InsertAfter(at, it);
          else
            segment.PushFront(it);
        }
      } else {
        s = it;
        segment.PushBack(it);
      }
    } else {
      s = it;
      if (r != end)
        segment.PushBack(it);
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
  int lastIndex = 0;
  for (D::Iter n = std::next(f);
       n != end && n->y() < f->y() + 0.2 * f->height() && D::Top(*n) > f->y() - 1.2 * f->height(); ++n) {
    last = n;
    ++lastIndex;
  }
  if (std::next(last) == end)
    return;
  // The first line never moves and nothing goes in front of it.
  const int g0Index = lastIndex + 1;
  double lowest = 0, lowestInnerTop = 0;
  size_t steps = 0;
  int q = g0Index;
  // Most pages come in reading order: the walk passes every glyph without
  // moving one. It goes along the list as it stands up to the first glyph
  // where either move could happen, and the tree is built only from there
  // (until then the order is the drawn one, so a glyph's position is its
  // node id). A glyph's lowest-line update is done again there, to no effect.
  for (D::Iter it = std::next(last);; ++it, ++q, ++steps) {
    const Glyph& g = *it;
    const double innerTop = D::InnerTop(g);
    if (g.y() > lowest) {
      lowest = g.y();
      lowestInnerTop = innerTop;
    }
    const D::Iter next = std::next(it);
    if (next != end && D::InnerBottom(*next) < innerTop)
      break;
    if (D::InnerBottom(g) < lowestInnerTop && q != g0Index)
      break;
    if (next == end)
      return;
  }
  std::vector<D::Iter> glyphs;
  glyphs.reserve(m_glyphs.size());
  for (D::Iter it = f; it != end; ++it)
    glyphs.push_back(it);
  D::LineOrder order(glyphs);
  typedef D::LineOrder::Keys Keys;
  typedef D::LineOrder::Extremes Extremes;
  const int total = order.Size();
  // Some drawing orders (several glyphs sharing a place and a line) make the
  // walk move the same glyphs back and forth for ever; a page in reading
  // order needs a few steps a glyph, so after 16 the walk stops where it is.
  const size_t maxSteps = 16 * static_cast<size_t>(total) + 64;
  while (q >= 0 && ++steps <= maxSteps) {
    const int qIndex = order.IndexOf(q);
    const int n = qIndex + 1 < total ? order.NodeAt(qIndex + 1) : -1;
    const Keys kq = order.KeysOf(q);
    if (kq.y > lowest) {
      lowest = kq.y;
      lowestInnerTop = kq.innerTop;
    }
    // A line drawn too late: the glyphs after q lie above q's line.
    if (n >= 0 && order.KeysOf(n).innerBottom < kq.innerTop) {
      const double limit = kq.innerTop;
      int m = order.FindFirst(
          qIndex + 1, total, [limit](const Keys& k) { return !(k.innerBottom < limit); },
          [limit](const Extremes& e) { return e.nan || !(e.maxInnerBottom < limit); });
      if (m < 0)
        m = total;
      const double runBottom = std::max(0.0, order.MaxY(qIndex + 1, m));
      if (!(m < total && order.KeysOf(order.NodeAt(m)).top <= runBottom)) {
        int start = qIndex;
        while (start - 1 != lastIndex) {
          const Keys& g = order.KeysOf(order.NodeAt(start - 1));
          if (!(g.innerTop < kq.innerBottom && kq.innerTop < g.innerBottom))
            break;
          --start;
        }
        order.Move(start, qIndex + 1, m);
        q = n;
        continue;
      }
    }
    // A stray character above the lowest line seen.
    if (kq.innerBottom < lowestInnerTop && qIndex != g0Index) {
      const Keys& k0 = order.KeysOf(order.NodeAt(g0Index));
      int p = g0Index;
      bool found = true;
      if (!(kq.innerBottom <= k0.innerTop) && !(kq.innerTop <= k0.innerTop && kq.x <= k0.x)) {
        p = order.FindFirst(
            g0Index + 1, qIndex,
            [&kq](const Keys& k) {
              return (kq.innerTop <= k.innerTop && kq.x <= k.x) || k.innerTop >= kq.innerBottom;
            },
            [&kq](const Extremes& e) {
              return e.nan || (e.maxInnerTop >= kq.innerTop && e.maxX >= kq.x) || e.maxInnerTop >= kq.innerBottom;
            });
        found = p >= 0;
      }
      const bool afterG0 = found && p != g0Index;
      const double prevInnerBottom = afterG0 ? order.KeysOf(order.NodeAt(p - 1)).innerBottom : 0;
      if (afterG0 && kq.innerTop <= prevInnerBottom)
        found = false;
      if (found) {
        const Keys kp = order.KeysOf(order.NodeAt(p));
        if (kq.innerBottom <= kp.innerTop || (kq.innerTop <= kp.innerTop && kq.x <= kp.x)) {
          const double qy = kq.y, qHeight = glyphs[q]->height();
          int blockEnd = order.FindFirst(
              qIndex + 1, total, [qy](const Keys& k) { return !(k.top < qy); },
              [qy](const Extremes& e) { return e.nan || !(e.maxTop < qy); });
          if (blockEnd < 0)
            blockEnd = total;
          const bool abandon =
              order.FindFirst(
                  qIndex + 1, blockEnd,
                  [&](const Keys& g) {
                    return (kp.innerTop < g.innerBottom && (kp.innerTop < g.innerTop || kp.x < g.x)) ||
                           (afterG0 && g.top + 0.13 * qHeight < prevInnerBottom);
                  },
                  [&](const Extremes& e) {
                    return e.nan ||
                           (kp.innerTop < e.maxInnerBottom && (kp.innerTop < e.maxInnerTop || kp.x < e.maxX)) ||
                           (afterG0 && e.minTop + 0.13 * qHeight < prevInnerBottom);
                  }) >= 0;
          if (!abandon) {
            order.Move(qIndex, blockEnd, p);
            // The glyphs in front of the block's old place moved by its length: blockEnd keeps its position.
            q = blockEnd < total ? order.NodeAt(blockEnd) : -1;
            continue;
          }
        }
      }
    }
    q = n;
  }
  order.ForEachInOrder([&](int node) { m_glyphs.splice(end, m_glyphs, glyphs[node]); });
}

void GlyphList::MarkGlyphGaps(const Options& options, const Rect& pageRect, bool flag) {
  namespace D = GlyphListDetail;
  const auto toInt = GlyphListDetail::ToInt;
  m_grid = std::make_unique<GlyphGapGrid>(toInt(pageRect[2] - pageRect[0]), toInt(pageRect[3] - pageRect[1]));
  const bool wide = options.GetNumOfSpacesForGlyphGap() >= 2;
  // The glyphs of a run share their font: its name is searched once a run.
  const Font* namedFont = nullptr;
  bool namedMonospace = false;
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
      if (g.font && g.font.get() != namedFont) {
        namedFont = g.font.get();
        namedMonospace = g.font->name.find(L"Monospace") != std::wstring::npos ||
                         g.font->name.find(L"Courier") != std::wstring::npos;
      }
      const bool monospace = g.font && namedMonospace;
      if (isSpace && !monospace && next->code != 0x20)
        isSpace = false;
    }
    m_grid->MarkGlyph(isSpace, toInt(g.x()), toInt(g.y()), toInt(g.width() + addition), 2);
  }
  const int rows =
      static_cast<int>(std::min<uint32_t>(options.GetNumOfRowsForGlyphGap(), GlyphListDetail::kMaxGapRows));
  m_grid->DetectGaps(flag ? rows / 3 : rows, flag);
}

std::vector<GlyphList::Feed> GlyphList::MakeFeed() const {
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
  std::vector<Feed> feed(n);
  size_t index = 0;
  for (auto it = m_glyphs.begin(); it != m_glyphs.end(); ++it, ++index) {
    const Glyph& g = *it;
    const auto next = std::next(it);
    Feed& f = feed[index];
    f.nextCode = next == m_glyphs.end() ? 0 : next->code;
    // After the next one: the first non-blank from index + 2 on.
    f.afterNextCode = index + 2 <= n ? firstNonBlank[index + 2] : 0;
    f.gapBefore = m_grid ? m_grid->IsGapLeftOf(GlyphListDetail::ToInt(g.x()), GlyphListDetail::ToInt(g.y())) : false;
  }
  return feed;
}

void GlyphList::EmitToTokenizer(Tokenizer& tokenizer) {
  const std::vector<Feed> feed = MakeFeed();
  size_t index = 0;
  for (auto it = m_glyphs.begin(); it != m_glyphs.end(); ++it, ++index) {
    const Glyph& g = *it;
    const Feed& f = feed[index];
    tokenizer.glyphThroughPictures = g.throughPictures;
    tokenizer.AddChar(g.code, g.box, g.rotation, g.outline, g.paintOrder, g.color, g.font, false, f.gapBefore, false,
                      -1, f.nextCode, f.afterNextCode);
  }
  tokenizer.glyphThroughPictures = false;
}

} // namespace WRT
} // namespace Brevanteclor

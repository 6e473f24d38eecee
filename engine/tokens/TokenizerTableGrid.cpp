// Ruled tables: among the page's ruling lines, a top rule and a bottom rule
// joined by a left and a right frame line, with text inside, make a
// candidate table; decorations and stray segments are cleaned away and the
// rows and columns the remaining rules state are recorded as a grid.
#include "engine/tokens/Tokenizer.h"

#include "engine/Raise.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numeric>
#include <set>

namespace Brevanteclor {
namespace WRT {

namespace TableGridBuildDetail {

// Work limits: the restarts of the cleaning steps are quadratic in the
// lines of a candidate, so hostile pages are refused rather than walked.
constexpr size_t kMaxLines = 200000;
constexpr size_t kMaxGrids = 10000;
// The allowance covers one whole BuildTableGrid call and is counted in lines looked at, not in
// time, so the same page passes or fails alike on each machine.
constexpr int64_t kWorkBudget = 200000000;

// NaN becomes 0 and large values are clamped to 2e9 before the cast, which would otherwise be
// undefined. The limit lies below the largest int, so callers can still add small offsets such as
// 4 without overflow. The cast cuts toward zero: 103.8 gives 103.
int ToInt(double v) {
  if (!(v == v))
    return 0;
  return static_cast<int>(std::max(-2e9, std::min(2e9, v)));
}

int Round(double v) { return ToInt(v + 0.5); }

// The ends of a line may be stored in either order, so the code below takes them through Lo and Hi
// wherever the order matters.
double Lo(const GraphicLine& l) { return std::min(l.from, l.to); }
double Hi(const GraphicLine& l) { return std::max(l.from, l.to); }
double Len(const GraphicLine& l) { return Hi(l) - Lo(l); }

double LenTol(double length) { return length < 7 ? 1.5 : length < 20 ? 2.25 : 3; }
// The first and second half tolerances of a horizontal line in hand.
double Half1(double length) { return length < 7 ? 1 : length < 20 ? 1.5 : 2; }
double Half2(double length) { return length < 7 ? 0.5 : length < 20 ? 0.75 : 1; }
// How far a taken-in vertical line widens a decoration's box.
double Widen(double length) { return length < 7 ? 1 : length < 20 ? 1.5 : 2; }

// One instance is passed by reference to the builder, so the cost adds up over all candidates of a
// call instead of starting afresh with each.
class Budget {
public:
  void Spend(size_t n) {
    // The extra 1 charges for the call itself, so a loop that keeps restarting over empty ranges
    // still uses up the allowance.
    m_left -= static_cast<int64_t>(n) + 1;
    if (m_left < 0)
      WRT_THROW(notEnoughResources, static_cast<long long>(kWorkBudget));
  }

private:
  int64_t m_left = kWorkBudget;
};

// A line of a candidate. Vertical lines added for horizontal line id carry
// the tag -(id + 1); drawn lines 0.
struct Seg {
  // This is a copy of the line, so moving its ends in Snap leaves the page's own line as it was.
  GraphicLine l;
  int tag = 0;
  // Numbers the horizontal lines of one candidate and stays valid when erasing shifts their
  // indices. Vertical lines get 0 here and are told apart by their tag.
  int id = 0;
};

// The validating text by integer vertical middle.
class TextIndex {
public:
  // Tokens that are unselected or not text are stored too: TextFits passes over them, but
  // AddLeftLine lets any stored item block a new line.
  struct Item {
    int midY, midX;
    float left, right;
    bool selectedText;
  };
  explicit TextIndex(const Token* first) {
    for (const Token* t = first; t; t = t->next) {
      if (t->empty)
        continue;
      m_items.push_back({ToInt((static_cast<double>(t->top) + t->bottom) / 2),
                         ToInt((static_cast<double>(t->left) + t->right) / 2), t->left, t->right,
                         t->kind == Token::Text && t->selected});
    }
    // Any finds its starting point by binary search, which depends on this order.
    std::stable_sort(m_items.begin(), m_items.end(), [](const Item& a, const Item& b) { return a.midY < b.midY; });
  }
  // Items with lo <= midY <= hi.
  template <class F> bool Any(double lo, double hi, F f) const {
    // Jumps to the first item at or below lo, then walks down until an item lies past hi or f
    // accepts one, so the cost follows the band and not the page.
    auto it = std::lower_bound(m_items.begin(), m_items.end(), lo,
                               [](const Item& a, double v) { return static_cast<double>(a.midY) < v; });
    for (; it != m_items.end() && it->midY <= hi; ++it)
      if (f(*it))
        return true;
    return false;
  }

private:
  std::vector<Item> m_items;
};

// Run works on H and V in place, and every step keeps the first and last entry of both as the
// frame. Loops and erasures therefore cover index 1 to size - 2, and both lists must hold at least
// two lines on entry. The references passed in must outlive the builder.
class CandidateBuilder {
public:
  CandidateBuilder(bool merge, bool useFilledRects, const TextIndex& text, Budget& budget,
                   std::vector<FilledRect>& rects)
      : m_merge(merge), m_useFilledRects(useFilledRects), m_text(text), m_budget(budget), m_rects(rects) {}

  // Cleans H (T first, B last) and V (left frame first, right frame last)
  // and records them; true with grid filled when a grid is recorded.
  bool Run(std::vector<Seg>& H, std::vector<Seg>& V, TableGrid& grid) {
    // With nothing between the top and bottom rule and no vertical line besides the frames, there
    // are no rows or columns to state.
    if (Dropped(H, V))
      return false;
    if (m_merge && !RemoveDecorations(H, V))
      return false;
    if (!TextFits(H, V))
      return false;
    // The order matters: Snap settles the ends of the rules and may add or remove vertical lines,
    // CheckVerticals then tests vertical ends against the rules that are left, and duplicates go
    // last.
    Snap(H, V);
    CheckVerticals(H, V);
    RemoveDuplicates(H, V);
    // One axis needs at least four lines. A frame with one inner line each way has three and three
    // and is not recorded, while four rules between two frame lines are.
    if (!(H.size() > 3 || V.size() > 3))
      return false;
    Record(H, V, grid);
    return true;
  }

private:
  static bool Dropped(const std::vector<Seg>& H, const std::vector<Seg>& V) { return H.size() <= 2 && V.size() < 3; }

  // True when an end of the rule lies at a vertical line that runs on past the rule both ways. A
  // side of a small box stops at the box's top rule, so it does not count, and the box stays open
  // to removal as a decoration.
  bool Touches(const Seg& h, const std::vector<Seg>& V) const {
    const double cap = 3 * Half1(Len(h.l));
    m_budget.Spend(V.size());
    for (const Seg& v : V) {
      double t = LenTol(Len(v.l));
      if (t > cap)
        t = cap;
      for (double end : {Lo(h.l), Hi(h.l)})
        if (std::fabs(end - v.l.pos) <= t && Lo(v.l) + t < h.l.pos && h.l.pos < Hi(v.l) - t)
          return true;
    }
    return false;
  }

  // False when the candidate is dropped.
  bool RemoveDecorations(std::vector<Seg>& H, std::vector<Seg>& V) {
    // Copies of the frame lines, because references into the vectors would not survive the
    // erasures below.
    const GraphicLine T = H.front().l, B = H.back().l, left = V.front().l, right = V.back().l;
    bool again = true;
    while (again) {
      again = false;
      if (Dropped(H, V))
        return false;
      // The scan stops after a removal and starts again, because the indices have shifted and a
      // rule that touched a removed vertical line may now touch none. Each removal takes at least
      // rule i itself, so the restarts come to an end.
      for (size_t i = 1; i + 1 < H.size() && !again; ++i) {
        const Seg h = H[i];
        if (Touches(h, V))
          continue;
        const double r = Half1(Len(h.l)), r2 = Half2(Len(h.l));
        // The box starts as the rule widened by r on all sides. A rule from 100 to 110 at y 50 has
        // r 1.5 and gives x 98.5 to 111.5 and y 48.5 to 51.5.
        double x0 = Lo(h.l) - r, x1 = Hi(h.l) + r, y0 = h.l.pos - r, y1 = h.l.pos + r;
        std::vector<char> vIn(V.size(), 0), hIn(H.size(), 0);
        hIn[i] = 1;
        // Lines taken in enlarge the box, and the larger box may reach more lines, so both lists
        // are scanned until a pass adds nothing. The marks let each line in once, which bounds the
        // passes.
        for (bool grew = true; grew;) {
          grew = false;
          m_budget.Spend(V.size() + H.size());
          for (size_t k = 0; k < V.size(); ++k) {
            const GraphicLine& v = V[k].l;
            if (vIn[k] || v.pos < x0 || v.pos > x1)
              continue;
            // A vertical line joins when it crosses the box's upper or lower edge. In the example
            // above, one at x 100 from 50 to 60 crosses 51.5 and moves the lower edge to 61.5.
            if ((Lo(v) <= y0 && y0 <= Hi(v)) || (Lo(v) <= y1 && y1 <= Hi(v))) {
              vIn[k] = 1;
              const double e = Widen(Len(v));
              y0 = std::min(y0, Lo(v) - e);
              y1 = std::max(y1, Hi(v) + e);
              grew = true;
            }
          }
          for (size_t j = 0; j < H.size(); ++j) {
            const GraphicLine& g = H[j].l;
            if (hIn[j] || g.pos < y0 - r || g.pos > y1 + r)
              continue;
            // A horizontal line joins when it crosses the left or right edge. One that lies wholly
            // within the box need not widen it and is caught by the midpoint test of the removal
            // below.
            if ((Lo(g) <= x0 && x0 <= Hi(g)) || (Lo(g) <= x1 && x1 <= Hi(g))) {
              hIn[j] = 1;
              x0 = std::min(x0, Lo(g) - r);
              x1 = std::max(x1, Hi(g) + r);
              grew = true;
            }
          }
        }
        // A box that comes closer than this to any frame line, or passes it, is taken as part of
        // the table and its rule is kept. A rule 10 long needs a distance of 2.25.
        const double near = 3 * r2;
        if (y0 - T.pos < near || B.pos - y1 < near || x0 - left.pos < near || right.pos - x1 < near)
          continue;
        // Goes from the back so that an erasure does not shift the entries still to be visited.
        // The rule that started the box has its midpoint inside it and goes as well.
        for (size_t j = H.size() - 2; j >= 1; --j) {
          const double mx = (H[j].l.from + H[j].l.to) / 2;
          if (mx >= x0 && mx <= x1 && H[j].l.pos >= y0 && H[j].l.pos <= y1)
            H.erase(H.begin() + static_cast<std::ptrdiff_t>(j));
        }
        for (size_t k = V.size() - 2; k >= 1; --k) {
          const double my = (V[k].l.from + V[k].l.to) / 2;
          if (my >= y0 && my <= y1 && V[k].l.pos >= x0 && V[k].l.pos <= x1)
            V.erase(V.begin() + static_cast<std::ptrdiff_t>(k));
        }
        // Filled rectangles at least 1 inside the box on every side are marked in the caller's
        // list, so the mark outlasts this candidate.
        if (m_useFilledRects)
          for (FilledRect& f : m_rects) {
            const double fx1 = static_cast<double>(f.rect.x) + f.rect.width, fy1 = static_cast<double>(f.rect.y) + f.rect.height;
            if (f.rect.x >= x0 + 1 && f.rect.y >= y0 + 1 && fx1 <= x1 - 1 && fy1 <= y1 - 1)
              f.state = -2;
          }
        again = true;
      }
    }
    return !Dropped(H, V);
  }

  // Text on the table's rows stays within the frame, and some text is inside.
  bool TextFits(const std::vector<Seg>& H, const std::vector<Seg>& V) const {
    const GraphicLine T = H.front().l, B = H.back().l, left = V.front().l, right = V.back().l;
    // The band is the height of the left frame line, and text lying wholly beside the table counts
    // too. With a left frame at 50 and a top rule ending at 300, a token starting at 46 or ending
    // at 304 rejects the candidate.
    const bool sticksOut = m_text.Any(Lo(left), Hi(left), [&](const TextIndex::Item& it) {
      return it.selectedText && (it.left < left.pos - 3 || it.right > Hi(T) + 3);
    });
    if (sticksOut)
      return false;
    // One selected text token whose middle lies strictly inside all four frame lines is enough.
    return m_text.Any(T.pos, B.pos, [&](const TextIndex::Item& it) {
      return it.selectedText && T.pos < it.midY && it.midY < B.pos && left.pos < it.midX && it.midX < right.pos;
    });
  }

  // True when the line passes y with 3 to spare on both sides. For a line starting at 100, y 103
  // passes if the line was added and fails if it was drawn. AddLeftLine accepts neighbour rules
  // exactly 3 away, so the added line must match its rule at that distance.
  static bool Spans(const Seg& v, double y) {
    // A line added for a rule reaches exactly the rules around it.
    if (v.tag < 0)
      return Lo(v.l) + 3 <= y && y <= Hi(v.l) - 3;
    return Lo(v.l) + 3 < y && y < Hi(v.l) - 3;
  }

  bool EndMatched(double x, double y, const std::vector<Seg>& V) const {
    m_budget.Spend(V.size());
    for (const Seg& v : V)
      if (std::fabs(x - v.l.pos) <= 3 && Spans(v, y))
        return true;
    return false;
  }

  // Merge mode: an end at a vertical line that stops at the rule moves to a
  // line that crosses the rule, or to the facing end of the rule's other
  // piece there.
  bool SnapEnd(double x, double y, bool leftEnd, const std::vector<Seg>& H, const std::vector<Seg>& V,
               double& to) const {
    m_budget.Spend(V.size() + H.size());
    for (size_t k = 0; k < V.size(); ++k) {
      const GraphicLine& v = V[k].l;
      // Looks for a vertical line at this end of the rule that itself has an end there, which is
      // where a merged cell interrupts a column line.
      if (std::fabs(x - v.pos) > 3 || (std::fabs(Lo(v) - y) > 3 && std::fabs(Hi(v) - y) > 3))
        continue;
      // The search goes outward by index, so it relies on V being in x order. If the line at x 100
      // stops at the rule and the next one to the left that crosses it is at 60, the left end
      // moves to 60.
      if (leftEnd) {
        for (size_t w = k; w-- > 0;)
          if (Spans(V[w], y)) {
            to = V[w].l.pos;
            return true;
          }
      } else {
        for (size_t w = k + 1; w < V.size(); ++w)
          if (Spans(V[w], y)) {
            to = V[w].l.pos;
            return true;
          }
      }
      for (const Seg& g : H) {
        if (std::fabs(g.l.pos - y) > 3)
          continue;
        const double facing = leftEnd ? Hi(g.l) : Lo(g.l);
        // An end that already lies at the facing end is not reported, so a match through this
        // branch means the end has a new position.
        if (std::fabs(facing - v.pos) <= 3 && facing != x) {
          to = facing;
          return true;
        }
      }
    }
    return false;
  }

  void RemoveHorizontal(std::vector<Seg>& H, std::vector<Seg>& V, size_t i) const {
    // Worked out before the erasure, after which index i is a different rule.
    const int tag = -(H[i].id + 1);
    H.erase(H.begin() + static_cast<std::ptrdiff_t>(i));
    // Vertical lines added for the rule have no other reason to exist and go with it.
    V.erase(std::remove_if(V.begin() + 1, V.end() - 1, [&](const Seg& v) { return v.tag == tag; }), V.end() - 1);
  }

  // Lines matched earlier stay matched while column lines are only added,
  // so the walk goes back to the start only when added lines were removed.
  void Snap(std::vector<Seg>& H, std::vector<Seg>& V) const {
    // Ids of rules that have been given a left line. A rule gets one at most, so the branch that
    // adds lines cannot repeat for the same rule.
    std::set<int> added;
    size_t i = 1;
    while (i + 1 < H.size()) {
      // The reference stays valid through SnapEnd and AddLeftLine, which leave H alone, and is not
      // used once RemoveHorizontal has erased from H.
      Seg& h = H[i];
      const double y = h.l.pos;
      double lx = Lo(h.l), rx = Hi(h.l);
      bool lm = EndMatched(lx, y, V), rm = EndMatched(rx, y, V);
      bool moved = false;
      double to = 0;
      if (m_merge && !lm && SnapEnd(lx, y, true, H, V, to)) {
        lm = true;
        moved = to != lx;
        lx = to;
      }
      if (m_merge && !rm && SnapEnd(rx, y, false, H, V, to)) {
        rm = true;
        moved = moved || to != rx;
        rx = to;
      }
      // Ends that would meet or cross are not written back. Otherwise the same rule is tested
      // again from its new ends before the walk moves on.
      if (moved && lx < rx) {
        h.l.from = lx;
        h.l.to = rx;
        continue;
      }
      if (lm && rm) {
        ++i;
        continue;
      }
      // A rule held at its right end alone may start at a column edge that was not drawn, so a
      // line is tried there before the rule is given up.
      if (m_merge && !lm && rm && !added.count(h.id) && AddLeftLine(H, V, i)) {
        added.insert(h.id);
        continue;
      }
      const size_t before = V.size();
      // The erasure brings the next rule to index i, so i stays as it is unless added vertical
      // lines went too.
      RemoveHorizontal(H, V, i);
      if (V.size() != before)
        i = 1;
    }
  }

  // A vertical line at the rule's unmatched left end, between the nearest
  // rules above and below that cross that x; false when there is none or
  // text or another line stands in its way.
  bool AddLeftLine(const std::vector<Seg>& H, std::vector<Seg>& V, size_t i) const {
    const Seg& h = H[i];
    const double x = Lo(h.l), y = h.l.pos;
    const Seg* above = nullptr;
    const Seg* below = nullptr;
    m_budget.Spend(H.size() + V.size());
    for (size_t j = 0; j < H.size(); ++j) {
      const GraphicLine& g = H[j].l;
      // A neighbour must run past x by more than 3 on both sides, so that the new line ends on a
      // rule and not at a corner. The top and bottom rule may serve as neighbours. With rules at
      // 100 and 180 from 50 to 300 and this rule at 140 starting at x 120, the new line stands at
      // 120 from 100 to 180.
      if (j == i || !(Lo(g) + 3 < x && x < Hi(g) - 3))
        continue;
      if (g.pos <= y - 3 && (!above || g.pos > above->l.pos))
        above = &H[j];
      if (g.pos >= y + 3 && (!below || g.pos < below->l.pos))
        below = &H[j];
    }
    if (!above || !below)
      return false;
    const double a = above->l.pos, b = below->l.pos;
    // Text blocks the line when it reaches more than 1 past x on both sides. At x 120 a token from
    // 110 to 130 blocks it, and one from 121 to 150 does not.
    if (m_text.Any(a, b, [&](const TextIndex::Item& it) { return it.left + 1 < x && x < it.right - 1; }))
      return false;
    for (size_t k = 1; k + 1 < V.size(); ++k) {
      const GraphicLine& v = V[k].l;
      if (std::fabs(v.pos - x) > 4)
        continue;
      // An inner line close to x blocks the new one if it ends between the two rules or crosses
      // the upper one. A line reaching exactly from a to b does not.
      if ((Lo(v) > a && Lo(v) < b) || (Hi(v) > a && Hi(v) < b) || (Lo(v) < a && a < Hi(v)))
        return false;
    }
    Seg line;
    line.l.from = a;
    line.l.to = b;
    line.l.pos = x;
    line.tag = -(h.id + 1);
    // The new line goes in by x, and among lines at the same x by where they start, with the place
    // before the right frame as the fallback. SnapEnd's outward search by index needs this order.
    size_t at = V.size() - 1;
    for (size_t k = 1; k + 1 < V.size(); ++k)
      if (V[k].l.pos > x + 3 || (std::fabs(V[k].l.pos - x) <= 3 && Lo(V[k].l) > a + 3)) {
        at = k;
        break;
      }
    V.insert(V.begin() + static_cast<std::ptrdiff_t>(at), line);
    return true;
  }

  // An end is attached when a rule at that height runs past x by more than 3 on both sides. Merge
  // mode also accepts a rule that ends at x, since column lines may stop at the corner of a merged
  // cell, but there the heights must agree within 1.5.
  bool EndAttached(double x, double end, double within, const std::vector<Seg>& H) const {
    for (const Seg& h : H) {
      const GraphicLine& g = h.l;
      if (std::fabs(end - g.pos) <= within && Lo(g) + 3 < x && x < Hi(g) - 3)
        return true;
      if (m_merge && std::fabs(end - g.pos) <= 1.5 && (std::fabs(x - Lo(g)) <= 3 || std::fabs(x - Hi(g)) <= 3))
        return true;
    }
    return false;
  }

  // A removal changes nothing for the other lines unless it takes a rule
  // with it; only then does the walk start again.
  void CheckVerticals(std::vector<Seg>& H, std::vector<Seg>& V) const {
    size_t k = 1;
    while (k + 1 < V.size()) {
      // A copy, because the tag is still needed after the line is erased.
      const Seg v = V[k];
      m_budget.Spend(2 * H.size());
      if (EndAttached(v.l.pos, Lo(v.l), 3, H) && EndAttached(v.l.pos, Hi(v.l), 3.1, H)) {
        ++k;
        continue;
      }
      V.erase(V.begin() + static_cast<std::ptrdiff_t>(k));
      // The rule was kept on the strength of this added line, so it goes too. Tag -4 leads back to
      // id 3.
      if (v.tag < 0) {
        const int owner = -v.tag - 1;
        for (size_t j = 1; j + 1 < H.size(); ++j)
          if (H[j].id == owner) {
            RemoveHorizontal(H, V, j);
            break;
          }
        V.erase(std::remove_if(V.begin() + 1, V.end() - 1, [&](const Seg& s) { return s.tag == v.tag; }), V.end() - 1);
        // The rule just removed may have held the ends of lines already passed, so all are checked
        // again.
        k = 1;
      }
    }
  }

  // Removing a line makes no new pair, so the search goes on from where it
  // stands; inner rules are in y order, so the search along them ends early.
  void RemoveDuplicates(std::vector<Seg>& H, std::vector<Seg>& V) const {
    for (size_t i = 1; i + 1 < H.size();) {
      bool removed = false;
      for (size_t j = i + 1; j + 1 < H.size(); ++j) {
        m_budget.Spend(1);
        const GraphicLine &a = H[i].l, &b = H[j].l;
        // The cut-off lies above the 5 tested next, so rounding does not end the search before a
        // pair that counts.
        if (Round(b.pos) - Round(a.pos) > 6)
          break;
        const double dy = std::fabs(a.pos - b.pos);
        if (dy >= 5)
          continue;
        // Pieces of one rule drawn side by side are not duplicates: 50 to 99 and 101 to 200 at the
        // same y overlap by -2 and both stay. From a distance of 2 up to 5, one of the two goes
        // even without overlap.
        if (dy < 2 && std::min(Hi(a), Hi(b)) - std::max(Lo(a), Lo(b)) < 1)
          continue;
        // The shorter line goes, and at equal length the later one.
        H.erase(H.begin() + static_cast<std::ptrdiff_t>(Len(b) < Len(a) ? j : Len(a) < Len(b) ? i : j));
        removed = true;
        break;
      }
      if (!removed)
        ++i;
    }
    for (size_t i = 0; i + 1 < V.size();) {
      bool removed = false;
      m_budget.Spend(V.size());
      for (size_t j = i + 1; j < V.size(); ++j) {
        const GraphicLine &a = V[i].l, &b = V[j].l;
        // Vertical lines count as duplicates when they are less than 3 apart and share a stretch
        // of at least 1, so pieces of a column line one above the other stay.
        if (std::fabs(a.pos - b.pos) >= 3 || std::min(Hi(a), Hi(b)) - std::max(Lo(a), Lo(b)) < 1)
          continue;
        const bool last = j + 1 == V.size();
        // The frames stay.
        if (i == 0 && last)
          continue;
        // The shorter line goes unless a frame line is in the pair. The left frame at index 0 is
        // not chosen, and against the right frame the inner line goes whatever its length.
        const bool first = (Len(a) < Len(b) && i != 0) || last;
        V.erase(V.begin() + static_cast<std::ptrdiff_t>(first ? i : j));
        removed = true;
        break;
      }
      if (!removed)
        ++i;
    }
  }

  // Boundaries along one axis: lines within 2 of a boundary belong to it;
  // each line's boundary index in which.
  static std::vector<int32_t> Boundaries(const std::vector<double>& at, std::vector<int32_t>& which) {
    // Positions must come in ascending order with the frame lines at both ends. Positions 100,
    // 101, 140, 198.5 and 200 give the boundaries 100, 140 and 200 and the indices 0, 0, 1, 2, 2.
    std::vector<int32_t> bounds{Round(at.front())};
    const int lastAt = Round(at.back());
    which.assign(at.size(), 0);
    std::vector<size_t> atLast;
    for (size_t k = 0; k < at.size(); ++k) {
      const int v = Round(at[k]);
      // Lines within 2 of the closing frame wait until its boundary exists. Otherwise the line at
      // 199 in the example would open a boundary of its own and leave a last cell 1 wide.
      if (k > 0 && (k + 1 == at.size() || std::abs(static_cast<int64_t>(v) - lastAt) <= 2)) {
        atLast.push_back(k);
        continue;
      }
      // The comparison is with the position that opened the boundary, not with the line before, so
      // slowly drifting lines do not run together: after 100 and 102, a line at 104 opens a new
      // boundary.
      if (static_cast<int64_t>(v) > static_cast<int64_t>(bounds.back()) + 2)
        bounds.push_back(v);
      which[k] = static_cast<int32_t>(bounds.size() - 1);
    }
    // A closing frame that lies no farther than the last boundary shares it instead of adding an
    // empty row or column.
    if (lastAt > bounds.back())
      bounds.push_back(lastAt);
    for (size_t k : atLast)
      which[k] = static_cast<int32_t>(bounds.size() - 1);
    return bounds;
  }

  static void Record(std::vector<Seg>& H, std::vector<Seg>& V, TableGrid& grid) {
    // Inner lines in position order before the boundary walk.
    auto byPos = [](const Seg& a, const Seg& b) { return Round(a.l.pos) < Round(b.l.pos); };
    // Boundaries goes through the positions once and would put a line that came too late into a
    // later boundary. Sorting leaves the frame lines at the ends.
    std::stable_sort(H.begin() + 1, H.end() - 1, byPos);
    std::stable_sort(V.begin() + 1, V.end() - 1, byPos);
    std::vector<double> ys, xs;
    for (const Seg& s : H)
      ys.push_back(s.l.pos);
    for (const Seg& s : V)
      xs.push_back(s.l.pos);
    std::vector<int32_t> hWhich, vWhich;
    grid.Init();
    grid.RowYs = Boundaries(ys, hWhich);
    grid.ColXs = Boundaries(xs, vWhich);
    // The pieces of one rule in order along it.
    auto order = [](const std::vector<Seg>& lines, const std::vector<int32_t>& which) {
      std::vector<size_t> idx(lines.size());
      std::iota(idx.begin(), idx.end(), size_t(0));
      std::stable_sort(idx.begin(), idx.end(), [&](size_t a, size_t b) {
        return which[a] != which[b] ? which[a] < which[b] : Lo(lines[a].l) < Lo(lines[b].l);
      });
      return idx;
    };
    // HorRules and HLineRow run in parallel: entry n of one gives the boundary index of entry n of
    // the other. The vertical lists below follow the same scheme.
    for (size_t k : order(H, hWhich)) {
      grid.HorRules.push_back(H[k].l);
      grid.HLineRow.push_back(hWhich[k]);
    }
    for (size_t k : order(V, vWhich)) {
      grid.VertRules.push_back(V[k].l);
      grid.VLineCol.push_back(vWhich[k]);
    }
    // Three boundaries enclose two rows, hence one less than their number. LastHLine and LastVLine
    // are the indices of the last entries, not counts.
    grid.rowCount = static_cast<int32_t>(grid.RowYs.size() - 1);
    grid.columnCount = static_cast<int32_t>(grid.ColXs.size() - 1);
    grid.LastHLine = static_cast<int32_t>(grid.HorRules.size() - 1);
    grid.LastVLine = static_cast<int32_t>(grid.VertRules.size() - 1);
  }

  bool m_merge;
  bool m_useFilledRects;
  const TextIndex& m_text;
  Budget& m_budget;
  std::vector<FilledRect>& m_rects;
};

// T starts at or crosses a grid found before.
bool InFoundGrid(const GraphicLine& T, const std::vector<TableGrid>& grids) {
  // A hit makes the caller skip T, so a rule within a recorded table is not tried as the top of
  // another one.
  for (const TableGrid& g : grids) {
    if (g.VertRules.empty())
      continue;
    const GraphicLine& first = g.VertRules.front();
    const size_t ri = std::min(static_cast<size_t>(std::max(0, g.columnCount)), g.VertRules.size() - 1);
    const GraphicLine& last = g.VertRules[ri];
    const int64_t l = static_cast<int64_t>(ToInt(first.pos)) - 1, t = static_cast<int64_t>(ToInt(Lo(first))) - 1;
    const int64_t r = static_cast<int64_t>(ToInt(last.pos)) + 1, b = static_cast<int64_t>(ToInt(Hi(first))) + 1;
    const int64_t y = ToInt(T.pos);
    // Either end of T inside the grid's box, widened by 1 on each side, is enough. A rule with
    // both ends outside is caught by the crossing test below.
    for (double x : {T.from, T.to}) {
      const int64_t xi = ToInt(x);
      if (xi >= l && xi <= r && y >= t && y <= b)
        return true;
    }
    if (T.pos >= Lo(first) - 1 && T.pos <= Hi(first) + 1 && Lo(T) < first.pos + 1 && Hi(T) > last.pos - 1)
      return true;
  }
  return false;
}

} // namespace TableGridBuildDetail

const std::vector<TableGrid>& Tokenizer::BuildTableGrid(bool mergeMode, bool useChain) {
  namespace D = TableGridBuildDetail;
  // The range searches below are binary searches on integer positions and need both lists sorted.
  // The result is a reference to gridTables, which the next call clears and fills again.
  SortHLines();
  SortVLines();
  gridTables.clear();
  if (hLines.size() > D::kMaxLines || vLines.size() > D::kMaxLines)
    WRT_THROW(notEnoughResources, static_cast<unsigned long long>(std::max(hLines.size(), vLines.size())));
  if (hLines.size() < 2 || vLines.size() < 2)
    return gridTables;
  D::Budget budget;
  const D::TextIndex text(useChain ? sequentialTokens : tokens);
  D::CandidateBuilder builder(mergeMode, Options.GetUseFilledRects(), text, budget, rects);
  // Horizontal lines by their left end, vertical ones are already by x.
  std::vector<size_t> byLeft(hLines.size());
  // Sorts indices and not the lines, because hRangeByY needs hLines to stay in y order.
  std::iota(byLeft.begin(), byLeft.end(), size_t(0));
  std::stable_sort(byLeft.begin(), byLeft.end(),
                   [&](size_t a, size_t b) { return D::ToInt(D::Lo(hLines[a])) < D::ToInt(D::Lo(hLines[b])); });
  auto leftRange = [&](double x) {
    // A coarse range on whole numbers. Cutting off fractions can change a distance by just under
    // 1, so 4 covers the largest tolerance of 3, and the exact test follows where the range is
    // used.
    const int lo = D::ToInt(x) - 4, hi = D::ToInt(x) + 4;
    auto first = std::lower_bound(byLeft.begin(), byLeft.end(), lo,
                                  [&](size_t i, int v) { return D::ToInt(D::Lo(hLines[i])) < v; });
    auto last = std::upper_bound(byLeft.begin(), byLeft.end(), hi,
                                 [&](int v, size_t i) { return v < D::ToInt(D::Lo(hLines[i])); });
    return std::make_pair(first, last);
  };
  // Vertical lines with integer x in [lo, hi].
  auto vRange = [&](int lo, int hi) {
    auto first = std::lower_bound(vLines.begin(), vLines.end(), lo,
                                  [](const GraphicLine& l, int v) { return D::ToInt(l.pos) < v; });
    auto last = std::upper_bound(vLines.begin(), vLines.end(), hi,
                                 [](int v, const GraphicLine& l) { return v < D::ToInt(l.pos); });
    return std::make_pair(static_cast<size_t>(first - vLines.begin()), static_cast<size_t>(last - vLines.begin()));
  };
  // Returns the index of the first vertical line that stands at x and has both ends at the two
  // rules, within the tolerance for its own length, or -1. A line that runs on well past either
  // rule is no frame.
  auto findFrame = [&](double x, double ty, double by) -> int {
    const auto range = vRange(D::ToInt(x) - 4, D::ToInt(x) + 4);
    budget.Spend(range.second - range.first);
    for (size_t k = range.first; k < range.second; ++k) {
      const GraphicLine& v = vLines[k];
      const double tol = D::LenTol(D::Len(v));
      if (std::fabs(v.pos - x) <= tol && std::fabs(D::Lo(v) - ty) <= tol && std::fabs(D::Hi(v) - by) <= tol)
        return static_cast<int>(k);
    }
    return -1;
  };
  auto hRangeByY = [&](double lo, double hi) {
    // The extra 1 on each side makes up for the cut-off fractions, and the caller tests the exact
    // distance.
    auto first = std::lower_bound(hLines.begin(), hLines.end(), D::ToInt(lo) - 1,
                                  [](const GraphicLine& l, int v) { return D::ToInt(l.pos) < v; });
    auto last = std::upper_bound(hLines.begin(), hLines.end(), D::ToInt(hi) + 1,
                                 [](int v, const GraphicLine& l) { return v < D::ToInt(l.pos); });
    return std::make_pair(static_cast<size_t>(first - hLines.begin()), static_cast<size_t>(last - hLines.begin()));
  };

  for (size_t ti = 0; ti < hLines.size(); ++ti) {
    const GraphicLine T = hLines[ti];
    if (!(D::Len(T) >= Options.GetMSWordTableHLnLenMin()))
      continue;
    budget.Spend(gridTables.size());
    if (D::InFoundGrid(T, gridTables))
      continue;
    std::vector<size_t> bottoms;
    const auto range = leftRange(D::Lo(T));
    // hLines is in y order, so a higher index means a rule at the same height or farther down, and
    // no pair is tried twice.
    for (auto it = range.first; it != range.second; ++it)
      if (*it > ti)
        bottoms.push_back(*it);
    budget.Spend(bottoms.size());
    // Highest index first, so the frame reaching farthest down from this top rule is tried before
    // shorter ones.
    std::sort(bottoms.rbegin(), bottoms.rend());
    for (size_t bi : bottoms) {
      const GraphicLine B = hLines[bi];
      const double g = D::LenTol(D::Len(B));
      if (!(std::fabs(D::Lo(T) - D::Lo(B)) < g && std::fabs(D::Hi(T) - D::Hi(B)) < g && B.pos - T.pos >= 5))
        continue;
      // The same line can be found for both sides when the rules are very short, and it cannot
      // close a frame alone.
      const int left = findFrame(D::Lo(T), T.pos, B.pos), right = findFrame(D::Hi(T), T.pos, B.pos);
      if (left < 0 || right < 0 || left == right)
        continue;
      // The candidate's lines.
      std::vector<D::Seg> H, V;
      int id = 0;
      // Run expects this order: the top rule, the inner rules in y order, then the bottom rule.
      // Ids count up along it, so the top rule has id 0.
      H.push_back({T, 0, id++});
      const auto inner = hRangeByY(T.pos + 3, B.pos - 3);
      budget.Spend(inner.second - inner.first);
      for (size_t j = inner.first; j < inner.second; ++j) {
        const GraphicLine& h = hLines[j];
        // Inner rules keep 3 away from the top and bottom rule, so a doubled border line does not
        // count as a row, and they may stick out of the top rule's ends by up to 2.
        if (j != ti && j != bi && h.pos >= T.pos + 3 && h.pos <= B.pos - 3 && D::Lo(h) >= D::Lo(T) - 2 &&
            D::Hi(h) <= D::Hi(T) + 2)
          H.push_back({h, 0, id++});
      }
      H.push_back({B, 0, id++});
      const GraphicLine& L = vLines[static_cast<size_t>(left)];
      const GraphicLine& R = vLines[static_cast<size_t>(right)];
      V.push_back({L, 0, 0});
      const auto vs = vRange(D::ToInt(L.pos - 3) - 1, D::ToInt(R.pos + 3) + 1);
      budget.Spend(vs.second - vs.first);
      for (size_t k = vs.first; k < vs.second; ++k) {
        const GraphicLine& v = vLines[k];
        // Longer lines may pass the top and bottom rule by more: up to 3 from length 20 on, but
        // 1.5 below length 7.
        const double o = D::LenTol(D::Len(v));
        if (static_cast<int>(k) != left && static_cast<int>(k) != right && v.pos >= L.pos - 3 && v.pos <= R.pos + 3 &&
            D::Lo(v) >= T.pos - o && D::Hi(v) <= B.pos + o)
          V.push_back({v, 0, 0});
      }
      V.push_back({R, 0, 0});
      TableGrid grid;
      // H and V hold copies, so a candidate that is turned down leaves hLines and vLines unchanged
      // for the next bottom rule.
      if (!builder.Run(H, V, grid))
        continue;
      if (gridTables.size() >= D::kMaxGrids)
        WRT_THROW(notEnoughResources, static_cast<unsigned long long>(D::kMaxGrids));
      if (gridTables.size() == gridTables.capacity())
        gridTables.reserve(gridTables.size() + 10);
      gridTables.push_back(std::move(grid));
    }
  }
  return gridTables;
}

} // namespace WRT
} // namespace Brevanteclor

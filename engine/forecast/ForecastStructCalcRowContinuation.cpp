// Whether the lines under the last row structure go on with that row or
// start a structure of their own: column-edge statistics of a window of
// lines, a test of whether the tokens of one layout fall into the columns
// of the other, and number alignment across the boundary of the two bands.
#include "engine/forecast/ForecastStructCalc.h"

#include "engine/tokens/TextToken.h"
#include "engine/tokens/Tokenizer.h"

#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace WRT {

namespace RowContinuationDetail {
bool IsText(const Token* t) { return t && t->GetKind() == Token::Text; }
bool HasText(const Token* t) { return IsText(t) && !t->AsText().GetText().empty(); }
bool IsNum(const Token* t) { return IsText(t) && t->AsText().isNumber; }
double FontOf(const Token* t) { return IsText(t) ? t->AsText().fontSize : 0.0; }
size_t TextLength(const Token* t) { return IsText(t) ? t->AsText().GetText().size() : 0; }
double MiddleOf(const Token* t) { return (static_cast<double>(t->left) + t->right) * 0.5; }
// Numbers end where their digits end; other text is taken by its middle.
double EffectiveRight(const Token* t) { return IsNum(t) ? static_cast<double>(t->right) : MiddleOf(t); }
// The bounds may come in either order, and both are included.
bool Within(double v, double a, double b) { return std::min(a, b) <= v && v <= std::max(a, b); }
bool HoldsChar(const Token* t, char16_t c) {
  if (!IsText(t))
    return false;
  const auto& text = t->AsText().GetText();
  return std::find(text.begin(), text.end(), c) != text.end();
}
// Edge groups of one column: a value joins the first group within reach.
struct EdgeGroups {
  // A group keeps its first value as its centre. With a reach of 5, the values 100, 103 and 106
  // give a group at 100 with two members and one at 106 with one. Once ten groups exist, a value
  // that fits none is dropped.
  std::vector<double> values;
  std::vector<int> counts;
  void Add(double v, double reach) {
    for (size_t g = 0; g < values.size(); ++g)
      if (std::fabs(values[g] - v) < reach) {
        ++counts[g];
        return;
      }
    if (values.size() < 10) {
      values.push_back(v);
      counts.push_back(1);
    }
  }
  // On a tie the group opened first wins; without groups both results are 0.
  void Mode(int& count, int& value) const {
    count = 0;
    value = 0;
    for (size_t g = 0; g < counts.size(); ++g)
      if (counts[g] > count) {
        count = counts[g];
        value = static_cast<int>(values[g]);
      }
  }
};
} // namespace RowContinuationDetail

// Each token's effective right must pass the other's left by a margin, so a mere touch is no
// overlap. With box widths, a token 40 wide in font size 10 and x = 0.3 gives a margin of min(20,
// 6) = 6. Text other than numbers ends at its middle here, so it must reach further in.
bool ForecastStructCalc::TokensOverlap(const Token* A, const Token* B, double x) const {
  namespace D = RowContinuationDetail;
  if (!A || !B || !A->selected || !B->selected || !D::IsText(A) || !D::IsText(B))
    return false;
  const double ea = D::EffectiveRight(A), eb = D::EffectiveRight(B);
  const double ca = 2 * x * D::FontOf(A), cb = 2 * x * D::FontOf(B);
  double reachA = 0, reachB = 0;
  if (UseTokenBoxWidths) {
    reachA = std::min((static_cast<double>(A->right) - A->left) * 0.5, ca);
    reachB = std::min((static_cast<double>(B->right) - B->left) * 0.5, cb);
  } else {
    const double G = GridUnitsPerPoint;
    const double tA = (TokenStart(A) - GridX(A->left)) / G, tB = (TokenStart(B) - GridX(B->left)) / G;
    reachA = tA - std::min(tA * 0.5, ca);
    reachB = tB - std::min(tB * 0.5, cb);
  }
  return eb > A->left + reachA && ea > B->left + reachB;
}

// The same test as TokensOverlap, with a column from g to c, whose Low is d, in place of the
// second token; all are in token units, not grid units. With whole, the token may start anywhere
// before the right edge, otherwise only before the middle. For a column from 100 to 200, a start
// of 150 with a margin of 6 passes as 156 < 200 but fails against 150.
bool ForecastStructCalc::TokenReachesBeyond(const Token* T, bool whole, double g, double c, double d, double e) const {
  namespace D = RowContinuationDetail;
  if (!T || !T->selected || !D::IsText(T))
    return false;
  const double f = D::EffectiveRight(T);
  const double l = 2 * e * D::FontOf(T);
  double o = 0, mT = 0;
  if (UseTokenBoxWidths) {
    o = std::min((c - g) * 0.5, l);
    mT = std::min((static_cast<double>(T->right) - T->left) * 0.5, l);
  } else {
    const double w = (TokenStart(T) - GridX(T->left)) / static_cast<double>(GridUnitsPerPoint);
    o = (d - g) - std::min((d - g) * 0.5, l);
    mT = w - std::min(w * 0.5, l);
  }
  const double limit = whole ? c : (c + g) * 0.5;
  return T->left + mT < limit && f > g + o;
}

// Finds, per column, where most numbers end and most other texts start, and in aligned sums the
// larger of the two counts over the columns. LayoutTokensDisagree later measures the tokens of the
// other band against these edges.
void ForecastStructCalc::ColumnEdgeStatistics(bool forward, const Token* start, int top, int bottom, int& lines,
                                              int& tokens, int& aligned, const std::vector<int32_t>& L,
                                              const std::vector<int32_t>& R, ColumnEdgeModes& modes) const {
  namespace D = RowContinuationDetail;
  const size_t n = std::min(L.size(), R.size());
  modes = ColumnEdgeModes();
  modes.RightCounts.assign(n, 0);
  modes.RightValues.assign(n, 0);
  modes.LeftCounts.assign(n, 0);
  modes.LeftValues.assign(n, 0);
  modes.AverageWidths.assign(n, 0.0);
  lines = tokens = aligned = 0;
  if (!start)
    return;
  const double G = GridUnitsPerPoint;
  int firstLine = 0, lastLine = 0;
  bool haveFirst = false;
  std::vector<double> widths(n, 0.0);
  for (size_t i = 0; i < n; ++i) {
    D::EdgeGroups rightEdges, leftEdges;
    for (const Token* t = start; t; t = forward ? t->next : t->prev) {
      // A negative class ends the walk and 1 skips the token. The window is walked once per
      // column, so whatever belongs to the window as a whole is gathered in the first pass only.
      const int r = ClassifyLineInWindow(forward, t, start, top, bottom, 10);
      if (r < 0)
        break;
      if (r == 1)
        continue;
      if (i == 0) {
        // Tokens are counted before the test for selection and text, so this total can exceed the
        // number of tokens that feed the edge groups.
        ++tokens;
        lastLine = t->row;
        if (!haveFirst && t->selected && D::HasText(t)) {
          firstLine = t->row;
          haveFirst = true;
        }
      }
      if (!t->selected || !D::HasText(t))
        continue;
      const int s = TokenStart(t);
      if (!InRange(s, L[i], R[i]))
        continue;
      const int32_t x0 = GridX(t->left), x1 = GridX(t->right);
      const double reach = 0.5 * G * D::FontOf(t);
      if (D::IsNum(t))
        rightEdges.Add(x1, reach);
      else
        leftEdges.Add(x0, reach);
      // The cap keeps a token that runs out of its column from adding more than the column's own
      // width.
      widths[i] += std::min<int64_t>(static_cast<int64_t>(x1) - x0, static_cast<int64_t>(R[i]) - L[i]);
    }
    rightEdges.Mode(modes.RightCounts[i], modes.RightValues[i]);
    leftEdges.Mode(modes.LeftCounts[i], modes.LeftValues[i]);
    aligned += std::max(modes.RightCounts[i], modes.LeftCounts[i]);
  }
  // This is a span of rows, blank ones included: first text in row 3 and last token in row 7 give
  // 5. The absolute value serves the backward walk, where rows fall.
  if (haveFirst)
    lines = std::abs(lastLine - firstLine) + 1;
  for (size_t i = 0; i < n; ++i)
    modes.AverageWidths[i] = widths[i] / std::max(lines, 1);
}

// Walks the band of layout A from start and asks how well its tokens fit the columns and edge
// modes of layout B. True means the two do not belong together; an empty band or a missing start
// gives false. The flag g waives the tests for a vertical gap.
bool ForecastStructCalc::LayoutTokensDisagree(bool forward, const Token* start, int top, int bottom, int d,
                                              bool textTest, const std::vector<int32_t>& AL,
                                              const std::vector<int32_t>& AR, const std::vector<int32_t>& BL,
                                              const std::vector<int32_t>& BR, const ColumnEdgeModes& B, int f,
                                              bool g) const {
  namespace D = RowContinuationDetail;
  if (!start)
    return false;
  const double G = GridUnitsPerPoint;
  const size_t na = std::min(AL.size(), AR.size());
  const size_t nb = std::min({BL.size(), BR.size(), B.LeftCounts.size(), B.RightCounts.size()});
  std::vector<int> tokens(na, 0), alignedIn(na, 0);
  int counted = 0, aligned = 0;
  double score = 0.0;
  const Token* first = nullptr;
  bool oneLine = true;
  auto startsIn = [&](const Token* t, size_t k) {
    return t && t->selected && D::HasText(t) && InRange(TokenStart(t), BL[k], BR[k]);
  };
  // 1. The walk.
  for (const Token* w = start; w; w = forward ? w->next : w->prev) {
    if (!w->selected || !D::HasText(w))
      continue;
    if (forward) {
      // Breaking here relies on tokens being in line order. Besides the band's limit, no token
      // more than five rows from start is considered.
      if (w->lineY > bottom || static_cast<int64_t>(w->row) - start->row > 5)
        break;
      if (w->lineY <= top)
        continue;
    } else {
      if (w->lineY <= top || static_cast<int64_t>(start->row) - w->row > 5)
        break;
      if (w->lineY > bottom)
        continue;
    }
    if (!first)
      first = w;
    // 2. Its column in A, then in B.
    const int s = TokenStart(w);
    size_t j = na;
    for (size_t c = 0; c < na && j == na; ++c)
      if (InRange(s, AL[c], AR[c]))
        j = c;
    if (j == na)
      continue;
    ++tokens[j];
    // This rises before the search in B, so a token that finds no column there still weighs in the
    // shares of step 5.
    ++counted;
    if (w->row != first->row)
      oneLine = false;
    const double fs = D::FontOf(w);
    const int32_t x0 = GridX(w->left), x1 = GridX(w->right);
    const bool number = D::IsNum(w);
    size_t k = nb;
    for (size_t c = 0; c < nb && k == nb; ++c) {
      if (InRange(s, BL[c], BR[c]))
        k = c;
      else if (number &&
               InRange(x1, std::max<int64_t>(BR[c] - static_cast<int64_t>(std::trunc(fs * G)), BL[c]), BR[c]))
        k = c;
    }
    if (k == nb)
      continue;
    // 3. A cell shared with its neighbour on the line says nothing.
    const Token* prev = w->prev;
    const Token* next = w->next;
    if ((prev && prev->row == w->row && startsIn(prev, k)) || (next && next->row == w->row && startsIn(next, k)))
      continue;
    const double hf = 0.5 * G * fs;
    // Fewer than two numbers ending together make no number column, so the left edges are used
    // instead.
    if (B.RightCounts[k] < 2) {
      const double lm = B.LeftValues[k];
      const int lc = B.LeftCounts[k];
      auto scoreRule = [&] {
        if (x0 - lm > -hf && BR[k] - lm > 1) {
          // The credit falls with the distance from the usual left edge: with the mode at 100 and
          // the column's end at 300, a start at 150 earns 1 - 50 / 200 = 0.75.
          score += 1 - (x0 - lm) / (BR[k] - lm);
          return true;
        }
        return false;
      };
      // Three texts starting together are enough to demand real alignment, with credit only as
      // second best. One or two give credit or half a point, and a column without text edges gives
      // half a point to whatever falls in.
      if (!number && lc >= 3) {
        if (std::fabs(x0 - lm) < hf) {
          ++alignedIn[j];
          ++aligned;
        } else {
          scoreRule();
        }
      } else if (!number && lc >= 1) {
        if (!scoreRule())
          score += 0.5;
      } else {
        score += 0.5;
      }
    } else if (number && std::fabs(B.RightValues[k] - static_cast<double>(x1)) < hf) {
      ++alignedIn[j];
      ++aligned;
    }
  }
  if (!first || counted == 0)
    return false;
  // 4. One line just above the start: its numbers come before any other line.
  if (!forward && oneLine && first->row == start->row - 1 &&
      static_cast<double>(start->lineY) - first->lineY < 2.5 * D::FontOf(start)) {
    for (const Token* t = first; t; t = t->prev) {
      // A single line without a number directly above the start is no evidence against the layout,
      // so the walk ends without a verdict as soon as it leaves that line.
      if (t->row != first->row)
        return false;
      if (D::IsNum(t))
        break;
    }
  }
  // 5.
  const double t = counted > 9 ? 0.15 : 0.2;
  // Both signs are needed: hardly any exact alignment and little partial credit. With ten tokens,
  // one aligned and a score of 3, 1 < 1.5 and 5 > 4 hold. Even then the bands count as separate
  // only beside a token that is not text or a gap over 2 * d, unless g waives the gap or the
  // forward walk finds the stricter ratio below.
  if (aligned < t * counted && 0.5 * counted > score + aligned) {
    if (!forward) {
      const Token* after = first->next;
      if (!after || !D::IsText(after) || (!g && static_cast<int64_t>(after->lineY) - first->lineY > 2LL * d))
        return true;
    } else {
      const Token* p = first->prev;
      if (!p || !D::IsText(p) || (!g && static_cast<int64_t>(first->lineY) - p->lineY > 2LL * d) ||
          (!g && t * counted > 2.0 * aligned && 0.5 * counted > 2 * (score + aligned)))
        return true;
      // f is the line count of the other band. From nine lines on, the gap may also lie one row
      // higher, between the two rows before the first token.
      if (f >= 9) {
        for (const Token* q = p->prev; q; q = q->prev) {
          if (q->row <= p->row - 2)
            break;
          if (q->row == p->row - 1 && D::IsText(q) && static_cast<int64_t>(p->lineY) - q->lineY > 2LL * d)
            return true;
        }
      }
    }
  }
  // 6.
  int columnsAligned = 0;
  for (size_t j = 0; j < na; ++j)
    if (tokens[j] > 0 && alignedIn[j] != 0)
      ++columnsAligned;
  return textTest && aligned < 0.5 * counted && columnsAligned <= 3;
}

namespace RowContinuationDetail {
// The first selected text token of more than one character below y.
const Token* FirstBelow(const Token* from, int y) {
  for (const Token* t = from; t; t = t->next)
    if (t->selected && TextLength(t) > 1 && t->lineY > y)
      return t;
  return nullptr;
}
} // namespace RowContinuationDetail

// Compares numbers in the upper band, a to b, with those in the lower band, c to d. 0 means that
// no conflict was found, 1 that numbers run across two cells of a line, and 2 that numbers with a
// decimal separator are offset against each other. The caller reads any result but 0 as doubt, not
// as the final answer.
int ForecastStructCalc::NumberAlignmentConflict(int a, int b, int c, int d, const Token* start) const {
  namespace D = RowContinuationDetail;
  const int H = PageHeight();
  const int basePage = PageNumber();
  const char16_t separator = EuropNumbers ? u',' : u'.';
  const Token* lowerStart = D::FirstBelow(start ? start : FirstToken(), b);
  if (!lowerStart)
    lowerStart = FirstToken();
  // Never reset: a mismatch found at one upper token still holds for those after it.
  bool mismatch = false;
  const Token* s = nullptr;
  size_t cursor = 0;
  int lowerCursor = -1;
  for (const Token* r = FirstToken(); r; r = r->next) {
    if (!r->selected || D::TextLength(r) < 2 || r->lineY <= a)
      continue;
    if (r->lineY > b)
      break;
    // 1. The column of r's table widens it to the column's bounds.
    double C = r->left, Dr = r->right;
    const int length = static_cast<int>(D::TextLength(r));
    double v = r->left + SourceTokenizer->GetVLineHitTolerance(length, static_cast<int>(std::trunc(r->left)),
                                                               static_cast<int>(std::trunc(r->right)));
    bool rt = false;
    if (H > 0 && !Segments.empty()) {
      const int page = basePage + r->lineY / H;
      const int y = r->lineY % H;
      for (size_t i = cursor; i < Segments.size(); ++i) {
        const TableSegment& e = Segments[i];
        if (e.PageNo < page || (e.PageNo == page && e.Bottom < y)) {
          // Tokens come from top to bottom, so a segment above this one is above the following
          // ones too and need not be looked at again.
          cursor = i + 1;
          continue;
        }
        if (e.PageNo == page && e.Top < y && y <= e.Bottom && e.ColSet >= 0 &&
            static_cast<size_t>(e.ColSet) < ColSets.size()) {
          const ColumnData& S = ColSets[static_cast<size_t>(e.ColSet)];
          const int32_t gl = GridX(static_cast<float>(C)), gr = GridX(static_cast<float>(Dr));
          for (size_t k = 0; k < std::min(S.Count(), std::min(S.Flags.size(), S.Aligns.size())); ++k) {
            if (!(S.Lefts[k] <= gl && gr <= S.Rights[k]))
              continue;
            if (S.Flags[k] != 0 || S.Aligns[k] == 3) {
              C = std::min(C, static_cast<double>(S.Lefts[k] / GridUnitsPerPoint));
              Dr = std::max(Dr, static_cast<double>(S.Rights[k] / GridUnitsPerPoint));
              v = k < S.Lows.size() ? S.Lows[k] / GridUnitsPerPoint : v;
              // An unflagged column aligned 3 lets text that is no number take part as well; other
              // text is left out just below.
              rt = S.Flags[k] == 0 && S.Aligns[k] == 3;
            }
            break;
          }
        }
        break;
      }
    }
    // 2.
    const bool rNumber = D::IsNum(r);
    if (!rNumber && !rt)
      continue;
    // 3. The lower band's numbers against r.
    int i = 0, j = 0;
    const Token* F = nullptr;
    for (const Token* g = lowerStart; g; g = g->next) {
      if (!g->selected || D::TextLength(g) < 2 || g->lineY <= c)
        continue;
      if (g->lineY > d)
        break;
      const double K =
          g->left + SourceTokenizer->GetVLineHitTolerance(static_cast<int>(D::TextLength(g)),
                                                          static_cast<int>(std::trunc(10 * g->left)),
                                                          static_cast<int>(std::trunc(10 * g->right))) *
                        0.1;
      if (!D::IsNum(g)) {
        if (IsInRightAlignedColumn(g, basePage, H, lowerCursor, static_cast<float>(K)))
          F = g;
        continue;
      }
      const bool ov = TokensOverlap(g, r, 0.3);
      // F is the token kept before g. If both lie on one line and reach over r, then r covers two
      // cells of the lower band.
      if (rNumber && ov && F && F->row == g->row &&
          ((D::IsNum(F) && TokensOverlap(F, r, 0.3)) || (!D::IsNum(F) && D::MiddleOf(F) > v)))
        mismatch = true;
      const double gm = D::MiddleOf(g);
      // This holds for pairs that overlap by an edge, not for numbers set squarely below each
      // other. With C = 100, Dr = 200 and v = 105, a number from 60 to 140 passes: 140 lies
      // between 105 and 150, and 105 between its middle 100 and 140. One from 100 to 200 fails the
      // first test, and passes the second only if K reaches 150.
      const bool isAligned = (D::Within(g->right, v, (C + Dr) * 0.5) && D::Within(v, gm, g->right)) ||
                             (D::Within(Dr, K, gm) && D::Within(K, (C + Dr) * 0.5, Dr));
      if (!isAligned && (rNumber || !ov)) {
        F = g;
        continue;
      }
      // The reverse case: g reaches over two tokens of one upper line, r and the one handled
      // before it.
      if (s && s->row == r->row && TokensOverlap(s, g, 0.3))
        mismatch = true;
      if (F && F->row == g->row && rt && TokensOverlap(r, F, 0.3))
        mismatch = true;
      ++i;
      if (rNumber && !mismatch) {
        if (D::HoldsChar(g, separator))
          ++j;
      } else if (mismatch && i > 1) {
        return 1;
      }
      // One offset pair may be chance, so two are asked for, and the separator must appear in r
      // and in both lower numbers.
      if (j > 1 && i > 1 && rNumber && D::HoldsChar(r, separator))
        return 2;
      F = g;
    }
    // 4.
    if (i > 1 && mismatch)
      return 0;
    s = r;
  }
  return 0;
}

// Takes the flagged or 3-aligned columns of ColSets in place of the upper tokens. The upper band
// is therefore not walked, and b only sets where the search for the lower band begins. The result
// is 0 or 1.
int ForecastStructCalc::NumberAlignmentConflictFrom(int a, int b, int c, int d, const Token* start) const {
  namespace D = RowContinuationDetail;
  (void)a;
  const float G = static_cast<float>(GridUnitsPerPoint);
  const int H = PageHeight();
  const int basePage = PageNumber();
  const Token* lowerStart = D::FirstBelow(start ? start : FirstToken(), b);
  if (!lowerStart)
    lowerStart = FirstToken();
  bool mismatch = false;
  // Like mismatch, this runs on over all columns and sets, so the two numbers needed for a
  // conflict may come from different columns.
  int i = 0;
  int lowerCursor = -1;
  for (const ColumnData& S : ColSets) {
    const size_t n = std::min({S.Count(), S.Rights.size(), S.Flags.size(), S.Aligns.size(), S.Lows.size()});
    for (size_t j = 0; j < n; ++j) {
      if (S.Flags[j] == 0 && S.Aligns[j] != 3)
        continue;
      const bool whole = S.Flags[j] != 0;
      const bool rt = S.Flags[j] == 0 && S.Aligns[j] == 3;
      const double l = S.Lefts[j] / G, r = S.Rights[j] / G, v = S.Lows[j] / G;
      const double q = (l + r) * 0.5;
      const Token* s = nullptr;
      for (const Token* t = lowerStart; t; t = t->next) {
        if (!t->selected || D::TextLength(t) < 2 || t->lineY <= c)
          continue;
        if (t->lineY > d)
          break;
        const double K =
            t->left + SourceTokenizer->GetVLineHitTolerance(static_cast<int>(D::TextLength(t)),
                                                            static_cast<int>(std::trunc(10 * t->left)),
                                                            static_cast<int>(std::trunc(10 * t->right))) *
                          0.1;
        if (!D::IsNum(t)) {
          if (IsInRightAlignedColumn(t, basePage, H, lowerCursor, static_cast<float>(K)))
            s = t;
          continue;
        }
        const bool reach = TokenReachesBeyond(t, whole, l, r, v, 0.3);
        if (s && whole && reach &&
            ((D::IsNum(s) && TokenReachesBeyond(s, whole, l, r, v, 0.3)) || (!D::IsNum(s) && D::MiddleOf(s) > v)))
          mismatch = true;
        const double tm = D::MiddleOf(t);
        const bool counted = (D::Within(t->right, v, q) && D::Within(v, tm, t->right)) ||
                             (D::Within(r, K, tm) && D::Within(K, q, r)) || (reach && rt);
        if (!counted) {
          s = t;
          continue;
        }
        // A number that also reaches into the column before this one covers two columns of the
        // set.
        if (j > 0 &&
            TokenReachesBeyond(t, S.Flags[j - 1] != 0, S.Lefts[j - 1] / G, S.Rights[j - 1] / G, S.Lows[j - 1] / G,
                               0.3))
          mismatch = true;
        ++i;
        if (mismatch && i > 1)
          return 1;
        s = t;
      }
    }
  }
  return 0;
}

// Tells whether the pending columns L and R, with lines from b to c, go on with the last row,
// whose columns are RL and RR and whose lines run from a bound at from down to a. Cheap tests of
// boundaries come first, then edge statistics, then number alignment; the first clear answer
// returns. Without a clear sign against it, the row continues.
bool ForecastStructCalc::ContinuesLastRow(const std::vector<int32_t>& L, const std::vector<int32_t>& R,
                                          const std::vector<int32_t>& RL, const std::vector<int32_t>& RR, int from,
                                          int a, int b, int c, int d, bool textTest, const Token* start) const {
  namespace D = RowContinuationDetail;
  const std::vector<ColumnRow>& rows = SourceTokenizer->tableRows;
  if (rows.empty())
    return false;
  textTest = textTest && start;
  const ColumnRow& last = rows.back();
  const size_t n = std::min(L.size(), R.size());
  const size_t m = std::min(RL.size(), RR.size());
  const int H = PageHeight();
  // Boundaries of the other layout that the column [x, y] reaches over.
  auto spanned = [](int64_t x, int64_t y, const std::vector<int32_t>& oL, const std::vector<int32_t>& oR,
                    size_t count) {
    int k = 0;
    if (count < 2)
      return 0;
    // A boundary counts when the column overlaps the columns on both sides of it. Against columns
    // 0-100, 120-200 and 220-300, the range 50 to 230 gives 2, since it reaches into all three.
    for (size_t i = 1; i < count; ++i)
      if (x < oR[i - 1] && oL[i] < y)
        ++k;
    return k;
  };
  bool continued = false;
  // 1. Row and pending columns by their boundaries and their tokens.
  if (static_cast<int64_t>(d) * 100 < static_cast<int64_t>(last.Bottom) - std::max(last.Top, 0) || textTest) {
    if (n == 0)
      return true;
    bool decided = false;
    int lastSpan = 0;
    for (size_t u = 0; u < n && !decided; ++u) {
      const int k = spanned(L[u], R[u], RL, RR, m);
      lastSpan = k;
      // Without the text test a single crossed boundary is enough to leave the answer to the
      // number checks further down; if none is crossed, the row continues at once.
      if (!textTest) {
        if (k > 0) {
          decided = true;
          continued = false;
        }
        continue;
      }
      if (k < 4)
        continue;
      // A line of several amounts inside the column, and below it a number
      // ending where the line's first token ends, belong to one table.
      int inCol = 0, numbers = 0, line = -1;
      const Token* q = nullptr;
      for (const Token* t = start; t && !decided; t = t->prev) {
        if (!t->selected || !D::HasText(t))
          continue;
        const int r = ClassifyLineInWindow(false, t, start, from, a, 5);
        if (r < 0)
          break;
        if (r == 1)
          continue;
        if (!q)
          q = t;
        // A line is judged when the walk upwards reaches the next one, so the counts must be
        // complete before they are cleared for the new line.
        if (line >= 0 && t->row != line) {
          if (inCol > 2 && numbers > 1) {
            decided = true;
            bool found = false;
            const Token* qn = q->next;
            for (const Token* w = qn; w && qn && w->row == qn->row && !found; w = w->next) {
              if (!D::IsText(w))
                continue;
              const double fs = D::FontOf(w);
              found = static_cast<double>(w->lineY) - q->lineY < 3.5 * fs &&
                      std::fabs(static_cast<double>(w->right) - q->right) < 0.5 * fs &&
                      std::fabs(fs - D::FontOf(q)) < 2.0;
            }
            if (!found)
              return false;
            return true;
          }
          inCol = numbers = 0;
        }
        line = t->row;
        if (t->lineY <= a && GridX(t->left) >= L[u] && GridX(t->right) <= R[u]) {
          ++inCol;
          if (D::IsNum(t))
            ++numbers;
        }
      }
    }
    // Not yet an answer for the text test: the statistics of both bands may still return false
    // before this value is used.
    if (!decided)
      continued = textTest ? lastSpan == 0 : true;
    if (!textTest && continued)
      return true;
    // 2. Edge statistics of both bands.
    if (textTest && n >= 6 && m > 2) {
      bool multi = false;
      for (size_t cc = 0; cc < m && !multi; ++cc)
        if (spanned(RL[cc], RR[cc], L, R, n) > 1 && IsMultiItemColumn(true, start, b, c, RL, RR, cc))
          multi = true;
      for (size_t u = 0; u < n && !multi; ++u)
        if (spanned(L[u], R[u], RL, RR, m) > 1 && IsMultiItemColumn(false, start, from, a, L, R, u))
          multi = true;
      // Set when one column set has segments on both sides of the boundary on this page. A
      // vertical gap then no longer speaks for a new structure.
      bool segmentFlag = false;
      if (a < H) {
        const int page = PageNumber();
        for (size_t i = 0; i < Segments.size() && !segmentFlag; ++i) {
          const TableSegment& e = Segments[i];
          if (e.PageNo != page || !(from < e.Top && e.Bottom <= a))
            continue;
          for (size_t k = i + 1; k < Segments.size() && !segmentFlag; ++k) {
            const TableSegment& f = Segments[k];
            if (f.PageNo == page && f.ColSet == e.ColSet && f.Top > b && f.Bottom < H)
              segmentFlag = true;
          }
        }
      }
      ColumnEdgeModes rowModes, pendingModes;
      int K = 0, C = 0, A = 0;
      ColumnEdgeStatistics(false, start, from, a, K, C, A, RL, RR, rowModes);
      const double M = static_cast<double>(K) * static_cast<double>(m);
      // M is the number of cells if each line filled each column. Five lines of four columns make
      // 20: with 10 tokens more than 5 must be aligned, with 18 more than 7. Thinner evidence is
      // not used to judge the other band.
      const double lim = (0.3 * M < C && C < 0.7 * M) ? 0.5 * C : 0.35 * M;
      bool upperDisagrees = false;
      bool skipLower = false;
      if (K > 1 && lim < A) {
        const bool r = LayoutTokensDisagree(true, start, b, c, d, multi, L, R, RL, RR, rowModes, K, segmentFlag);
        // If the upper band is at least as tall as the lower, its statistics settle the matter and
        // the lower ones are not gathered. Otherwise its verdict waits and is used only when the
        // lower band gives too little alignment.
        if (static_cast<int64_t>(a) - std::max(from, 0) >= static_cast<int64_t>(c) - b) {
          if (r)
            return false;
          skipLower = true;
        } else {
          upperDisagrees = r;
        }
      }
      if (!skipLower) {
        int P = 0, C2 = 0, A2 = 0;
        ColumnEdgeStatistics(true, start, b, c, P, C2, A2, L, R, pendingModes);
        // With six columns and two lines, 4.2 is cut to 4, so at least five tokens must be
        // aligned.
        if (P > 1 && std::trunc(static_cast<double>(n) * P * 0.35) < A2) {
          if (P > 4) {
            for (size_t j = 0; j < n; ++j) {
              int over = 0;
              // The average width of the text replaces the column's full width, so a wide column
              // with short entries is not taken to cross its neighbours.
              for (size_t l = 1; l < m; ++l)
                if (L[j] < RR[l - 1] && RL[l] < L[j] + pendingModes.AverageWidths[j])
                  ++over;
              if (over > 1)
                return false;
            }
          }
          // The roles are swapped: tokens of the row above are held against the pending columns
          // and their edges.
          if (LayoutTokensDisagree(false, start, from, a, d, multi, RL, RR, L, R, pendingModes, 0, segmentFlag))
            return false;
        } else if (upperDisagrees) {
          return false;
        }
      }
    }
    // 3.
    if (continued)
      return true;
  }
  // 2. Numbers that line up across the boundary.
  const int t = static_cast<int64_t>(a) < 100LL * H ? NumberAlignmentConflict(from, a, b, c, nullptr)
                                                    : NumberAlignmentConflictFrom(from, a, b, c, start);
  // 1 and 2 are treated alike: both leave the decision to the shared columns below.
  if (t == 0)
    return true;
  // 3. Few shared columns: the number columns decide.
  const int lastIndex = static_cast<int>(rows.size()) - 1;
  // The height is capped before the cast so that it fits an int.
  const int content = static_cast<int>(std::min<double>(SourceTokenizer->GetPageRect().GetHeight(), 2.0e9));
  if (CountCentredColumns(RL, RR, L, R) < 9 && CountLinedUpNumberColumns(lastIndex, L, R, b, content) <= 2) {
    // Flag marks a structure that took over matched columns, so the one above the last row gets
    // its own chance: more than two number columns lining up with it still make this a
    // continuation.
    if (rows.size() >= 2 && rows[rows.size() - 2].Flag)
      return CountLinedUpNumberColumns(lastIndex - 1, L, R, b, content) > 2;
    return false;
  }
  // 4.
  return true;
}

} // namespace WRT
} // namespace Brevanteclor

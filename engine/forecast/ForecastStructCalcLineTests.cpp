// The small questions the structure passes ask before they change a table:
// gaps, right-aligned columns, centred layouts, columns of several items,
// plain running text, narrow splits and number columns.
#include "engine/forecast/ForecastStructCalc.h"

#include "engine/NumberRecognition.h"
#include "engine/tokens/TextToken.h"
#include "engine/tokens/Tokenizer.h"

#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace WRT {

namespace {
// Answers layout questions about tokens and column edges without changing the stored segments or
// column sets. A segment gives a page and a vertical range and names a column set; the sets hold
// the left and right edges that token positions are compared with, after GridX has put them in
// grid units. The multi-item, plain-text and number-column tests walk the linked token list
// instead. The right-aligned test keeps its place in a caller's cache that moves forward only, so
// it needs tokens in reading order.
bool IsTextWithText(const Token* t) { return t && t->GetKind() == Token::Text && !t->AsText().GetText().empty(); }
} // namespace

// Two bounds must hold: a lies more than d gap units beyond b, and past the point 30 percent of
// the way from b to c. With b 100 and c 200 the second bound is 130, so 125 fails even where the
// gap itself is wide enough.
bool ForecastStructCalc::IsClearOfGap(int a, int b, int c, int d) const {
  return static_cast<int64_t>(b) + static_cast<int64_t>(d) * GapUnit<a&& static_cast<double>(a)> 0.7 * b + 0.3 * c;
}

bool ForecastStructCalc::IsClearOfHalfGap(int a, int b, int c, int d) const {
  return static_cast<int64_t>(b) + (static_cast<int64_t>(d) * GapUnit) / 2 < a &&
         static_cast<double>(a) > 0.7 * b + 0.3 * c;
}

bool ForecastStructCalc::IsClearOfWideGap(int a, int b, int c, int d) const {
  return static_cast<double>(a) > GapUnit * 1.3 * d + b && static_cast<double>(a) > 0.7 * b + 0.3 * c;
}

bool ForecastStructCalc::IsInRightAlignedColumn(const Token* token, int basePageNo, int h, int& cache, float x) const {
  if (!token || Segments.empty() || ColSets.empty() || h < 1)
    return false;
  const int page = basePageNo + token->lineY / h;
  const int y = token->lineY % h;
  // An index kept from a longer list would read past the end, so the walk restarts at the first
  // segment.
  if (cache < 0 || static_cast<size_t>(cache) >= Segments.size())
    cache = 0;
  size_t s = static_cast<size_t>(cache);
  while (s + 1 < Segments.size() && (Segments[s].PageNo < page || Segments[s].Bottom < y)) {
    ++s;
    cache = static_cast<int>(s);
  }
  const TableSegment& seg = Segments[s];
  // The top edge is exclusive and the bottom inclusive, so a line on an edge shared by two
  // segments belongs to the upper one. Segments of three lines or fewer are refused.
  if (seg.PageNo != page || !(seg.Top < y && y <= seg.Bottom) || seg.LineCount <= 3 || seg.ColSet < 0 ||
      static_cast<size_t>(seg.ColSet) >= ColSets.size())
    return false;
  const ColumnData& S = ColSets[static_cast<size_t>(seg.ColSet)];
  const int32_t X = GridX(x);
  for (size_t i = 0; i < std::min(S.Count(), S.Aligns.size()); ++i)
    if (InRange(X, S.Lefts[i], S.Rights[i]) && (S.Aligns[i] == 3 || S.Aligns[i] == 13))
      return true;
  return false;
}

// Pairs columns greedily from left to right and uses each second column at most once. The middle
// of the first must fall in the middle half of the second: for an interval from 100 to 200 that is
// 125 to 175. A column without a partner leaves the starting point where it was.
int ForecastStructCalc::CountCentredColumns(const std::vector<int32_t>& la, const std::vector<int32_t>& ra,
                                            const std::vector<int32_t>& lb, const std::vector<int32_t>& rb) {
  const size_t na = std::min(la.size(), ra.size()), nb = std::min(lb.size(), rb.size());
  size_t i = 0;
  int count = 0;
  for (size_t a = 0; a < na; ++a) {
    const int64_t m = Mid(la[a], ra[a]);
    for (size_t k = i; k < nb; ++k) {
      const int64_t w = static_cast<int64_t>(rb[k]) - lb[k];
      if (InRange(m, lb[k] + w / 4, rb[k] - w / 4)) {
        ++count;
        i = k + 1;
        break;
      }
    }
  }
  return count;
}

// Returns 1 for a token the walk has not yet brought into the window, 0 for one inside, and -1
// once it is past the window or more than limit rows from s. Callers skip on 1 and stop on -1.
int ForecastStructCalc::ClassifyLineInWindow(bool forward, const Token* t, const Token* s, int low, int high,
                                             int limit) {
  if (forward) {
    if (t->lineY <= high && static_cast<int64_t>(t->row) - s->row <= limit)
      return t->lineY <= low ? 1 : 0;
    return -1;
  }
  if (t->lineY > low && static_cast<int64_t>(s->row) - t->row <= limit)
    return t->lineY > high ? 1 : 0;
  return -1;
}

// Looks for a row with more than three numbers in column c, or two successive rows with more than
// two items each. Three items on one row and three on the next succeed at the sixth item; four
// numbers on one row succeed at once.
bool ForecastStructCalc::IsMultiItemColumn(bool forward, const Token* start, int low, int high,
                                           const std::vector<int32_t>& lefts, const std::vector<int32_t>& rights,
                                           size_t c) const {
  if (!start || c >= lefts.size() || c >= rights.size())
    return false;
  int numbers = 0, words = 0, e = 0, lastLine = 0;
  bool anyInWindow = false;
  for (const Token* t = start; t; t = forward ? t->next : t->prev) {
    if (!IsTextWithText(t))
      continue;
    const int r = ClassifyLineInWindow(forward, t, start, low, high, 10);
    if (r < 0)
      return false;
    if (r == 1)
      continue;
    // Rows change here even for tokens outside column c, so a row with nothing in the column sets
    // the previous count to zero and breaks the succession.
    if (anyInWindow && t->row != lastLine) {
      e = numbers + words;
      numbers = words = 0;
    }
    anyInWindow = true;
    lastLine = t->row;
    if (GridX(t->left) < lefts[c] || GridX(t->right) > rights[c])
      continue;
    const TextToken& tt = t->AsText();
    if (tt.isNumber) {
      ++numbers;
    } else {
      // A word counts only when it stands alone, more than two average characters from both
      // neighbours or on another row than they are. Words of a running phrase fail this, as do the
      // first and last tokens of the list.
      const double w = 2.0 * tt.avgCharWidth;
      const Token* n = t->next;
      const Token* p = t->prev;
      const bool nextApart = n && (n->row != t->row || n->left - t->right > w);
      const bool prevApart = p && (p->row != t->row || t->left - p->right > w);
      if (nextApart && prevApart)
        ++words;
    }
    if (numbers > 3 || (numbers + words > 2 && e > 2))
      return true;
  }
  return false;
}

// Both ranges must span the page height to within one unit, with at least 11 new columns against
// at most 4 public ones. The page is then plain if no two successive text tokens in its top 90
// percent share a row; a page without text also passes.
bool ForecastStructCalc::IsPlainTextPage(const std::vector<int32_t>& pubLefts, const std::vector<int32_t>& pubRights,
                                         const std::vector<int32_t>& newLefts, const std::vector<int32_t>& newRights,
                                         int a, int b, int c, int d, const Token* start) const {
  const int64_t H = PageHeight();
  if (std::llabs(static_cast<long long>(d) - c - H) > 1 || std::llabs(static_cast<long long>(b) - a - H) > 1)
    return false;
  if (Segments.empty() || ColSets.empty())
    return false;
  if (std::min(newLefts.size(), newRights.size()) < 11 || std::min(pubLefts.size(), pubRights.size()) > 4)
    return false;
  const Token* t = start ? start : FirstToken();
  const double limit = 0.9 * d + 0.1 * c;
  int count = 0;
  bool havePrevious = false;
  int previousLine = 0;
  for (; t; t = t->next) {
    if (!IsTextWithText(t) || !(c < t->lineY && t->lineY <= limit))
      continue;
    if (havePrevious && t->row == previousLine)
      ++count;
    havePrevious = true;
    previousLine = t->row;
  }
  return count == 0;
}

// Segment s must lie between two segments of one column set with more than ten lines together.
// Columns m and m + 1 of s start in intervals k and k + 1, and the gap between them must stay
// below 50 times w: with w 2, a gap of 90 passes and 100 does not.
bool ForecastStructCalc::IsNarrowSplitInSegment(size_t k, const std::vector<int32_t>& IL,
                                                const std::vector<int32_t>& IR, int s, int a, double w, int b) const {
  // Neighbour reads guarded: segments s - 1 and s + 1, intervals k and k + 1.
  if (s <= 0 || static_cast<size_t>(s) + 1 >= Segments.size() || a >= b)
    return false;
  if (k + 1 >= IL.size() || k + 1 >= IR.size())
    return false;
  const TableSegment& up = Segments[static_cast<size_t>(s) - 1];
  const TableSegment& down = Segments[static_cast<size_t>(s) + 1];
  const TableSegment& mid = Segments[static_cast<size_t>(s)];
  if (up.ColSet != down.ColSet || up.LineCount <= 1 || static_cast<int64_t>(up.LineCount) + down.LineCount <= 10)
    return false;
  const int n = static_cast<int>(ColSets.size());
  // Two negative set indexes pass the equality test above, so the range is checked before either
  // set is read.
  if (up.ColSet < 0 || up.ColSet >= n || mid.ColSet < 0 || mid.ColSet >= n)
    return false;
  const ColumnData& P = ColSets[static_cast<size_t>(up.ColSet)];
  const ColumnData& Q = ColSets[static_cast<size_t>(mid.ColSet)];
  int g = -1, m = -1;
  for (size_t i = 0; i < P.Count() && g < 0; ++i)
    if (InRange(P.Lefts[i], IL[k], IR[k]))
      g = static_cast<int>(i);
  for (size_t i = 0; i + 1 < Q.Count() && m < 0; ++i)
    if (InRange(Q.Lefts[i], IL[k], IR[k]) && InRange(Q.Lefts[i + 1], IL[k + 1], IR[k + 1]))
      m = static_cast<int>(i);
  if (g < 0 || !(a < P.Rights[static_cast<size_t>(g)]) || m < 0)
    return false;
  const double gap = static_cast<double>(Q.Lefts[static_cast<size_t>(m) + 1]) - Q.Rights[static_cast<size_t>(m)];
  return 10.0 * 5.0 * w > gap;
}

// Fills out with right edges, one for each number that has another number on the next row ending
// within ten average characters of it. The larger right edge is stored; the left edges serve only
// the overlap test, which keeps later rows of a column from adding it again.
int ForecastStructCalc::CollectNumberColumns(std::vector<int32_t>& out, int low, int high) const {
  out.clear();
  std::vector<int32_t> lefts;
  int count = 0;
  auto candidate = [&](const Token* t) {
    return t->selected && t->GetKind() == Token::Text && low < t->lineY && t->lineY <= high &&
           IsNumber(t->AsText().GetText(), true, 0, EuropNumbers);
  };
  for (const Token* p = FirstToken(); p; p = p->next) {
    if (!candidate(p))
      continue;
    const int64_t L = GridX(p->left), R = GridX(p->right);
    const int64_t W = static_cast<int64_t>(10.0 * p->AsText().avgCharWidth);
    bool overlaps = false;
    for (size_t h = 0; h < out.size() && !overlaps; ++h)
      overlaps = InRange(L, lefts[h] - W, out[h]) || InRange(R, lefts[h], out[h] + W) || InRange(out[h], L, R);
    if (overlaps)
      continue;
    for (const Token* q = p->next; q && q->row <= p->row + 1; q = q->next) {
      if (q->row != p->row + 1 || !candidate(q))
        continue;
      const int64_t qR = GridX(q->right);
      if (std::llabs(static_cast<long long>(qR - R)) < 10.0 * p->AsText().avgCharWidth) {
        out.push_back(static_cast<int32_t>(std::max(R, qR)));
        lefts.push_back(static_cast<int32_t>(std::min<int64_t>(L, GridX(q->left))));
        ++count;
        break;
      }
    }
  }
  return count;
}

} // namespace WRT
} // namespace Brevanteclor

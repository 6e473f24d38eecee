// Layout tests that keep look-alike text out of tables (numbered
// paragraphs, a label before running text, a page set in two equal text
// columns) and the adoption of listed column layouts: taking over a
// segment's columns, widening a layout to a set, ranking sets by use.
#include "engine/forecast/ForecastStructCalc.h"

#include "engine/page/Page.h"
#include "engine/tokens/Tokenizer.h"

#include <algorithm>
#include <cstdlib>

namespace Brevanteclor {
namespace WRT {

namespace ForecastLayoutTestsDetail {

// Tells running text from table rows by the widths of column sets, and fits given column lists to
// sets already found. AllowsTableLayout and IsListItemPair rest on the small shape tests in this
// namespace, which compare widths with the line height or the text width. FitColumnsToSegmentSet
// and MergeLayoutWithSet change the caller's lists after their checks have passed, while
// RankSetsByCount and SumCountsOfNestedSets build on totals the caller has started.
int64_t Width(const ColumnData& S, size_t i) { return static_cast<int64_t>(S.Rights[i]) - S.Lefts[i]; }
int64_t Span(const ColumnData& S) {
  return S.Count() ? static_cast<int64_t>(S.Rights.back()) - S.Lefts.front() : 0;
}
// A label column before a long text: wide when the label is under three
// line heights, narrow when under one and a half.
bool IsWideLabelLine(const ColumnData& S) {
  if (S.Count() != 2)
    return false;
  // With a line height of 12 the label must be under 36 wide, the text over 84 and the gap between
  // them under 60.
  const int64_t h = S.LineHeight;
  return Width(S, 0) < h * 30 / 10 && Width(S, 1) > 7 * h &&
         static_cast<int64_t>(S.Lefts[1]) - S.Rights[0] < 5 * h;
}
bool IsNarrowLabelLine(const ColumnData& S) {
  return IsWideLabelLine(S) && Width(S, 0) < static_cast<int64_t>(S.LineHeight) * 15 / 10;
}
// Needs two columns; callers test IsWideLabelLine first, which ensures that.
int64_t GapMiddle(const ColumnData& S) { return ForecastStructCalc::Mid(S.Rights[0], S.Lefts[1]); }
// Two text columns that halve the text width.
bool IsTwoHalves(const ColumnData& S) {
  if (S.Count() != 2 || S.Flags.size() < 2 || S.Flags[0] != 0 || S.Flags[1] != 0)
    return false;
  const int64_t w0 = Width(S, 0), w1 = Width(S, 1), o = w0 + w1, W = S.TextWidth;
  // For a text width of 5000, t is 1000 and u is 500. Columns of 2300 and 2400 leave 300 free, and
  // each lies within 500 of both 2350 and 2500, so they pass.
  const int64_t t = static_cast<int64_t>(0.2 * static_cast<double>(W)), u = t / 2;
  return o <= W && W - o < t && std::llabs(o / 2 - w0) <= u && std::llabs(W / 2 - w0) <= u &&
         std::llabs(o / 2 - w1) <= u && std::llabs(W / 2 - w1) <= u;
}
// A narrow first column before a column of most of the text width.
bool IsLabelBeforeText(const ColumnData& S) {
  return S.Count() == 2 && static_cast<double>(Width(S, 0)) < 0.1 * S.TextWidth &&
         static_cast<double>(Width(S, 1)) > 0.7 * S.TextWidth;
}

} // namespace ForecastLayoutTestsDetail

// True means that nothing here speaks against a table, which is also the answer for an index out
// of range. Tests on G need a minimum for the segment's line count c, tests on R the same minimum
// for a, so a single line is not enough to refuse.
bool ForecastStructCalc::AllowsTableLayout(int r, int a, int g, const std::vector<ColumnData>& lineSets,
                                           const std::vector<ColumnData>& segmentSets,
                                           const std::vector<TableSegment>& segments) const {
  namespace D = ForecastLayoutTestsDetail;
  if (r < 0 || static_cast<size_t>(r) >= lineSets.size() || g < 0 || static_cast<size_t>(g) >= segments.size())
    return true;
  const TableSegment& seg = segments[static_cast<size_t>(g)];
  if (seg.ColSet < 0 || static_cast<size_t>(seg.ColSet) >= segmentSets.size())
    return true;
  const ColumnData& R = lineSets[static_cast<size_t>(r)];
  const ColumnData& G = segmentSets[static_cast<size_t>(seg.ColSet)];
  const int c = seg.LineCount;
  // A lone column covering over 70% of the other set's span is refused: 3600 against a span of
  // 5000, for example.
  if (c > 1 && G.Count() == 1 && R.Count() >= 2 && static_cast<double>(D::Width(G, 0)) > 0.7 * D::Span(R))
    return false;
  if (a > 1 && R.Count() == 1 && G.Count() >= 2 && static_cast<double>(D::Width(R, 0)) > 0.7 * D::Span(G))
    return false;
  if (c > 1 && D::IsLabelBeforeText(G))
    return false;
  if (a > 1 && D::IsLabelBeforeText(R))
    return false;
  if (!RaiseTableTops)
    return true;
  if (c > 2 && D::IsTwoHalves(G))
    return false;
  if (a > 2 && D::IsTwoHalves(R))
    return false;
  return true;
}

// The first branch takes A as the label line, the second B. A partner with a single column is
// accepted once the position tests pass, and two wide label lines are refused.
bool ForecastStructCalc::IsListItemPair(const ColumnData& A, const ColumnData& B) {
  namespace D = ForecastLayoutTestsDetail;
  if (D::IsWideLabelLine(A)) {
    if (B.Count() && D::GapMiddle(A) < B.Lefts[0] && !D::IsNarrowLabelLine(A))
      return false;
    if (B.Count() < 2)
      return true;
    if (D::IsWideLabelLine(B))
      return false;
  } else {
    if (B.Count() != 2 || A.Count() == 0)
      return false;
    if (!(D::IsNarrowLabelLine(B) || (D::IsWideLabelLine(B) && D::GapMiddle(B) >= A.Lefts[0])))
      return false;
    if (A.Count() < 2)
      return true;
  }
  // Both sets have at least two columns here. They pair when one's first column touches or
  // overlaps the other's second, as a right edge of 399 does with a left edge of 400.
  return static_cast<int64_t>(B.Rights[0]) + 1 >= A.Lefts[1] || static_cast<int64_t>(A.Rights[0]) + 1 >= B.Lefts[1];
}

int ForecastStructCalc::FitColumnsToSegmentSet(int& n, std::vector<int32_t>& lefts, std::vector<int32_t>& rights,
                                               int top, int bottom) const {
  if (Segments.empty() || ColSets.empty())
    return -1;
  const int H = PageHeight();
  if (H < 1)
    return -1;
  // The range may lie on a later page, with pages laid end to end: for a page height of 800, 1650
  // to 1700 becomes 50 to 100 on page PageNumber() + 2.
  const int k = bottom / H;
  const int target = PageNumber() + k;
  top -= k * H;
  bottom -= k * H;
  size_t i = 0;
  while (i + 1 < Segments.size() && !(Segments[i].PageNo >= target && Segments[i].Bottom > top))
    ++i;
  const TableSegment& s = Segments[i];
  if (s.PageNo > target || s.Top < top || s.Bottom > bottom || s.LineCount < 2)
    return -1;
  // A second segment starting inside the range would make the choice ambiguous.
  if (i + 1 < Segments.size() && Segments[i + 1].PageNo <= target && Segments[i + 1].Top < bottom)
    return -1;
  if (s.ColSet < 0 || static_cast<size_t>(s.ColSet) >= ColSets.size())
    return -1;
  const size_t m = std::min({static_cast<size_t>(std::max(n, 0)), lefts.size(), rights.size()});
  if (n <= 0 || m == 0)
    return -1;
  const ColumnData& S = ColSets[static_cast<size_t>(s.ColSet)];
  if (S.Count() == 0)
    return -1;
  size_t c = 0;
  // c moves only forward, so the given columns must ascend. Each has to lie whole within one set
  // column, though several may share one. Until this loop has passed, n and both lists are
  // untouched.
  for (size_t col = 0; col < m; ++col) {
    while (c + 1 < S.Count() && !(S.Rights[c] > lefts[col]))
      ++c;
    if (lefts[col] < S.Lefts[c] || rights[col] > S.Rights[c])
      return -1;
  }
  n = static_cast<int>(S.Count());
  lefts = S.Lefts;
  rights = S.Rights;
  return static_cast<int>(i);
}

bool ForecastStructCalc::MergeLayoutWithSet(std::vector<int32_t>& lefts, std::vector<int32_t>& rights, int s) const {
  const size_t n = std::min(lefts.size(), rights.size());
  if (n == 0)
    return true;
  if (s < 0 || static_cast<size_t>(s) >= ColSets.size() || ColSets[static_cast<size_t>(s)].Count() < n)
    return false;
  const ColumnData& S = ColSets[static_cast<size_t>(s)];
  // Widened edges are collected in copies, so a failure leaves the caller's lists alone. Set
  // columns beyond the first n are not taken over.
  std::vector<int32_t> L(lefts.begin(), lefts.begin() + static_cast<std::ptrdiff_t>(n));
  std::vector<int32_t> R(rights.begin(), rights.begin() + static_cast<std::ptrdiff_t>(n));
  for (size_t i = 0; i < n; ++i) {
    const int32_t lo = std::min(S.Lefts[i], lefts[i]);
    const int32_t hi = std::max(rights[i], S.Rights[i]);
    if (i > 0 && static_cast<int64_t>(std::min(S.Rights[i - 1], R[i - 1])) + 1 >= lo)
      return false;
    // hi is held against the left edge the next column will take, so neighbours stay at least two
    // units apart: 230 passes with 232 to its right and fails with 231.
    if (i + 1 < n && static_cast<int64_t>(hi) + 1 >= std::min(S.Lefts[i + 1], lefts[i + 1]))
      return false;
    L[i] = lo;
    R[i] = hi;
  }
  lefts = L;
  rights = R;
  return true;
}

void ForecastStructCalc::RankSetsByCount(const std::vector<int>& sets, const std::vector<int>& counts, int& best,
                                         int& bestCount, int& second, int& secondCount, int& wide) const {
  const std::shared_ptr<Page>& page = SourceTokenizer->GetPage();
  const double pageWidth = page ? page->GetWidth() : 0.0;
  const size_t n = std::min(sets.size(), counts.size());
  for (size_t k = 0; k < n; ++k) {
    if (sets[k] < 0 || static_cast<size_t>(sets[k]) >= ColSets.size())
      continue;
    const ColumnData& S = ColSets[static_cast<size_t>(sets[k])];
    const int c = counts[k];
    // The old best moves down before it is overwritten. With totals starting at 0, counts of 5, 9
    // and 9 leave the second set as best and the third as second.
    if (c > bestCount && S.Count() >= 4) {
      second = best;
      secondCount = bestCount;
      best = sets[k];
      bestCount = c;
    } else if (c > secondCount && S.Count() >= 4) {
      second = sets[k];
      secondCount = c;
    }
    // Without a page the width is 0, so a single column of any positive width counts as wide.
    if (S.Count() == 1 && static_cast<double>(S.Rights[0]) - S.Lefts[0] > 0.3 * pageWidth)
      wide += c;
  }
}

void ForecastStructCalc::SumCountsOfNestedSets(const std::vector<int>& sets, const std::vector<int>& counts, int& sum,
                                               int excluded1, int excluded2, const std::vector<int32_t>& lefts,
                                               const std::vector<int32_t>& rights) const {
  const size_t m = std::min(lefts.size(), rights.size());
  const size_t n = std::min(sets.size(), counts.size());
  for (size_t k = 0; k < n; ++k) {
    const int s = sets[k];
    if (s == excluded1 || s == excluded2 || s < 0 || static_cast<size_t>(s) >= ColSets.size())
      continue;
    const ColumnData& S = ColSets[static_cast<size_t>(s)];
    if (m < S.Count() || S.Count() < 2 || m < 1)
      continue;
    bool fits = true;
    for (size_t j = 0; j < S.Count() && fits; ++j) {
      if (S.Lefts[j] < lefts[0]) {
        fits = false;
        break;
      }
      // Finds the layout column that reaches far enough right. With 0 to 100 and 120 to 200, a
      // column from 130 to 190 passes the first and fits the second, while 90 to 150 fails because
      // it starts before 120. Testing o + 1 == m first keeps the index in range.
      for (size_t o = 0; rights[o] < S.Rights[j]; ++o)
        if (o + 1 == m || S.Lefts[j] < lefts[o + 1]) {
          fits = false;
          break;
        }
    }
    if (fits)
      sum += counts[k];
  }
}

} // namespace WRT
} // namespace Brevanteclor

// The tidying at the end of the main pass: short segments caught between
// two parts of one table rejoin it, and the evidence that a wide column of
// one set is two columns of another.
#include "engine/forecast/ForecastStructCalc.h"

#include <algorithm>

namespace Brevanteclor {
namespace WRT {

namespace ForecastTidyingDetail {

// The sign is tested before the cast to size_t, so a negative set index simply counts as not
// valid.
bool Valid(int i, const std::vector<ColumnData>& S) { return i >= 0 && static_cast<size_t>(i) < S.size(); }

// Walks the triples A, M, B of L where A and B are close parts of one
// table around M (of at most maxLines lines and another set); fits(X, Y)
// decides whether M's set goes into the table's.
template <class Fits>
bool AbsorbBetween(std::vector<TableSegment>& L, const std::vector<ColumnData>& S, int grid, int maxLines,
                   Fits fits) {
  if (L.size() < 3)
    return false;
  bool changed = false;
  for (size_t i = 1; i + 1 < L.size(); ++i) {
    const TableSegment& A = L[i - 1];
    TableSegment& M = L[i];
    const TableSegment& B = L[i + 1];
    if (A.PageNo != B.PageNo || M.PageNo != A.PageNo || A.ColSet != B.ColSet || M.LineCount < 1 ||
        M.LineCount > maxLines || !Valid(A.ColSet, S) || !Valid(M.ColSet, S))
      continue;
    const ColumnData& X = S[static_cast<size_t>(A.ColSet)];
    // LineHeight is in grid units while the segments' Y values are not, so each gap is scaled by
    // grid first, in double to avoid int overflow. With grid 10 and LineHeight 120 the limit is
    // 180: a gap of 17 gives 170 and passes, a gap of 18 does not.
    const double limit = 1.5 * X.LineHeight;
    if (!(static_cast<double>(grid) * (static_cast<double>(M.FirstLineY) - A.Bottom) < limit &&
          static_cast<double>(grid) * (static_cast<double>(B.FirstLineY) - M.Bottom) < limit))
      continue;
    const ColumnData& Y = S[static_cast<size_t>(M.ColSet)];
    // Counts the table's columns that hold a column of M, not the reverse. If M has three columns
    // and two of them fall into one table column, count is 2, not 3, and M keeps its set.
    size_t count = 0;
    for (size_t k = 0; k < X.Count(); ++k) {
      bool held = false;
      for (size_t y = 0; y < Y.Count() && !held; ++y)
        held = fits(X, k, Y, y);
      count += held ? 1 : 0;
    }
    if (count == Y.Count()) {
      // Only the set index changes. The three segments stay separate and the table's columns are
      // not widened, which is why fits has to demand containment.
      M.ColSet = A.ColSet;
      changed = true;
    }
  }
  return changed;
}

} // namespace ForecastTidyingDetail

bool ForecastStructCalc::AbsorbSandwichedLine(std::vector<TableSegment>& L, const std::vector<ColumnData>& S,
                                              int grid) {
  return ForecastTidyingDetail::AbsorbBetween(L, S, grid, 1, [](const ColumnData& X, size_t k, const ColumnData& Y,
                                                                size_t y) {
    // For a single line it is enough that its Lows to Highs range lies within the table column's
    // Lefts to Rights.
    return y < Y.Lows.size() && y < Y.Highs.size() && Y.Lows[y] >= X.Lefts[k] && Y.Highs[y] <= X.Rights[k];
  });
}

bool ForecastStructCalc::AbsorbSandwichedLines(std::vector<TableSegment>& L, const std::vector<ColumnData>& S,
                                               int grid) {
  return ForecastTidyingDetail::AbsorbBetween(L, S, grid, 4, [](const ColumnData& X, size_t k, const ColumnData& Y,
                                                                size_t y) {
    // Up to four lines must pass a stricter test: Lows to Highs within Lows to Highs, and Lefts to
    // Rights within Lefts to Rights.
    return y < Y.Lows.size() && y < Y.Highs.size() && k < X.Lows.size() && k < X.Highs.size() &&
           Y.Lows[y] >= X.Lows[k] && Y.Highs[y] <= X.Highs[k] && Y.Lefts[y] >= X.Lefts[k] &&
           Y.Rights[y] <= X.Rights[k];
  });
}

// On true, j is the wide column of X and i the column of T[r] that starts inside it; on false
// neither is written.
bool ForecastStructCalc::FindSplitEvidence(int v, int r, const ColumnData& X, int& j, int& i,
                                           const std::vector<ColumnData>& T,
                                           const std::vector<TableSegment>& M) const {
  namespace D = ForecastTidyingDetail;
  if (!D::Valid(r, T))
    return false;
  const ColumnData& R = T[static_cast<size_t>(r)];
  for (size_t c = 0; c < R.Count() && c < R.Lows.size(); ++c) {
    const int64_t start = R.Lows[c];
    size_t x = 0;
    // The start must lie well inside the wide column: with Lows 100 and LineHeight 60, 220 is
    // still too close and 221 qualifies.
    while (x < X.Count() && !(x < X.Lows.size() && x < X.Highs.size() && X.Lows[x] <= start &&
                              start <= X.Highs[x] && start - X.Lows[x] > 2 * static_cast<int64_t>(X.LineHeight)))
      ++x;
    if (x == X.Count())
      continue;
    size_t cursor = 0;
    for (const TableSegment& m : M) {
      if (m.ColSet != v)
        continue;
      size_t e = cursor;
      while (e < Segments.size() &&
             !(Segments[e].PageNo == m.PageNo && m.Top <= Segments[e].Bottom && Segments[e].Bottom <= m.Bottom))
        ++e;
      if (e == Segments.size())
        continue;
      // The search only moves forward, so M and Segments must run in the same order. The cursor
      // stays on e, not past it, because the next m may match the same segment.
      cursor = e;
      if (!D::Valid(Segments[e].ColSet, ColSets))
        continue;
      const ColumnData& E = ColSets[static_cast<size_t>(Segments[e].ColSet)];
      // The evidence is a column that begins in the same wide column but ends more than 2 units
      // before column c begins: Rights 200 against Lefts 203 counts, against 202 does not.
      for (size_t t = 0; t < E.Count() && t < E.Lows.size(); ++t)
        if (X.Lows[x] <= E.Lows[t] && E.Lows[t] <= X.Highs[x] &&
            static_cast<int64_t>(E.Rights[t]) + 2 < R.Lefts[c]) {
          j = static_cast<int>(x);
          i = static_cast<int>(c);
          return true;
        }
    }
  }
  return false;
}

} // namespace WRT
} // namespace Brevanteclor

// A column set rebuilt from the page's own tables: each of its columns
// takes the columns of the calculator's sets that lie within its tolerant
// bounds, over the segments of the set; columns nothing fell into go.
#include "engine/forecast/ForecastStructCalc.h"

#include <algorithm>

namespace Brevanteclor {
namespace WRT {

namespace RefitDetail {

// Column x of A falls into column j of W: the first time it gives j its
// edges, later ones widen them; neighbours must stay apart (false when
// they cannot).
bool MapColumn(ColumnData& W, const ColumnData& L, std::vector<char>& marked, size_t j, const ColumnData& A,
               size_t x) {
  if (!marked[j]) {
    W.Lefts[j] = A.Lefts[x];
    W.Rights[j] = A.Rights[x];
    W.Lows[j] = std::max(A.Lows[x], L.Lows[j]);
    W.Highs[j] = std::min(A.Highs[x], L.Highs[j]);
    W.Flags[j] = A.Flags[x];
    marked[j] = 1;
  } else {
    W.Lefts[j] = std::min(W.Lefts[j], A.Lefts[x]);
    W.Rights[j] = std::max(W.Rights[j], A.Rights[x]);
    W.Lows[j] = std::max(std::min(W.Lows[j], A.Lows[x]), L.Lows[j]);
    W.Highs[j] = std::min(std::max(W.Highs[j], A.Highs[x]), L.Highs[j]);
    W.Flags[j] = W.Flags[j] & A.Flags[x];
  }
  if (j > 0 && static_cast<int64_t>(W.Rights[j - 1]) + 1 >= W.Lefts[j]) {
    if (static_cast<int64_t>(W.Highs[j - 1]) + 2 >= W.Lefts[j])
      return false;
    W.Rights[j - 1] = A.Lefts[x] - 2;
  }
  if (j + 1 < W.Count() && static_cast<int64_t>(W.Rights[j]) + 1 >= W.Lefts[j + 1]) {
    if (static_cast<int64_t>(A.Highs[x]) + 2 >= W.Lefts[j + 1])
      return false;
    W.Rights[j] = W.Lefts[j + 1] - 2;
  }
  return true;
}

} // namespace RefitDetail

bool ForecastStructCalc::RefitColSetToPage(int k, std::vector<ColumnData>& L,
                                           const std::vector<TableSegment>& S) const {
  namespace D = RefitDetail;
  if (k < 0 || static_cast<size_t>(k) >= L.size() || !L[static_cast<size_t>(k)].IsConsistent())
    return false;
  const ColumnData& set = L[static_cast<size_t>(k)];
  ColumnData W = set;
  std::vector<char> marked(W.Count(), 0);
  for (const TableSegment& s : S) {
    if (s.ColSet != k)
      continue;
    for (const TableSegment& g : Segments) {
      if (g.PageNo < s.PageNo)
        continue;
      if (g.PageNo > s.PageNo)
        break;
      const int64_t o = (static_cast<int64_t>(g.Top) + g.Bottom) / 2;
      if (o < s.Top || o > s.Bottom) {
        if (s.Bottom < o)
          break;
        continue;
      }
      if (g.ColSet < 0 || static_cast<size_t>(g.ColSet) >= ColSets.size())
        continue;
      const ColumnData& A = ColSets[static_cast<size_t>(g.ColSet)];
      if (!A.IsConsistent())
        continue;
      for (size_t j = 0; j < W.Count(); ++j)
        for (size_t x = 0; x < A.Count(); ++x)
          if (InRange(A.Lows[x], set.Lows[j], set.Highs[j]) && InRange(A.Highs[x], set.Lows[j], set.Highs[j]) &&
              !D::MapColumn(W, set, marked, j, A, x))
            return false;
    }
  }
  for (size_t j = W.Count(); j-- > 0;)
    if (!marked[j])
      W.EraseColumn(j);
  if (W.Count() == 0)
    return false;
  ColumnData& out = L[static_cast<size_t>(k)];
  out.Lefts = W.Lefts;
  out.Rights = W.Rights;
  out.Aligns = W.Aligns;
  out.Flags = W.Flags;
  out.Lows = W.Lows;
  out.Highs = W.Highs;
  return true;
}

} // namespace WRT
} // namespace Brevanteclor

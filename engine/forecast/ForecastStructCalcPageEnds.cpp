// The lines at the foot of every page (a running foot under the tables)
// come out of the page passes with a set per page: one set is enough.
#include "engine/forecast/ForecastStructCalc.h"

#include <algorithm>

namespace Brevanteclor {
namespace WRT {

namespace PageEndsDetail {

bool Valid(int i, size_t n) { return i >= 0 && static_cast<size_t>(i) < n; }

// The set at keep takes source's columns and attributes but keeps its own
// line count, so the merge that follows sums both.
void TakeOver(ColumnData& keep, const ColumnData& source) {
  const int32_t lines = keep.LineCount;
  keep = source;
  keep.LineCount = lines;
}

} // namespace PageEndsDetail

void ForecastStructCalc::MergePageEndColSets(int y, std::vector<ColumnData>& refs, std::vector<ColumnData>& sets,
                                             std::vector<TableSegment>& segs) const {
  namespace D = PageEndsDetail;
  int b = -1, c = -1;
  const size_t n = segs.size();
  for (size_t i = 0; i < n; ++i) {
    const TableSegment& s = segs[i];
    if (s.FirstLineY <= y)
      continue;
    if (i == 0 || (i + 1 < n && segs[i + 1].PageNo == s.PageNo) || segs[i - 1].PageNo != s.PageNo)
      return;
    const TableSegment& prev = segs[i - 1];
    if (!D::Valid(s.ColSet, sets.size()) || !D::Valid(prev.ColSet, sets.size()))
      return;
    if ((static_cast<int64_t>(s.FirstLineY) - prev.Bottom) * GridUnitsPerPoint >
        2 * static_cast<int64_t>(sets[static_cast<size_t>(s.ColSet)].LineHeight))
      return;
    if (b < 0) {
      if (sets[static_cast<size_t>(s.ColSet)].Count() > sets[static_cast<size_t>(prev.ColSet)].Count())
        return;
      b = s.ColSet;
      c = prev.ColSet;
    } else if (s.ColSet != b || prev.ColSet != c) {
      return;
    }
  }
  if (b < 0 || b == c)
    return;
  const ColumnData& B = sets[static_cast<size_t>(b)];
  const ColumnData& C = sets[static_cast<size_t>(c)];
  if (B.Count() == 0)
    return;
  bool inside = false;
  for (size_t j = 0; j < C.Count(); ++j)
    if (B.Lefts[0] >= C.Lefts[j] && B.Rights[0] <= C.Rights[j])
      inside = true;
  if (!inside)
    return;
  const int keep = std::min(b, c), drop = std::max(b, c);
  D::TakeOver(sets[static_cast<size_t>(keep)], ColumnData(C));
  MergeColSets(keep, drop, refs, segs, sets);
}

void ForecastStructCalc::MergeColSetsBelow(int y, std::vector<ColumnData>& refs, std::vector<ColumnData>& sets,
                                           std::vector<TableSegment>& segs) const {
  namespace D = PageEndsDetail;
  int c = -1;
  ColumnData W;
  for (size_t i = 0; i < segs.size(); ++i) {
    if (segs[i].FirstLineY <= y)
      continue;
    const int e = segs[i].ColSet;
    if (!D::Valid(e, sets.size()))
      return;
    if (c < 0) {
      c = e;
      W = sets[static_cast<size_t>(c)];
      continue;
    }
    if (e == c)
      continue;
    const ColumnData& E = sets[static_cast<size_t>(e)];
    const size_t n = W.Count();
    if (E.Count() != n)
      return;
    ColumnData next = W;
    for (size_t j = 0; j < n; ++j) {
      const bool last = j + 1 == n;
      if (!last && !(static_cast<int64_t>(E.Rights[j]) < Half(static_cast<int64_t>(next.Rights[j]) + next.Lefts[j + 1]) - 1))
        return;
      next.Lefts[j] = std::min(next.Lefts[j], E.Lefts[j]);
      next.Rights[j] = std::max(next.Rights[j], E.Rights[j]);
      if (!last && !(static_cast<int64_t>(E.Lefts[j + 1]) > Half(static_cast<int64_t>(next.Rights[j]) + next.Lefts[j + 1]) + 1))
        return;
    }
    W = next;
    const int keep = std::min(c, e), drop = std::max(c, e);
    D::TakeOver(sets[static_cast<size_t>(keep)], W);
    MergeColSets(keep, drop, refs, segs, sets);
    c = keep;
    // The list shrank: references above the dropped set moved down, the
    // segments already seen too.
  }
}

} // namespace WRT
} // namespace Brevanteclor

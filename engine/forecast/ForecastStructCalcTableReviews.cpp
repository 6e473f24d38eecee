// Closing reviews of the multi-page table pass: short tails and totals
// rows that close the table above them, a table interrupted by a range of
// another set, and pairs of output sets that meet and merge.
#include "engine/forecast/ForecastStructCalc.h"

#include <algorithm>

namespace Brevanteclor {
namespace WRT {

namespace TableReviewsDetail {

bool Valid(int i, size_t n) { return i >= 0 && static_cast<size_t>(i) < n; }

bool Partners(const std::vector<ColumnData>& colSets, int a, int b) {
  return colSets[static_cast<size_t>(a)].TwinSet == b || colSets[static_cast<size_t>(b)].TwinSet == a;
}

// Two ranges of different, valid output sets of one zone that are not
// each other's partners.
bool Distinct(const TableSegment& u, const TableSegment& l, const std::vector<ColumnData>& colSets) {
  return u.ColSet != l.ColSet && Valid(u.ColSet, colSets.size()) && Valid(l.ColSet, colSets.size()) &&
         colSets[static_cast<size_t>(u.ColSet)].Zone == colSets[static_cast<size_t>(l.ColSet)].Zone &&
         !Partners(colSets, u.ColSet, l.ColSet);
}

// Every column of u lies inside a column of t (half a font size of t to
// spare on either side).
bool ColumnsInside(const ColumnData& u, const ColumnData& t) {
  const int64_t spare = std::max<int32_t>(t.LineHeight, 1) / 2;
  for (size_t k = 0; k < u.Count(); ++k) {
    bool inside = false;
    for (size_t j = 0; j < t.Count() && !inside; ++j)
      inside = static_cast<int64_t>(t.Lefts[j]) - spare <= u.Lefts[k] &&
               static_cast<int64_t>(u.Rights[k]) <= static_cast<int64_t>(t.Rights[j]) + spare;
    if (!inside)
      return false;
  }
  return u.Count() > 0;
}

} // namespace TableReviewsDetail

void ForecastStructCalc::FollowOutputRanges(const std::vector<TableSegment>& before, std::vector<TableSegment>& tables,
                                            std::vector<ColumnData>& colSets, std::vector<ColumnData>& sets) {
  // The passes that come here split, retarget or renumber ranges but never
  // add or remove one, so a range keeps its place in the list.
  if (before.size() == tables.size())
    for (TableSegment& t : TablesByBottom)
      for (size_t i = 0; i < before.size(); ++i)
        if (before[i] == t) {
          t = tables[i];
          break;
        }
  for (size_t s = colSets.size(); s-- > 0;)
    if (std::none_of(tables.begin(), tables.end(),
                     [s](const TableSegment& t) { return t.ColSet == static_cast<int32_t>(s); }))
      DropOutputColumnSet(static_cast<int>(s), sets, tables, colSets);
}

void ForecastStructCalc::MoveRangeToOutputSet(size_t index, int set, std::vector<TableSegment>& tables,
                                              std::vector<ColumnData>& colSets, std::vector<ColumnData>& sets) {
  namespace D = TableReviewsDetail;
  if (index >= tables.size() || !D::Valid(set, colSets.size()))
    return;
  TableSegment& r = tables[index];
  const int from = r.ColSet;
  if (from == set || !D::Valid(from, colSets.size()))
    return;
  for (TableSegment& t : TablesByBottom)
    if (t == r)
      t.ColSet = set;
  r.ColSet = set;
  colSets[static_cast<size_t>(set)].LineCount += r.LineCount;
  ColumnData& old = colSets[static_cast<size_t>(from)];
  old.LineCount = std::max(old.LineCount - r.LineCount, 0);
  // A set left without a range goes; its number is folded into the set
  // that took the range.
  if (std::none_of(tables.begin(), tables.end(), [from](const TableSegment& t) { return t.ColSet == from; }))
    FoldOutputColumnSet(set, from, sets, tables, colSets);
}

template <class Accept>
int ForecastStructCalc::NextAcceptedNeighbour(size_t from, const std::vector<TableSegment>& tables,
                                              const std::vector<ColumnData>& colSets, Accept&& accept) const {
  for (size_t i = from; i + 1 < tables.size(); ++i) {
    const TableSegment &u = tables[i], &l = tables[i + 1];
    if (!TableReviewsDetail::Distinct(u, l, colSets) || !accept(u, l))
      continue;
    // Not over a span of a table of an earlier page.
    if (u.PageNo == l.PageNo && InLongTableExtent(l.PageNo, l.FirstLineY, u.FirstLineY))
      continue;
    return static_cast<int>(i);
  }
  return -1;
}

template <class Accept>
bool ForecastStructCalc::MoveAcceptedNeighbours(std::vector<TableSegment>& tables, std::vector<ColumnData>& colSets,
                                                std::vector<ColumnData>& sets, Accept&& accept) {
  bool changed = false;
  for (int i = NextAcceptedNeighbour(0, tables, colSets, accept); i >= 0;
       i = NextAcceptedNeighbour(static_cast<size_t>(i) + 1, tables, colSets, accept)) {
    MoveRangeToOutputSet(static_cast<size_t>(i) + 1, tables[static_cast<size_t>(i)].ColSet, tables, colSets, sets);
    changed = true;
  }
  return changed;
}

bool ForecastStructCalc::ReviewTailTables(std::vector<TableSegment>& tables, std::vector<ColumnData>& colSets,
                                          std::vector<ColumnData>& sets) {
  const int64_t S = GridUnitsPerPoint;
  // The short lines over a table after a paragraph gap first, then the
  // short tails under one.
  const std::vector<TableSegment> before = tables;
  const bool above = AbsorbShortSegmentsAbove(tables, colSets);
  if (above)
    FollowOutputRanges(before, tables, colSets, sets);
  return MoveAcceptedNeighbours(tables, colSets, sets, [&](const TableSegment& t, const TableSegment& u) {
    if (t.PageNo != u.PageNo || t.LineCount <= 2 || u.LineCount > 3)
      return false;
    const int64_t F = std::max<int32_t>(colSets[static_cast<size_t>(t.ColSet)].LineHeight, 1);
    const int64_t gap = static_cast<int64_t>(u.FirstLineY) - t.Bottom;
    if (gap <= 0 || static_cast<double>(gap * S) >= 1.8 * static_cast<double>(F))
      return false;
    // A tail goes on at the table's own row pitch: its first row not much
    // further below the table than a row, its rows no wider apart.
    const double pitch = static_cast<double>(static_cast<int64_t>(t.Bottom) - t.FirstLineY) / (t.LineCount - 1);
    if (static_cast<double>(gap) > 1.7 * pitch)
      return false;
    if (u.LineCount > 1 &&
        static_cast<double>(static_cast<int64_t>(u.Bottom) - u.FirstLineY) / (u.LineCount - 1) > 1.5 * pitch)
      return false;
    // And in the table's columns: rows of another layout are a table of
    // their own.
    return TableReviewsDetail::ColumnsInside(colSets[static_cast<size_t>(u.ColSet)],
                                             colSets[static_cast<size_t>(t.ColSet)]);
  }) || above;
}

bool ForecastStructCalc::ReviewBoundaryTables(std::vector<TableSegment>& tables, std::vector<ColumnData>& colSets,
                                              const std::vector<TableSegment>& candidateGroups,
                                              const std::vector<ColumnData>& candidateSets,
                                              std::vector<ColumnData>& sets) {
  const int64_t S = GridUnitsPerPoint;
  // The table a loose totals row parts from the segment under it first.
  const std::vector<TableSegment> before = tables;
  const bool across = JoinAcrossTotalsRows(tables, colSets, candidateGroups, candidateSets);
  if (across)
    FollowOutputRanges(before, tables, colSets, sets);
  return MoveAcceptedNeighbours(tables, colSets, sets, [&](const TableSegment& t, const TableSegment& u) {
    if (t.PageNo != u.PageNo || u.LineCount != 1)
      return false;
    // A lone row on a loose totals line right under a table closes it.
    const bool totals = std::any_of(LooseTotalsSegments.begin(), LooseTotalsSegments.end(),
                                    [&](const TableSegment& b) { return b.PageNo == u.PageNo && b.Bottom == u.Bottom; });
    const int64_t F = std::max<int32_t>(colSets[static_cast<size_t>(t.ColSet)].LineHeight, 1);
    const int64_t gap = static_cast<int64_t>(u.FirstLineY) - t.Bottom;
    return totals && gap > 0 && gap * S < 2 * F;
  }) || across;
}

void ForecastStructCalc::ReviewColumnSetGaps(std::vector<ColumnData>& colSets, std::vector<TableSegment>& tables,
                                             std::vector<ColumnData>& sets) {
  // A footer-zone set that closes the body table of its pages first.
  const std::vector<TableSegment> before = tables;
  JoinFooterZoneSets(colSets, tables, sets);
  if (tables != before)
    FollowOutputRanges(before, tables, colSets, sets);
  const int64_t S = GridUnitsPerPoint;
  // Every fold removes an output set, so the scan restarts at most once per
  // set.
  for (size_t rounds = 0; rounds <= colSets.size() + 1; ++rounds) {
    bool folded = false;
    for (size_t i = 0; i + 2 < tables.size() && !folded; ++i) {
      const TableSegment &a = tables[i], &m = tables[i + 1], &c = tables[i + 2];
      if (a.PageNo != m.PageNo || m.PageNo != c.PageNo || a.ColSet != c.ColSet ||
          !TableReviewsDetail::Distinct(a, m, colSets))
        continue;
      const int s = a.ColSet, o = m.ColSet;
      const int64_t F = std::max<int32_t>(colSets[static_cast<size_t>(s)].LineHeight, 1);
      const int64_t above = static_cast<int64_t>(m.FirstLineY) - a.Bottom;
      const int64_t below = static_cast<int64_t>(c.FirstLineY) - m.Bottom;
      if (above * S >= 3 * F || below * S >= 3 * F || InLongTableExtent(a.PageNo, c.FirstLineY, a.FirstLineY))
        continue;
      ColumnData A = colSets[static_cast<size_t>(s)], B = colSets[static_cast<size_t>(o)];
      int outcome = 1;
      MergeColumnSets(A, B, outcome, true, true, colSets[static_cast<size_t>(s)], true, a.PageNo, -1,
                      static_cast<int>(std::max<int64_t>(above, below)), 0);
      if (outcome != 1)
        continue;
      const int kept = std::min(s, o), removed = std::max(s, o);
      const ColumnData& k = colSets[static_cast<size_t>(kept)];
      A.LinkedSet = k.LinkedSet;
      A.TwinSet = k.TwinSet;
      A.LineCount = k.LineCount;
      A.FirstPageNo = k.FirstPageNo;
      A.Zone = k.Zone;
      A.TextWidth = k.TextWidth;
      colSets[static_cast<size_t>(kept)] = A;
      FoldOutputColumnSet(kept, removed, sets, tables, colSets);
      folded = true;
    }
    if (!folded)
      break;
  }
}

void ForecastStructCalc::ReviewColumnSetPairs(std::vector<ColumnData>& colSets, std::vector<TableSegment>& tables,
                                              std::vector<ColumnData>& sets, int tolerance) {
  // A two-column header band repeated over the body below it first.
  const std::vector<TableSegment> before = tables;
  JoinHeaderZoneSets(colSets, tables, sets, tolerance);
  if (tables != before)
    FollowOutputRanges(before, tables, colSets, sets);
  for (size_t rounds = 0; rounds <= colSets.size() + 1; ++rounds) {
    bool folded = false;
    // Pairs of output sets whose ranges meet: next to each other on a page,
    // or the last range of a page and the first of the next.
    int a = -1, b = -1;
    ColumnData A;
    auto meetAndMerge = [&](const TableSegment& u, const TableSegment& l) {
      if (u.PageNo == l.PageNo) {
        // On a page: within four font sizes.
        const int64_t F = std::max<int32_t>(colSets[static_cast<size_t>(u.ColSet)].LineHeight, 1);
        if ((static_cast<int64_t>(l.FirstLineY) - u.Bottom) * GridUnitsPerPoint > 4 * F)
          return false;
      } else if (static_cast<int64_t>(u.PageNo) + 1 != l.PageNo) {
        // Over a page break: the last range of one page, the first of the
        // next.
        return false;
      }
      a = std::min(u.ColSet, l.ColSet);
      b = std::max(u.ColSet, l.ColSet);
      const ColumnData &sa = colSets[static_cast<size_t>(a)], &sb = colSets[static_cast<size_t>(b)];
      // Two-column sets over long tables must agree in both columns.
      const int rule =
          !ListLayout && sa.Count() == 2 && sb.Count() == 2 && u.LineCount > 5 && l.LineCount > 5 ? 122 : 12;
      A = sa;
      ColumnData B = sb;
      if (!MatchColSets(rule, B, A, tolerance, false))
        return false;
      A = sa;
      B = sb;
      int outcome = 1;
      MergeColumnSets(A, B, outcome, true, true, sa, true, l.PageNo, -1, 0, 0);
      return outcome == 1;
    };
    if (NextAcceptedNeighbour(0, tables, colSets, meetAndMerge) >= 0) {
      const ColumnData& sa = colSets[static_cast<size_t>(a)];
      A.LinkedSet = sa.LinkedSet;
      A.TwinSet = sa.TwinSet;
      A.LineCount = sa.LineCount;
      A.FirstPageNo = sa.FirstPageNo;
      A.Zone = sa.Zone;
      A.TextWidth = sa.TextWidth;
      colSets[static_cast<size_t>(a)] = A;
      FoldOutputColumnSet(a, b, sets, tables, colSets);
      folded = true;
    }
    if (!folded)
      break;
  }
}

} // namespace WRT
} // namespace Brevanteclor

// Merging two column sets of the multi-page table pass: into one set, or
// into two layouts of one table, judged against a reference layout; the
// candidate sets behind an output set merged into a copy; and the two
// signs that two layouts on one page are one table (vertical rules running
// through both, and the layouts taking turns on nearby pages).
#include "engine/forecast/ForecastStructCalc.h"

#include "engine/page/Page.h"
#include "engine/tokens/Tokenizer.h"

#include <algorithm>
#include <cstdlib>

namespace Brevanteclor {
namespace WRT {

namespace ColumnSetMergeDetail {

bool Usable(const ColumnData& s) { return s.Count() > 0 && s.IsConsistent(); }

// The gaps of ref that columns of s lie over: for each column of s, the
// middles of ref's columns inside it, less one.
int SwallowedGaps(const ColumnData& s, const ColumnData& ref) {
  int n = 0;
  for (size_t c = 0; c < s.Count(); ++c) {
    int inside = 0;
    for (size_t k = 0; k < ref.Count(); ++k) {
      const int64_t m = ForecastStructCalc::Mid(ref.Lefts[k], ref.Rights[k]);
      if (s.Lefts[c] < m && m < s.Rights[c])
        ++inside;
    }
    n += std::max(inside - 1, 0);
  }
  return n;
}

bool SingleBlank(const ColumnData& s) { return s.Count() == 1 && !s.Flags.empty() && s.Flags[0] == 0; }

} // namespace ColumnSetMergeDetail

void ForecastStructCalc::MergeColumnSets(ColumnData& a, ColumnData& b, int& outcome, bool firstFree,
                                         bool secondFree, const ColumnData& reference, bool hasReference, int page,
                                         int y, int distance, int breakSign) const {
  namespace D = ColumnSetMergeDetail;
  (void)page;
  (void)y;
  if (outcome != 1)
    return;
  if (!D::Usable(a) || !D::Usable(b)) {
    outcome = 0;
    return;
  }
  // The reference may be a itself: it is read as it stood on entry.
  const ColumnData ref = reference;
  const bool judgeByRef = hasReference && ref.Count() >= 2 && ref.IsConsistent();
  const int tol = XTolerance;
  const int64_t F = std::max<int32_t>(std::max(a.LineHeight, b.LineHeight), 1);
  const int64_t S = GridUnitsPerPoint;

  // One set: b's columns placed into a under the merge rule; a break row
  // inside the table asks for the stricter rule, since the layout may
  // change there.
  ColumnData A = a, B = b;
  bool one;
  if (breakSign != 0) {
    one = MatchColSets(17, B, A, tol, false);
  } else {
    // The merge rule, or, for the narrow sets it leaves to others, every
    // column paired by an edge with nothing left over.
    PlacementCounts n;
    one = PlaceColumns(12, B, A, tol, n) &&
          (AcceptPlacement(12, n, static_cast<int>(A.Count()), static_cast<int>(B.Count())) ||
           (n.Matched == static_cast<int>(A.Count()) && n.Unmatched == 0 && n.Adjusted < 2 && n.Shrunk == 0));
  }
  if (one && judgeByRef) {
    // A merged column over a gap of the reference joins what the table
    // keeps apart (no more than either set did already).
    const int before = std::max(D::SwallowedGaps(a, ref), D::SwallowedGaps(b, ref));
    one = D::SwallowedGaps(A, ref) <= before;
  }
  if (one) {
    a = std::move(A);
    b = std::move(B);
    return;
  }

  // Two layouts of one table: both of two or more columns, rows of one
  // height, near each other (a break row inside the table lifts the
  // distance limit), and spanning about the same width.
  if (!(firstFree || secondFree) || a.Count() < 2 || b.Count() < 2) {
    outcome = 0;
    return;
  }
  const int64_t fa = a.LineHeight, fb = b.LineHeight;
  const bool heights = static_cast<double>(std::llabs(static_cast<long long>(fa - fb))) <
                       0.35 * static_cast<double>(std::max<int64_t>(std::max(fa, fb), 1));
  const bool near = breakSign != 0 || std::llabs(static_cast<long long>(distance)) * S <= 4 * F;
  const int64_t aL = a.Lefts.front(), aR = a.Rights.back(), bL = b.Lefts.front(), bR = b.Rights.back();
  const int64_t overlap = std::min(aR, bR) - std::max(aL, bL);
  const int64_t wider = std::max(aR - aL, bR - bL);
  const bool span = wider > 0 && overlap * 5 >= wider * 4;
  bool layouts = heights && near && span;
  if (layouts && judgeByRef) {
    // Neither layout may lie over more than one gap of the reference.
    layouts = D::SwallowedGaps(a, ref) <= 1 && D::SwallowedGaps(b, ref) <= 1;
  }
  if (!layouts) {
    outcome = 0;
    return;
  }
  // The two layouts take one outer extent, where that keeps each in order.
  const int32_t left = static_cast<int32_t>(std::min(aL, bL)), right = static_cast<int32_t>(std::max(aR, bR));
  for (ColumnData* s : {&a, &b}) {
    if (s->Count() < 2 || left < s->Rights.front())
      s->Lefts.front() = std::min(s->Lefts.front(), left);
    if (s->Count() < 2 || right > s->Lefts.back())
      s->Rights.back() = std::max(s->Rights.back(), right);
  }
  outcome = 2;
}

bool ForecastStructCalc::MergeCandidatesInto(int limit, int outputSet, ColumnData& columns,
                                             const std::vector<ColumnData>& callerSets,
                                             const std::vector<TableSegment>& callerGroups,
                                             const std::vector<TableSegment>& tables) const {
  namespace D = ColumnSetMergeDetail;
  std::vector<int> found;
  if (FindOverlappingColSets(limit, outputSet, found, callerSets, callerGroups, tables, -1) < 0 || found.empty())
    return false;
  ColumnData work = columns;
  bool merged = false;
  for (int e : found) {
    if (e < 0 || static_cast<size_t>(e) >= callerSets.size())
      return false;
    const ColumnData& c = callerSets[static_cast<size_t>(e)];
    // A blank single column (a caption, a paragraph) says nothing of the
    // table's columns.
    if (D::SingleBlank(c))
      continue;
    ColumnData other = c;
    int outcome = 1;
    MergeColumnSets(work, other, outcome, true, true, work, true, -1, -1, 0, 0);
    if (outcome != 1)
      return false;
    merged = true;
  }
  if (!merged)
    return false;
  const ColumnData kept = columns;
  columns = std::move(work);
  columns.LinkedSet = kept.LinkedSet;
  columns.TwinSet = kept.TwinSet;
  columns.LineCount = kept.LineCount;
  columns.FirstPageNo = kept.FirstPageNo;
  columns.Zone = kept.Zone;
  columns.TextWidth = kept.TextWidth;
  return true;
}

int ForecastStructCalc::SplitColumnAtGap(ColumnData& s, const ColumnData& t, int tolerance) {
  if (!s.IsConsistent() || !t.IsConsistent())
    return -1;
  const int64_t tol = tolerance;
  for (size_t c = 0; c < s.Count(); ++c) {
    // Amounts keep their right end in Highs, not where their cells start.
    if (s.Flags[c] != 0)
      continue;
    for (size_t j = 0; j + 1 < t.Count(); ++j) {
      const int64_t gapLeft = t.Rights[j], gapRight = t.Lefts[j + 1];
      if (gapRight <= gapLeft + 1)
        continue;
      // The column reaches over the gap, and its cells start on both sides
      // of it: in column j and in column j + 1.
      const bool over = s.Lefts[c] <= gapLeft && s.Rights[c] >= gapRight;
      const bool startsInFirst = t.Lefts[j] - tol <= s.Lows[c] && s.Lows[c] <= gapLeft + tol;
      const bool startsInSecond = gapRight - tol <= s.Highs[c] && s.Highs[c] <= t.Rights[j + 1] + tol;
      if (!over || !startsInFirst || !startsInSecond)
        continue;
      const size_t n = c + 1;
      auto at = [n](std::vector<int32_t>& v) { return v.begin() + static_cast<std::ptrdiff_t>(n); };
      s.Lefts.insert(at(s.Lefts), static_cast<int32_t>(gapRight));
      s.Rights.insert(at(s.Rights), s.Rights[c]);
      s.Aligns.insert(at(s.Aligns), s.Aligns[c]);
      s.Flags.insert(at(s.Flags), s.Flags[c]);
      s.Lows.insert(at(s.Lows), static_cast<int32_t>(std::max<int64_t>(gapRight, s.Lows[c])));
      s.Highs.insert(at(s.Highs), s.Highs[c]);
      s.Rights[c] = static_cast<int32_t>(gapLeft);
      s.Highs[c] = static_cast<int32_t>(std::min<int64_t>(gapLeft, s.Highs[c]));
      return static_cast<int>(c);
    }
  }
  return -1;
}

int ForecastStructCalc::RetryMergeWithSplit(int set, int other, int& outcome, bool otherFree, ColumnData& merged,
                                            ColumnData& mergedOther, const std::vector<ColumnData>& colSets,
                                            const std::vector<TableSegment>& tables) const {
  // A split at a column of the neighbour that the calculator's own segments
  // show, first; the cut at a gap of the other set after it.
  const int before = outcome;
  if (SplitAtNeighbourColumn(set, other, outcome, otherFree, merged, mergedOther, colSets, tables))
    return 1;
  outcome = before;
  const size_t n = colSets.size();
  if (set < 0 || other < 0 || static_cast<size_t>(set) >= n || static_cast<size_t>(other) >= n || set == other)
    return 0;
  // Where the two meet: the nearest ranges of the two sets on one page.
  // Asked only once a column can be cut: over a long run the range pairs
  // are many and most pairs of sets have no such column.
  int page = -1;
  int dist = 0;
  bool met = false;
  auto meet = [&] {
    if (met)
      return;
    met = true;
    int64_t distance = 0;
    bool seen = false;
    std::vector<size_t> ofSet, ofOther;
    for (size_t i = 0; i < tables.size(); ++i) {
      if (tables[i].ColSet == set)
        ofSet.push_back(i);
      else if (tables[i].ColSet == other)
        ofOther.push_back(i);
    }
    for (size_t i = 0; i < tables.size(); ++i) {
      const TableSegment& u = tables[i];
      if (u.ColSet != set && u.ColSet != other)
        continue;
      for (size_t k : u.ColSet == set ? ofOther : ofSet) {
        const TableSegment& l = tables[k];
        if (u.PageNo != l.PageNo || u.Top > l.Top)
          continue;
        const int64_t d = std::llabs(static_cast<long long>(l.FirstLineY) - u.Bottom);
        if (!seen || d < distance) {
          seen = true;
          distance = d;
          page = u.PageNo;
        }
      }
    }
    dist = static_cast<int>(std::min<int64_t>(distance, 1000000));
  };
  for (int order = 0; order < 2; ++order) {
    const ColumnData& S = colSets[static_cast<size_t>(order == 0 ? set : other)];
    const ColumnData& T = colSets[static_cast<size_t>(order == 0 ? other : set)];
    // The cut is tried on a copy of the side it splits alone.
    ColumnData cutSide = S;
    if (SplitColumnAtGap(cutSide, T, XTolerance) < 0)
      continue;
    ColumnData A = order == 0 ? std::move(cutSide) : colSets[static_cast<size_t>(set)];
    ColumnData B = order == 0 ? colSets[static_cast<size_t>(other)] : std::move(cutSide);
    meet();
    const ColumnData ref = A;
    int o = 1;
    MergeColumnSets(A, B, o, true, otherFree, ref, true, page, -1, dist, 0);
    if (o != 1)
      continue;
    merged = std::move(A);
    mergedOther = std::move(B);
    outcome = 1;
    return 1;
  }
  return 0;
}

namespace ColumnSetMergeDetail {

struct PairRange {
  int64_t Page, Top, Bottom, FirstLineY;
  int Side;
};

// The ranges of set (side 0) and other (side 1) on the pages around page,
// in page and top order.
std::vector<PairRange> RangesAround(int page, int set, int other, const std::vector<TableSegment>& setRanges,
                              const std::vector<TableSegment>& otherRanges, int64_t pages) {
  std::vector<PairRange> parts;
  for (int side : {0, 1})
    for (const TableSegment& r : side == 0 ? setRanges : otherRanges)
      if (r.ColSet == (side == 0 ? set : other) && std::llabs(static_cast<long long>(r.PageNo) - page) <= pages)
        parts.push_back({r.PageNo, r.Top, r.Bottom, r.FirstLineY, side});
  std::stable_sort(parts.begin(), parts.end(), [](const PairRange& x, const PairRange& y) {
    return x.Page != y.Page ? x.Page < y.Page : x.Top < y.Top;
  });
  return parts;
}

} // namespace ColumnSetMergeDetail

bool ForecastStructCalc::SharedVerticalLines(int page, int set, int other,
                                             const std::vector<std::shared_ptr<Tokenizer>>& pageTokenizers,
                                             const std::vector<TableSegment>& setRanges,
                                             const std::vector<TableSegment>& otherRanges) {
  const Tokenizer* tz = nullptr;
  for (const std::shared_ptr<Tokenizer>& t : pageTokenizers)
    if (t && t->GetPage() && static_cast<int64_t>(t->GetPage()->GetNo()) == page) {
      tz = t.get();
      break;
    }
  if (!tz || tz->vLines.empty())
    return false;
  // The nearest pair of neighbouring ranges of the two sets on the page.
  const std::vector<ColumnSetMergeDetail::PairRange> parts =
      ColumnSetMergeDetail::RangesAround(page, set, other, setRanges, otherRanges, 0);
  int64_t bestGap = INT64_MAX;
  size_t upper = parts.size();
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    if (parts[i].Side == parts[i + 1].Side)
      continue;
    const int64_t gap = std::llabs(static_cast<long long>(parts[i + 1].FirstLineY - parts[i].Bottom));
    if (gap < bestGap) {
      bestGap = gap;
      upper = i;
    }
  }
  if (upper == parts.size())
    return false;
  const ColumnSetMergeDetail::PairRange &u = parts[upper], &l = parts[upper + 1];
  // A rule of the table's grid runs from above the first rows of both to
  // below the middle of the space between them.
  const double firstRow = static_cast<double>(std::min(u.FirstLineY, l.FirstLineY));
  const double middle = (static_cast<double>(u.Bottom) + static_cast<double>(l.FirstLineY)) / 2.0;
  int count = 0;
  for (const GraphicLine& v : tz->vLines) {
    const double lo = std::min(v.from, v.to), hi = std::max(v.from, v.to);
    if (lo < firstRow && hi > middle && ++count > 3)
      return true;
  }
  return false;
}

bool ForecastStructCalc::AlternatesOnNearbyPages(int page, int set, int other,
                                                 const std::vector<TableSegment>& setRanges,
                                                 const std::vector<TableSegment>& otherRanges) {
  // One table in two layouts shows as the layouts taking turns: one layout
  // between two parts of the other on a page, or the two next to each
  // other on two pages or more.
  const std::vector<ColumnSetMergeDetail::PairRange> parts =
      ColumnSetMergeDetail::RangesAround(page, set, other, setRanges, otherRanges, 10);
  int64_t lastPage = INT64_MIN;
  int pagesWithPair = 0;
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    const ColumnSetMergeDetail::PairRange &u = parts[i], &l = parts[i + 1];
    if (u.Page != l.Page || u.Side == l.Side)
      continue;
    if (i + 2 < parts.size() && parts[i + 2].Page == u.Page && parts[i + 2].Side == u.Side)
      return true;
    if (u.Page != lastPage) {
      lastPage = u.Page;
      if (++pagesWithPair >= 2)
        return true;
    }
  }
  return false;
}

bool ForecastStructCalc::ListShapesDiffer(const ColumnData& a, const ColumnData& b) {
  // A list: a narrow marker column (a bullet or an item number, under three
  // font sizes) before a wide text column (over seven), close to it (a gap
  // under five). A list does not merge with a table of two or more columns
  // that is not one.
  auto listShape = [](const ColumnData& s) {
    if (s.Count() != 2 || !s.IsConsistent())
      return false;
    const int64_t F = std::max<int32_t>(s.LineHeight, 1);
    const int64_t first = static_cast<int64_t>(s.Rights[0]) - s.Lefts[0];
    const int64_t second = static_cast<int64_t>(s.Rights[1]) - s.Lefts[1];
    const int64_t gap = static_cast<int64_t>(s.Lefts[1]) - s.Rights[0];
    return first < 3 * F && second > 7 * F && gap < 5 * F;
  };
  const bool la = listShape(a), lb = listShape(b);
  if (la == lb)
    return false;
  return (la ? b : a).Count() >= 2;
}

bool ForecastStructCalc::ForecastPairSeen(int from, int set, int other, const std::vector<TableSegment>& tables,
                                          const std::vector<TableSegment>& picked) {
  // The forecast saw a table start in the lower of two neighbouring ranges
  // of the two sets: they are two tables, whatever their columns say.
  for (size_t i = static_cast<size_t>(std::max(from, 0)); i + 1 < tables.size(); ++i) {
    const TableSegment &u = tables[i], &l = tables[i + 1];
    if (u.PageNo != l.PageNo ||
        !((u.ColSet == set && l.ColSet == other) || (u.ColSet == other && l.ColSet == set)))
      continue;
    for (const TableSegment& f : picked)
      if (f.PageNo == l.PageNo && l.Top < f.FirstLineY && f.FirstLineY <= l.Bottom)
        return true;
  }
  return false;
}

} // namespace WRT
} // namespace Brevanteclor

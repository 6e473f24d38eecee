// Two segments that follow each other on a page with different column sets
// may still be one table, cut by a heading, a gap or a totals line: a row
// of vetoes decides, and a merge starts the scan again.
#include "engine/forecast/ForecastStructCalc.h"

#include <algorithm>

namespace Brevanteclor {
namespace WRT {

namespace ForecastAdjacentSetsDetail {

// Looks for neighbouring segments on a page whose column sets can become one. Conditions on page,
// zone, gap and twins come first; then AlignColSets lines up copies of the two sets, and tests on
// overlap, markers, bands and number columns can still turn its match down. On a merge the aligned
// columns go to the lower index, the indices held in other lists are renumbered, and the scan
// restarts, since positions found earlier no longer hold.
bool Valid(int i, size_t n) { return i >= 0 && static_cast<size_t>(i) < n; }

// A column of one set that overlaps two columns of the other: merged, the
// two sets would either join columns one of them keeps apart or cut a cell
// of the other in two (a line of prose or a note over a table's columns).
bool ReachesAcrossGap(const ColumnData& a, const ColumnData& b) {
  // The comparisons are strict, so columns that merely touch do not count: 0 to 100 against 10 to
  // 40 and 60 to 90 holds two and returns true, while a neighbour starting at 100 is not held.
  for (size_t i = 0; i < a.Count(); ++i) {
    int held = 0;
    for (size_t k = 0; k < b.Count(); ++k)
      if (a.Lefts[i] < b.Rights[k] && b.Lefts[k] < a.Rights[i] && ++held > 1)
        return true;
  }
  return false;
}

} // namespace ForecastAdjacentSetsDetail

int ForecastStructCalc::MergeAdjacentSegmentSets(std::vector<ColumnData>& sets, std::vector<TableSegment>& segs,
                                                 const std::vector<ColumnData>& otherSets,
                                                 const std::vector<TableSegment>& otherSegs,
                                                 std::vector<ColumnData>& linked,
                                                 const std::vector<std::shared_ptr<Tokenizer>>& tokenizers, int t,
                                                 const std::vector<TableSegment>& markers) const {
  namespace D = ForecastAdjacentSetsDetail;
  // Pairs are kept as set indices and outlive a scan, so two sets that meet in several places are
  // aligned once; this is why a merge must renumber them.
  std::vector<std::pair<int, int>> tried;
  auto wasTried = [&](int a, int b) {
    for (const auto& x : tried)
      if ((x.first == a && x.second == b) || (x.first == b && x.second == a))
        return true;
    return false;
  };
  const int grid = GridUnitsPerPoint;
  // Every merge removes a set: the scans are bounded by the sets.
  for (size_t scan = 0; scan <= sets.size() + 1; ++scan) {
    int first = -1, last = -1;
    if (SearchTarget)
      SegmentsInSearchTarget(first, last, segs);
    bool merged = false;
    for (size_t j = 1; j < segs.size() && !merged; ++j) {
      const TableSegment p = segs[j - 1], q = segs[j];
      const int r = p.ColSet, s = q.ColSet;
      if (!D::Valid(r, sets.size()) || !D::Valid(s, sets.size()))
        continue;
      if (SearchTarget && EndsAtTotalsRow(static_cast<int>(j) - 1, segs, true))
        continue;
      const ColumnData& R = sets[static_cast<size_t>(r)];
      const ColumnData& S = sets[static_cast<size_t>(s)];
      if (r == s || p.PageNo != q.PageNo || R.Zone != S.Zone || (R.Count() < 3 && S.Count() < 3) ||
          !AllowsTableLayout(r, p.LineCount, static_cast<int>(j), sets, sets, segs))
        continue;
      // A wide gap needs the other segmentation to relate the two sets.
      const int64_t G = (static_cast<int64_t>(q.FirstLineY) - p.Bottom) * grid;
      const int64_t v = R.LineHeight;
      if (G > 3 * v) {
        bool wide = q.LineCount <= 2;
        if (!wide) {
          // Twice the mean line pitch of q, in grid units; q has at least three lines here, so the
          // divisor is not zero. Five lines over 48 points at 10 units a point give 240, and a gap
          // of 200 is then not wide.
          const int64_t P =
              static_cast<int64_t>(grid) * 2 * (static_cast<int64_t>(q.Bottom) - q.FirstLineY) / (q.LineCount - 1);
          wide = std::max(3 * v, P) < G;
        }
        if (wide && !AreColSetsRelated(30, r, s, otherSets, otherSegs, sets, segs))
          continue;
      }
      if (R.TwinSet >= 0 || S.TwinSet >= 0)
        continue;
      if (wasTried(r, s))
        continue;
      // Noted before the remaining vetoes: a refusal from here on is final for this call, while
      // the vetoes above leave the pair open for another place where the two sets meet.
      tried.push_back({r, s});
      if (InLongTableExtent(q.PageNo, q.FirstLineY, p.FirstLineY))
        continue;
      ColumnData A = R, B = S;
      int status = 1;
      bool blocked = false;
      if (IsListItemPair(A, B)) {
        status = 0;
      } else {
        ColumnData reference = R;
        AlignColSets(A, B, status, true, true, reference, false, -1, -1, 0, 0, 0, 0);
        if (status == 1) {
          ColumnData rc = R, sc = S;
          // A full match leaves A and B with equally many columns, so A's count speaks for both.
          // ReachesAcrossGap runs both ways because it looks for one column of its first set over
          // two of the second.
          blocked = (AreColSetsDistinct(static_cast<int>(A.Count()), rc, sc, t) || D::ReachesAcrossGap(R, S) ||
                     D::ReachesAcrossGap(S, R)) &&
                    !RuledAcrossSets(p.PageNo, r, s, tokenizers, sets, sets, segs, segs) &&
                    !SetsInterleave(p.PageNo, r, s, segs, segs);
        }
      }
      const int inTarget = WhichSetInSearchTarget(r, s, segs);
      if ((inTarget == 1 && A.Count() > R.Count()) || (inTarget == 2 && B.Count() > S.Count()))
        status = 0;
      const int pi = static_cast<int>(j) - 1;
      const bool holdsMark = !markers.empty() && PairHoldsMark(pi, r, s, segs, markers);
      if (CalcVariant && !blocked && status != 0 && !markers.empty()) {
        if (holdsMark) {
          ColumnData ra = R, sa = S;
          // With a mark in the pair, fewer than four columns on either side settle it. Wider sets
          // must agree in their number columns, tested on copies so that adopted columns stay out
          // of sets.
          if (R.Count() < 4 || S.Count() < 4) {
            status = 0;
          } else {
            AdoptOverlappingColSet(ra, 30, r, segs, otherSets, otherSegs);
            AdoptOverlappingColSet(sa, 30, s, segs, otherSets, otherSegs);
            if (!NumberColumnsAgree(ra, sa))
              status = 0;
          }
        } else if (MarkBeforeWiderSet(pi, markers, segs, sets) &&
                   !AreColSetsRelated(30, r, s, otherSets, otherSegs, sets, segs)) {
          status = 0;
        }
      }
      if (status != 0 && holdsMark) {
        const double lh = S.LineHeight;
        for (const TableSegment& band : Bands2) {
          if (band.PageNo != p.PageNo)
            continue;
          const double below = (static_cast<double>(band.FirstLineY) - q.FirstLineY) * grid;
          // For a q of several lines a band counts up to two line heights below its first line: 24
          // points with a line height of 120 units and 10 units a point.
          if (band.FirstLineY == q.FirstLineY || (q.LineCount > 1 && below >= 0 && below <= 2 * lh))
            blocked = true;
          if (j + 1 < segs.size()) {
            const TableSegment& after = segs[j + 1];
            if (band.FirstLineY == after.FirstLineY &&
                (after.PageNo == p.PageNo || (static_cast<double>(after.FirstLineY) - q.FirstLineY) * grid < 2 * lh))
              blocked = true;
          }
        }
      }
      if (SearchTarget && first >= 0 && holdsMark)
        status = 0;
      if (blocked || status != 1)
        continue;
      if (q.LineCount == 1 && A.Count() > R.Count()) {
        bool markInP = false;
        for (const TableSegment& m : markers)
          if (m.PageNo == p.PageNo && m.FirstLineY >= p.FirstLineY && m.FirstLineY <= p.Bottom)
            markInP = true;
        if ((B.Count() > S.Count() + 2 || markInP) && OneLineSetAtPageEdge(pi, s, {}, segs))
          continue;
      }
      if (R.Count() >= 4 && S.Count() >= 4) {
        ColumnData ra = R, sa = S;
        AdoptOverlappingColSet(ra, 30, r, segs, otherSets, otherSegs);
        AdoptOverlappingColSet(sa, 30, s, segs, otherSets, otherSegs);
        if (NumberColumnsCross(ra, sa) || NumberColumnsCross(sa, ra))
          continue;
      }
      if (SearchTarget && first >= 0 && RangeHoldsNeighbourSet(first, last, r, s, segs))
        continue;
      // One set, the lower index, with the aligned columns.
      const int m = std::min(r, s), M = std::max(r, s);
      RenumberTwinSets(r, s, sets);
      // A belongs to r and B to s: with r 4 and s 2, set 2 takes B. R and S refer into sets and
      // must not be read from here on.
      sets[static_cast<size_t>(m)] = s < r ? B : A;
      MergeColSets(m, M, linked, segs, sets);
      RenumberLinkedSets(M, m, linked);
      JoinNeighbourSegments(segs, sets, linked, t, true, true, false, false);
      // With M 4 and m 2 the pair (4, 5) becomes (2, 4). The merged set thus counts as tried
      // against the sets either of its halves was tried with.
      for (auto& x : tried) {
        for (int* e : {&x.first, &x.second}) {
          if (*e == M)
            *e = m;
          else if (*e > M)
            --*e;
        }
      }
      merged = true;
    }
    if (!merged)
      return 0;
  }
  return 0;
}

} // namespace WRT
} // namespace Brevanteclor

// The tidying that short segments decide: a few lines after a paragraph gap
// right above a table join it, columns of a big set that the short linked
// segments show as one are joined, and the candidate records that mark a
// table as going on pick its segment and set.
#include "engine/forecast/ForecastStructCalc.h"

#include <cmath>

namespace Brevanteclor {
namespace WRT {

namespace ForecastShortSegmentsDetail {

// Testing the sign before the cast matters: an index of -1 turned into size_t would be a huge
// number, and the callers subscript right after this check.
bool Valid(int i, const std::vector<ColumnData>& S) { return i >= 0 && static_cast<size_t>(i) < S.size(); }

// The core of column c of A lies inside the core of column k of B.
bool CoreInCore(const ColumnData& A, size_t c, const ColumnData& B, size_t k) {
  // A column index past either list gives false instead of a read out of bounds. The veto in
  // JoinColumnsByShortSegments relies on this when it asks about x + 1 on the last column.
  return c < A.Lows.size() && c < A.Highs.size() && k < B.Lows.size() && k < B.Highs.size() && A.Lows[c] >= B.Lows[k] &&
         A.Highs[c] <= B.Highs[k];
}

// Some column of A has its core inside core k of B; its index, or -1.
int ColumnInCore(const ColumnData& A, const ColumnData& B, size_t k) {
  // The leftmost fitting column wins, so a caller that wants its neighbour can go on from the
  // returned index plus one.
  for (size_t c = 0; c < A.Count(); ++c)
    if (CoreInCore(A, c, B, k))
      return static_cast<int>(c);
  return -1;
}

// y in [top, bottom].
bool Holds(const TableSegment& s, int y) { return s.Top <= y && y <= s.Bottom; }

} // namespace ForecastShortSegmentsDetail

// Works on two lists at once: L and S are the coarse tables being changed, while Segments and
// ColSets are the finer reading that shows where the lines group. For a pair of neighbours in L it
// looks for at most three fine lines at the end of the upper one that stand below a wide gap and
// fit the lower one's columns, then moves the border up over them. The result tells whether
// anything moved.
bool ForecastStructCalc::AbsorbShortSegmentsAbove(std::vector<TableSegment>& L, std::vector<ColumnData>& S) const {
  namespace D = ForecastShortSegmentsDetail;
  if (L.size() < 2)
    return false;
  const double grid = GridUnitsPerPoint;
  bool changed = false;
  for (size_t i = 1; i < L.size(); ++i) {
    if (Segments.size() < 2)
      break;
    const size_t pi = i - 1;
    // Requiring at least three lines also keeps the division by LineCount - 1 below away from
    // zero.
    if (L[pi].PageNo != L[i].PageNo || !D::Valid(L[i].ColSet, S) || L[i].LineCount <= 2)
      continue;
    const ColumnData& CS = S[static_cast<size_t>(L[i].ColSet)];
    if (!(grid * (static_cast<double>(L[i].FirstLineY) - L[pi].Bottom) < 1.8 * CS.LineHeight))
      continue;
    const int page = L[i].PageNo;
    // Distance from one line to the next in the lower table: five lines with the first at 100 and
    // the bottom at 148 give 48 / 4 = 12. The limits below are multiples of this value.
    const int64_t pitch = (static_cast<int64_t>(L[i].Bottom) - L[i].FirstLineY) / (L[i].LineCount - 1);
    for (size_t t = 1; t < Segments.size(); ++t) {
      const TableSegment& T = Segments[t];
      if (T.PageNo > page)
        break;
      // A fine segment counts as the tail of the upper table when both end at exactly the same y.
      if (T.PageNo != page || T.Bottom != L[pi].Bottom || T.LineCount > 3)
        continue;
      int sum = 0;
      // Climbs from the tail towards the page top. The test l >= 1 comes first because the loop
      // reads Segments[l - 1] and l is unsigned.
      for (size_t l = t; l >= 1 && Segments[l - 1].PageNo >= page; --l) {
        const TableSegment& E = Segments[l];
        sum += E.LineCount;
        if (sum > 3)
          break;
        // Without a wide gap above E the climb goes on, and E stays part of the lines that would
        // move. With a pitch of 12 the gap must exceed 20.4.
        if (!(static_cast<double>(E.FirstLineY) - Segments[l - 1].Bottom > 1.7 * static_cast<double>(pitch)))
          continue;
        // A single line has no pitch of its own, so the line height of its set stands in, turned
        // from grid units into page units. Without a valid set the value is 0 and passes the next
        // test; with a pitch of 12, anything above 18 ends the climb.
        int64_t pitchE = 0;
        if (E.LineCount == 1)
          pitchE =
              D::Valid(E.ColSet, ColSets) ? ColSets[static_cast<size_t>(E.ColSet)].LineHeight / GridUnitsPerPoint : 0;
        else if (E.LineCount > 1)
          pitchE = (static_cast<int64_t>(E.Bottom) - E.FirstLineY) / (E.LineCount - 1);
        if (static_cast<double>(pitchE) > 1.5 * static_cast<double>(pitch))
          break;
        bool covered = true;
        for (size_t e = l; e <= t && covered; ++e) {
          if (!D::Valid(Segments[e].ColSet, ColSets)) {
            covered = false;
            break;
          }
          const ColumnData& Y = ColSets[static_cast<size_t>(Segments[e].ColSet)];
          // A lone column over more than 90 percent of the text width looks like running text and
          // must not be pulled into the table.
          if (Y.Count() == 1 && static_cast<double>(Y.Rights[0]) - Y.Lefts[0] > 0.9 * Y.TextWidth) {
            covered = false;
            break;
          }
          // Counts the columns of the lower table that hold a core of Y, not the cores themselves.
          // Three cores of which two share one table column give a count of 2, which is less than
          // 3, so two separate columns are not squeezed into one.
          size_t count = 0;
          for (size_t g = 0; g < CS.Count(); ++g) {
            bool held = false;
            for (size_t y = 0; y < Y.Count() && !held; ++y)
              held = y < Y.Lows.size() && y < Y.Highs.size() && Y.Lows[y] >= CS.Lefts[g] && Y.Highs[y] <= CS.Rights[g];
            count += held ? 1 : 0;
          }
          covered = count >= Y.Count();
        }
        if (!covered)
          continue;
        // The lines from l to t go to the table below.
        const int y0 = E.Top;
        int moved = 0;
        for (size_t e = l; e <= t; ++e)
          moved += Segments[e].LineCount;
        TableSegment& C = L[i];
        // Goes up through L from the entry above the table. An entry that starts above y0 is cut
        // there and hands its lines over; one that lies wholly below y0 stays in the list but
        // takes the table's column set.
        for (size_t b = i; b-- > 0;) {
          TableSegment& X = L[b];
          if (X.PageNo != page || X.Bottom <= y0)
            break;
          if (X.Top < y0) {
            C.Top = y0;
            X.Bottom = y0 - 1;
            C.LineCount += moved;
            X.LineCount = X.LineCount > moved ? X.LineCount - moved : 0;
          } else {
            const int old = X.ColSet;
            X.ColSet = C.ColSet;
            if (D::Valid(old, S) && old != C.ColSet) {
              ColumnData& mine = S[static_cast<size_t>(C.ColSet)];
              ColumnData& theirs = S[static_cast<size_t>(old)];
              // Two sets that name each other as twins are now in use for one table, so the link
              // is dropped on both sides together.
              if (mine.TwinSet == old && theirs.TwinSet == C.ColSet)
                mine.TwinSet = theirs.TwinSet = -1;
            }
          }
        }
        changed = true;
        break;
      }
    }
  }
  return changed;
}

// Changes the sets of S in place. An entry of CollectedSegments counts as evidence for set c when
// its own set, taken from S2, has LinkedSet equal to c.
void ForecastStructCalc::JoinColumnsByShortSegments(std::vector<ColumnData>& S, const std::vector<TableSegment>& R,
                                                    const std::vector<ColumnData>& S2) const {
  namespace D = ForecastShortSegmentsDetail;
  if (CollectedSegments.empty())
    return;
  const std::vector<TableSegment>& G = CollectedSegments;
  std::vector<bool> treated(S.size(), false);
  for (const TableSegment& seg : R) {
    const int c = seg.ColSet;
    if (seg.LineCount < 10 || !D::Valid(c, S) || treated[static_cast<size_t>(c)] ||
        S[static_cast<size_t>(c)].Count() < 3)
      continue;
    // Marked before the consistency test, so a set is examined for one segment at most, even if it
    // is then passed over.
    treated[static_cast<size_t>(c)] = true;
    ColumnData& P = S[static_cast<size_t>(c)];
    if (!P.IsConsistent())
      continue;
    // The entries of the segment's page.
    size_t first = 0;
    while (first < G.size() && G[first].PageNo != seg.PageNo)
      ++first;
    size_t end = first;
    while (end < G.size() && G[end].PageNo == seg.PageNo)
      ++end;
    auto setOf = [&](size_t e) -> const ColumnData* {
      return D::Valid(G[e].ColSet, S2) ? &S2[static_cast<size_t>(G[e].ColSet)] : nullptr;
    };
    // Compares the gap between columns g - 1 and g with one line height, both in grid units. The
    // index g must be at least 1, which both callers check first.
    auto narrow = [&](size_t g) {
      return (static_cast<double>(P.Lefts[g]) - P.Rights[g - 1]) * GridUnitsPerPoint <= P.LineHeight;
    };
    size_t k = 0;
    while (k < P.Count()) {
      const bool leftNarrow = k > 0 && narrow(k);
      const bool rightNarrow = k + 1 < P.Count() && narrow(k + 1);
      if (!leftNarrow && !rightNarrow) {
        ++k;
        continue;
      }
      // The short linked entry whose column lies in core k.
      size_t e = end;
      // The search may pass over linked one-column entries at the page top as long as the lines
      // counted equal the entries passed, that is, while each of them had one line. If the first
      // has two lines, sum is 2 at x - first = 1, so the second entry is still tested for core k
      // but cannot be passed.
      int sum = 0;
      for (size_t x = first; x < end && sum <= 5; ++x) {
        const ColumnData* Q = setOf(x);
        if (!Q || Q->LinkedSet != c)
          continue;
        if (G[x].LineCount < 5 && D::ColumnInCore(*Q, P, k) >= 0) {
          e = x;
          break;
        }
        if (Q->Count() == 1 && static_cast<int>(x - first) == sum)
          sum += G[x].LineCount;
        else
          break;
      }
      if (e == end) {
        ++k;
        continue;
      }
      // The right join is wanted when the entry after e has a column in core k + 1 and the column
      // just before it does not lie in core k, so the two cores do not appear there as neighbours.
      auto rightWanted = [&]() {
        if (!rightNarrow || e + 1 >= G.size())
          return false;
        const ColumnData* Q = D::Valid(G[e + 1].ColSet, S2) ? &S2[static_cast<size_t>(G[e + 1].ColSet)] : nullptr;
        if (!Q)
          return false;
        for (size_t v = 0; v < Q->Count(); ++v)
          if (D::CoreInCore(*Q, v, P, k + 1) && !(v > 0 && D::CoreInCore(*Q, v - 1, P, k)))
            return true;
        return false;
      };
      // 1 join with k - 1, 2 with k + 1, 0 none.
      int side = 0;
      bool tryRight = !leftNarrow;
      // Looks through at most four lines after e for an entry with a column in core k - 1. If its
      // next column is not in core k, the left join is chosen. If it is, the two are shown apart
      // and the search ends with no join at all, since tryRight is still false.
      if (leftNarrow) {
        size_t x = e + 1;
        while (x < end && setOf(x) && setOf(x)->Count() == 1)
          ++x;
        int lines = 0;
        for (; x < end; ++x) {
          lines += G[x].LineCount;
          if (lines > 4) {
            tryRight = true;
            break;
          }
          const ColumnData* Q = setOf(x);
          const int u = Q ? D::ColumnInCore(*Q, P, k - 1) : -1;
          if (u < 0)
            continue;
          const size_t n = static_cast<size_t>(u) + 1;
          if (n >= Q->Count() || Q->Lows[n] < P.Lows[k] || Q->Highs[n] > P.Highs[k])
            side = 1;
          break;
        }
      }
      // Other linked sets that hold core k beside the joining side's core veto.
      auto vetoed = [&](int joinSide) {
        // A veto needs evidence that both cores are separate columns: either neighbours within one
        // set, or the other core seen alone earlier on the same page. The conflict flag is cleared
        // when the page number rises, so pages do not affect one another.
        const size_t other = joinSide == 1 ? k - 1 : k + 1;
        bool conflict = false;
        int page = G.empty() ? 0 : G[0].PageNo;
        for (const TableSegment& g : G) {
          if (g.PageNo > page) {
            page = g.PageNo;
            conflict = false;
          }
          if (!D::Valid(g.ColSet, S2))
            continue;
          const ColumnData& Q = S2[static_cast<size_t>(g.ColSet)];
          if (Q.Count() < 2 || Q.LinkedSet != c)
            continue;
          for (size_t x = 0; x < Q.Count(); ++x) {
            if (!D::CoreInCore(Q, x, P, k)) {
              if (D::CoreInCore(Q, x, P, other))
                conflict = true;
              continue;
            }
            if (conflict || (joinSide == 1 && x > 0 && D::CoreInCore(Q, x - 1, P, other)) ||
                (joinSide == 2 && D::CoreInCore(Q, x + 1, P, other)))
              return true;
          }
        }
        return false;
      };
      if (side == 1 && vetoed(1)) {
        side = 0;
        tryRight = true;
      }
      if (side == 0 && tryRight && rightWanted() && !vetoed(2))
        side = 2;
      if (side != 0 && P.TwinSet < 0) {
        // After a left join the former column k + 1 stands at index k, so k stays. After a right
        // join the merged column itself stands at k and is stepped over. With k = 2, the call gets
        // 1 for a left join and 2 for a right one.
        P.MergeWithNextColumn(static_cast<int>(side == 1 ? k - 1 : k));
        if (side == 2)
          ++k;
        continue;
      }
      ++k;
    }
  }
}

// Tries the candidates of A whose ColSet equals r until one yields a choice, reported as segment p
// and set w with q = 1 and o = 2. Candidates that are decided are erased from A, so the list
// shrinks for the caller too; the others stay.
void ForecastStructCalc::PickSetFromCandidates(int& p, int& q, int& o, int& w, int& r, std::vector<TableSegment>& A,
                                               const std::vector<TableSegment>& C, const std::vector<ColumnData>& S,
                                               const std::vector<TableSegment>& B) const {
  namespace D = ForecastShortSegmentsDetail;
  const double grid = GridUnitsPerPoint;
  auto close = [&](const TableSegment& upper, const TableSegment& lower, const ColumnData& X) {
    return lower.PageNo == upper.PageNo &&
           (static_cast<double>(lower.FirstLineY) - upper.Bottom) * grid <= 3.5 * X.LineHeight;
  };
  auto candidateIn = [&](const TableSegment& s) {
    for (size_t a = 0; a < A.size(); ++a)
      if (A[a].PageNo == s.PageNo && D::Holds(s, A[a].Bottom))
        return static_cast<int>(a);
    return -1;
  };
  size_t a = 0;
  while (a < A.size() && q <= 0) {
    if (A[a].ColSet != r) {
      ++a;
      continue;
    }
    // Taken as a copy because the erasures below would leave a reference into A dangling.
    const TableSegment cand = A[a];
    size_t j = 0;
    while (j < B.size() && !(B[j].PageNo == cand.PageNo && D::Holds(B[j], cand.Bottom)))
      ++j;
    if (j == B.size() || !D::Valid(B[j].ColSet, S)) {
      ++a;
      continue;
    }
    const int xIndex = B[j].ColSet;
    const ColumnData& X = S[static_cast<size_t>(xIndex)];
    auto take = [&](int segment, int set) {
      p = segment;
      w = set;
      q = 1;
      o = 2;
    };
    // A segment of three or more lines stands as a table by itself, so its candidate is used up
    // without a choice.
    if (B[j].LineCount > 2) {
      A.erase(A.begin() + static_cast<std::ptrdiff_t>(a));
      continue;
    }
    if ((B[j].LineCount == 1 || (B[j].LineCount == 2 && B[j].Bottom == cand.Bottom)) && j + 1 < B.size() &&
        close(B[j], B[j + 1], X)) {
      int linkSegment = -1, linkSet = -1;
      TableSegment linkCandidate;
      bool consumed = false;
      // Follows a chain of one-line segments that have candidates of their own and a close
      // follower, remembering the last such link. The first segment that breaks the chain ends the
      // loop.
      for (size_t k = j + 1; k < B.size() && !consumed; ++k) {
        const int found = candidateIn(B[k]);
        if (found < 0) {
          if (linkSegment < 0) {
            A.erase(A.begin() + static_cast<std::ptrdiff_t>(a));
            take(static_cast<int>(j), xIndex);
          }
          consumed = true;
          break;
        }
        if (B[k].LineCount == 1 && k + 1 < B.size() && close(B[k], B[k + 1], X)) {
          linkSegment = static_cast<int>(k);
          linkSet = B[k].ColSet;
          // Kept by value, not by index: the erasure of A[a] shifts the later entries, so the
          // record is looked up again by comparison after the loop.
          linkCandidate = A[static_cast<size_t>(found)];
          continue;
        }
        A.erase(A.begin() + static_cast<std::ptrdiff_t>(a));
        consumed = true;
      }
      if (linkSegment >= 0 && q <= 0) {
        // The remembered link is the table's continuation.
        for (size_t m = 0; m < A.size(); ++m)
          if (A[m] == linkCandidate) {
            A.erase(A.begin() + static_cast<std::ptrdiff_t>(m));
            break;
          }
        r = linkCandidate.ColSet;
        take(linkSegment, linkSet);
      }
      continue;
    }
    if (B[j].LineCount == 1) {
      bool found = false;
      // A one-line segment with no close follower needs other support: a band that starts within
      // two line heights of the candidate's bottom and whose own bottom lies inside a record of C.
      for (const TableSegment& band : Bands) {
        if (band.PageNo != cand.PageNo ||
            !(std::abs(static_cast<double>(band.Top) - cand.Bottom) * grid < 2.0 * X.LineHeight) ||
            band.Bottom == cand.Bottom)
          continue;
        for (const TableSegment& record : C)
          if (record.PageNo == cand.PageNo && D::Holds(record, band.Bottom)) {
            found = true;
            break;
          }
        if (found)
          break;
      }
      // Without a band over a record the candidate stays for later callers.
      if (found) {
        A.erase(A.begin() + static_cast<std::ptrdiff_t>(a));
        take(static_cast<int>(j), xIndex);
      } else {
        ++a;
      }
      continue;
    }
    // Reached, for example, by a two-line segment that has no close follower; its candidate is
    // dropped. Every path of the loop advances a, shortens A or sets q, which is what makes it
    // end.
    A.erase(A.begin() + static_cast<std::ptrdiff_t>(a));
  }
}

} // namespace WRT
} // namespace Brevanteclor

// Segment lists kept in order: a set's line tally, a table's segments moved
// from one list to another, a set carried or added with its segments to
// another pair of lists, and the set that holds a segment's first line.
#include "engine/forecast/ForecastStructCalc.h"

#include "engine/tokens/Tokenizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Brevanteclor {
namespace WRT {

void ForecastStructCalc::AddSegmentLines(std::vector<int>& tallySets, std::vector<int>& tallyLines, int a,
                                         int& total) const {
  if (a < 0 || static_cast<size_t>(a) >= Segments.size())
    return;
  const TableSegment& g = Segments[static_cast<size_t>(a)];
  total += g.LineCount;
  // Both lists are cut to the shorter length, so that a place found in one is valid in the other.
  const size_t n = std::min(tallySets.size(), tallyLines.size());
  tallySets.resize(n);
  tallyLines.resize(n);
  const auto at = std::lower_bound(tallySets.begin(), tallySets.end(), g.ColSet);
  const size_t i = static_cast<size_t>(at - tallySets.begin());
  if (i < n && tallySets[i] == g.ColSet) {
    tallyLines[i] += g.LineCount;
    return;
  }
  tallySets.insert(at, g.ColSet);
  tallyLines.insert(tallyLines.begin() + static_cast<std::ptrdiff_t>(i), g.LineCount);
}

// Moves segments of set a from S to out under the new number v, keeping out ordered by page and
// Top. Returns the place in out of the segment that stood at k in S, or -1 if that one was not
// moved. With runOnly, one unbroken run is moved instead of every segment of a from the start.
int ForecastStructCalc::MoveSetSegments(std::vector<TableSegment>& out, std::vector<TableSegment>& S, int a, int v,
                                        int k, bool runOnly, bool collect) {
  int c = 0;
  // If the segment before k belongs to a, the run starts further up, so the walk backs up to its
  // first segment. Otherwise the run can start no earlier than k.
  if (runOnly && k > 0 && static_cast<size_t>(k) <= S.size() && S[static_cast<size_t>(k) - 1].ColSet == a) {
    c = k - 1;
    while (c > 0 && S[static_cast<size_t>(c) - 1].ColSet == a)
      --c;
  } else if (runOnly) {
    c = std::max(k, 0);
  }
  int result = -1;
  size_t ins = 0;
  size_t i = static_cast<size_t>(c);
  while (i < S.size()) {
    if (S[i].ColSet != a) {
      if (runOnly)
        break;
      ++i;
      continue;
    }
    TableSegment copy = S[i];
    copy.ColSet = v;
    // ins is not reset between rounds: S is in order, so a later segment belongs no earlier than
    // the one before it. A segment with the same page and Top as one in out goes in front of it.
    while (ins < out.size() &&
           !(out[ins].PageNo > copy.PageNo || (out[ins].PageNo == copy.PageNo && out[ins].Top >= copy.Top)))
      ++ins;
    out.insert(out.begin() + static_cast<std::ptrdiff_t>(ins), copy);
    // A later insertion in front of the reported segment keeps the report
    // pointing at it.
    if (result >= 0 && ins <= static_cast<size_t>(result))
      ++result;
    // The test on result matters because the erase below slides the next segment into place k,
    // which would otherwise match again. A k of -1 matches nothing.
    if (static_cast<int64_t>(i) == k && result < 0)
      result = static_cast<int>(ins);
    // The collected copy is taken before the erase and keeps the old set number. This list is
    // ordered by page and Bottom, not Top, and equal entries stay in order of arrival.
    if (collect) {
      size_t j = 0;
      while (j < CollectedSegments.size() &&
             !(CollectedSegments[j].PageNo > S[i].PageNo ||
               (CollectedSegments[j].PageNo == S[i].PageNo && CollectedSegments[j].Bottom > S[i].Bottom)))
        ++j;
      CollectedSegments.insert(CollectedSegments.begin() + static_cast<std::ptrdiff_t>(j), S[i]);
    }
    S.erase(S.begin() + static_cast<std::ptrdiff_t>(i));
    // Erasing in front of k shifts the tracked segment down by one. With sets a, b, a and k = 2,
    // the first move makes k 1, and the second a is still recognised there.
    if (static_cast<int64_t>(i) < k)
      --k;
  }
  return result;
}

// Copies to out the set of the first segment in B, on the current page, whose bottom reaches the
// first line of segment a. No top is checked, so a line between two segments of B gets the lower
// one's set. When nothing suitable is found, out and found stay as they were, which lets a
// caller's previous set live on.
void ForecastStructCalc::FindColSetForSegment(int& cache, int a, ColumnData& out, const std::vector<TableSegment>& A,
                                              const std::vector<ColumnData>& sets,
                                              const std::vector<TableSegment>& B, int* found) const {
  if (a < 0 || static_cast<size_t>(a) >= A.size())
    return;
  const int page = PageNumber();
  const TableSegment& g = A[static_cast<size_t>(a)];
  if (g.PageNo != page)
    return;
  for (size_t j = static_cast<size_t>(std::max(cache, 0)); j < B.size() && B[j].PageNo <= page; ++j) {
    if (B[j].PageNo != page)
      continue;
    // Remembers where the page starts in B, so that later calls skip the earlier pages. The value
    // holds only for the same B and the same page.
    if (cache < 0)
      cache = static_cast<int>(j);
    if (B[j].Bottom >= g.FirstLineY) {
      if (B[j].ColSet >= 0 && static_cast<size_t>(B[j].ColSet) < sets.size()) {
        out = sets[static_cast<size_t>(B[j].ColSet)];
        if (found)
          *found = B[j].ColSet;
      }
      return;
    }
  }
}

// Copies the set of segment a to the end of SB and moves all segments of that set, not just a,
// from GA to GB. The original stays in SA, so the numbers there remain valid, and its LinkedSet
// points to the copy. GA has shrunk afterwards, so a no longer names the same segment.
void ForecastStructCalc::CarrySegmentColSet(int a, std::vector<ColumnData>& SA, std::vector<TableSegment>& GA,
                                            std::vector<ColumnData>& SB, std::vector<TableSegment>& GB) {
  if (a < 0 || static_cast<size_t>(a) >= GA.size())
    return;
  const int s = GA[static_cast<size_t>(a)].ColSet;
  if (s < 0 || static_cast<size_t>(s) >= SA.size())
    return;
  SB.push_back(SA[static_cast<size_t>(s)]);
  const int t = static_cast<int>(SB.size()) - 1;
  // The copy starts with the line count of segment a alone, whatever the original set had counted.
  SB.back().LineCount = GA[static_cast<size_t>(a)].LineCount;
  SA[static_cast<size_t>(s)].LinkedSet = t;
  MoveSetSegments(GB, GA, s, t, -1, false, true);
}

// Appends a copy of X as a new set and inserts g as its segment, ordered by page and Bottom. g
// itself is changed too: the caller sees the new ColSet and perhaps a lowered Top. A segment
// without lines adds nothing and is left untouched.
void ForecastStructCalc::AddColSetWithSegment(std::vector<ColumnData>& L, std::vector<TableSegment>& G,
                                              const ColumnData& X, TableSegment& g) const {
  if (g.LineCount == 0)
    return;
  L.push_back(X);
  g.ColSet = static_cast<int32_t>(L.size()) - 1;
  size_t place = 0;
  while (place < G.size() &&
         !(G[place].PageNo > g.PageNo || (G[place].PageNo == g.PageNo && G[place].Bottom > g.Bottom)))
    ++place;
  // An overlap with the segment before is removed by starting g one unit below it: with that
  // bottom at 120, a Top of 115 becomes 121. At INT32_MAX the bottom itself is used, because
  // adding one would overflow.
  if (place > 0 && G[place - 1].PageNo == g.PageNo && g.Top < G[place - 1].Bottom)
    g.Top = G[place - 1].Bottom < INT32_MAX ? G[place - 1].Bottom + 1 : G[place - 1].Bottom;
  G.insert(G.begin() + static_cast<std::ptrdiff_t>(place), g);
  ColumnData& added = L.back();
  added.FirstPageNo = g.PageNo;
  added.LineCount = g.LineCount;
  added.TextWidth = PageTextWidth();
}

// Drops the set of a segment on page q when the second segmentation finds too few cells inside
// that segment. The measure is b - 1 cells per line. With b = 4 and 10 lines, 30 cells are needed:
// three columns over ten lines keep the segment, two columns drop it.
void ForecastStructCalc::DropSparseSegments(int q, int b, std::vector<ColumnData>& sets,
                                            std::vector<TableSegment>& segs, const std::vector<ColumnData>& sets2,
                                            const std::vector<TableSegment>& segs2) {
  size_t first2 = 0;
  while (first2 < segs2.size() && segs2[first2].PageNo < q)
    ++first2;
  for (size_t i = 0; i < segs.size();) {
    // Taken as a copy because RemoveColSet changes segs while the values are still in use.
    const TableSegment s = segs[i];
    if (s.PageNo != q) {
      ++i;
      continue;
    }
    // What the second segmentation holds inside s: its cells, as columns x
    // lines.
    int64_t cells = 0;
    for (size_t j = first2; j < segs2.size() && segs2[j].FirstLineY <= s.Bottom; ++j) {
      const TableSegment& r = segs2[j];
      // The first line and the bottom must both lie inside s, so a segment that sticks out at
      // either end contributes no cells.
      if (InRange(r.FirstLineY, s.Top, s.Bottom) && InRange(r.Bottom, s.Top, s.Bottom) && r.ColSet >= 0 &&
          static_cast<size_t>(r.ColSet) < sets2.size())
        cells += static_cast<int64_t>(sets2[static_cast<size_t>(r.ColSet)].Count()) * r.LineCount;
    }
    if (cells < (static_cast<int64_t>(b) - 1) * s.LineCount && s.ColSet >= 0 &&
        static_cast<size_t>(s.ColSet) < sets.size()) {
      // The set goes from the list, so none of its segments may stay
      // behind pointing at its place (on page q or any other).
      size_t removedBefore = 0;
      for (size_t k = 0; k < i; ++k)
        if (segs[k].ColSet == s.ColSet && segs[k].PageNo != q)
          ++removedBefore;
      RemoveColSet(sets, s.ColSet, -1, {&segs});
      // Its segments on earlier pages went too: the walk steps back over
      // those alone, so that it goes on as if only page q had lost them.
      i -= removedBefore;
    }
    // The walk goes on at the next index even after a drop: the segment
    // that moved into this place is passed over.
    ++i;
  }
}

// Walks two column lists, each ordered left to right, and counts the columns that match one to
// one. With A at 0-10, 20-30, 40-50 and B at 0-10, 42-50, the result is 2 with one skipped column
// in A. Columns left over once the other list is used up are not counted as skipped.
int ForecastStructCalc::CountPairedColumns(const std::vector<int32_t>& aL, const std::vector<int32_t>& aR,
                                           const std::vector<int32_t>& bL, const std::vector<int32_t>& bR,
                                           int* skippedA, int* skippedB) {
  const size_t nA = std::min(aL.size(), aR.size()), nB = std::min(bL.size(), bR.size());
  int paired = 0, sa = 0, sb = 0;
  size_t i = 0, j = 0;
  // Every round moves i or j on, so the walk ends within nA + nB rounds.
  while (i < nA) {
    bool ended = false;
    // Columns of A that end before the current column of B starts have no partner. The last one is
    // counted too, but i stays on it, so the ended flag has to stop the outer loop.
    while (j < nB && aR[i] < bL[j]) {
      ++sa;
      if (i + 1 == nA) {
        ended = true;
        break;
      }
      ++i;
    }
    if (ended || j >= nB)
      break;
    if (bR[j] < aL[i]) {
      ++sb;
      ++j;
      continue;
    }
    if (bR[j] < aR[i]) {
      // Here B's column ends inside A's. If it also reaches back into the previous column of A, or
      // the next column of B starts within A's as well, B moves on without a pair.
      if (i > 0 && bL[j] < aR[i - 1]) {
        ++j;
      } else if (j + 1 < nB && bL[j + 1] <= aR[i]) {
        ++j;
      } else {
        // A pair needs the previous column of B to have ended before A's column starts. For A at
        // 0-100 and B at 0-40, 60-90, the first B column is passed over and the second fails this
        // test, so a column split in two counts as no pair.
        if (j == 0 || bR[j - 1] < aL[i])
          ++paired;
        ++i;
        ++j;
      }
    } else if (j > 0 && aL[i] < bR[j - 1]) {
      ++i;
    } else if (i + 1 == nA || bR[j] < aL[i + 1]) {
      // The same test with the roles swapped: a column of B that spans two columns of A pairs with
      // neither of them.
      if (i == 0 || aR[i - 1] < bL[j])
        ++paired;
      ++i;
      ++j;
    } else {
      ++i;
    }
  }
  if (skippedA)
    *skippedA = sa;
  if (skippedB)
    *skippedB = sb;
  return paired;
}

// Works in two passes over page q: first duplicates among segments that are large enough, then the
// segments that are too small. Small neighbours are thus still there to be compared with in the
// first pass. Segments without a valid set are ignored throughout.
void ForecastStructCalc::DropDuplicateAndSmallColSets(int q, int b, int c, std::vector<ColumnData>& sets,
                                                      std::vector<TableSegment>& segs) {
  auto setOf = [&](const TableSegment& g) -> const ColumnData* {
    return g.ColSet >= 0 && static_cast<size_t>(g.ColSet) < sets.size() ? &sets[static_cast<size_t>(g.ColSet)]
                                                                        : nullptr;
  };
  // A neighbour on page q with another set of nearly as many columns, most
  // of them paired with s's: the same table seen twice. (A neighbour of the
  // same set is the table itself, not a second sight of it.)
  auto duplicates = [&](const TableSegment& s, const ColumnData& S, size_t o) {
    const TableSegment& n = segs[o];
    const ColumnData* N = setOf(n);
    if (n.PageNo != q || !N || n.ColSet == s.ColSet)
      return false;
    const double K = static_cast<double>(S.Count());
    const double diff = std::fabs(static_cast<double>(N->Count()) - K);
    // With 10 columns in s, the neighbour may have 9 to 11, and at least 8 must pair up. A
    // difference of 2 is already too much.
    return diff < 0.19999999999999996 * K && CountPairedColumns(S.Lefts, S.Rights, N->Lefts, N->Rights) >= 0.8 * K;
  };
  // RemoveColSet changes both lists, so the references s and S cannot be used after it. Each drop
  // therefore ends the scan and starts a new one from the front.
  for (bool dropped = true; dropped;) {
    dropped = false;
    for (size_t i = 0; i < segs.size() && !dropped; ++i) {
      const TableSegment& s = segs[i];
      const ColumnData* S = setOf(s);
      if (s.PageNo != q || !S || s.LineCount < b || S->Count() < static_cast<size_t>(std::max(c, 0)))
        continue;
      if ((i > 0 && duplicates(s, *S, i - 1)) || (i + 1 < segs.size() && duplicates(s, *S, i + 1))) {
        RemoveColSet(sets, s.ColSet, -1, {&segs});
        dropped = true;
      }
    }
  }
  for (bool dropped = true; dropped;) {
    dropped = false;
    for (size_t i = 0; i < segs.size() && !dropped; ++i) {
      const TableSegment& s = segs[i];
      const ColumnData* S = setOf(s);
      // One segment on page q that is too short is enough to remove its whole set, even if the set
      // has longer segments elsewhere. A negative c is taken as 0, since the cast to size_t would
      // turn it into a huge limit.
      if (s.PageNo == q && S && (s.LineCount < b || S->Count() < static_cast<size_t>(std::max(c, 0)))) {
        RemoveColSet(sets, s.ColSet, -1, {&segs});
        dropped = true;
      }
    }
  }
}

// Joins a one-line segment to the table of more than two lines directly above it, if spacing, line
// height and columns fit. The conditions go from cheap to costly, and failing one leaves both
// segments as they are.
void ForecastStructCalc::AbsorbOneLineSegments(std::vector<ColumnData>& sets, std::vector<TableSegment>& segs) const {
  auto setOf = [&](const TableSegment& g) -> const ColumnData* {
    return g.ColSet >= 0 && static_cast<size_t>(g.ColSet) < sets.size() ? &sets[static_cast<size_t>(g.ColSet)]
                                                                        : nullptr;
  };
  // Falls back to 1 so that the division below cannot be by zero.
  const double G = GridUnitsPerPoint > 0 ? GridUnitsPerPoint : 1;
  for (size_t i = 0; i + 1 < segs.size(); ++i) {
    TableSegment& q = segs[i];
    const TableSegment& r = segs[i + 1];
    const ColumnData* Q = setOf(q);
    const ColumnData* R = setOf(r);
    if (!Q || !R || r.PageNo != q.PageNo || r.LineCount != 1 || q.LineCount <= 2)
      continue;
    const double d = Q->LineHeight, e = R->LineHeight;
    // The line heights may differ by less than 15 percent of the smaller: 12 and 13 pass (1 <
    // 1.8), 12 and 14 do not. Written in the negative, the test also rejects a height of zero.
    if (!(std::fabs(e - d) < 0.15 * std::min(e, d)))
      continue;
    // One and a half line heights in the units of the segment coordinates. With a height of 240
    // and GridUnitsPerPoint 20, u is 18: r must start less than 18 below q, and a segment after r
    // on that page must start more than 36 below r.
    const int64_t u = static_cast<int64_t>(1.5 * d / G);
    if (!(static_cast<int64_t>(r.FirstLineY) - q.Bottom < u))
      continue;
    if (i + 2 < segs.size() && segs[i + 2].PageNo == r.PageNo &&
        !(static_cast<int64_t>(segs[i + 2].FirstLineY) - r.Bottom > 2 * u))
      continue;
    // A two-column line close under the table: a label and its text.
    if (R->Count() != 2 || !R->IsConsistent() || !(static_cast<int64_t>(R->Lefts[1]) - R->Rights[0] < 2 * d) ||
        R->Flags[0] != 0 || R->Flags[1] != 0)
      continue;
    if (!Q->IsConsistent())
      continue;
    // Finds the first column of the table whose left edge is within one line height of the line's
    // first column. Only that column is examined; if its flag or alignment does not fit, no later
    // column is tried.
    size_t j = 0;
    while (j < Q->Count() && !(std::fabs(static_cast<double>(Q->Lefts[j]) - R->Lefts[0]) < d))
      ++j;
    if (j == Q->Count() || Q->Flags[j] != 0 || Q->Aligns[j] != 1)
      continue;
    // Another segment using the same set would lose it in the removal below, so a shared set rules
    // the join out.
    bool shared = false;
    for (size_t k = 0; k < segs.size() && !shared; ++k)
      shared = k != i + 1 && segs[k].ColSet == r.ColSet;
    if (shared)
      continue;
    // q takes over the line and the bottom before the removal, because q and r are references into
    // segs and r is about to go.
    q.LineCount += r.LineCount;
    q.Bottom = r.Bottom;
    // Only r uses the set: removing the set takes r with it and renumbers
    // the segments after it.
    RemoveColSet(sets, r.ColSet, -1, {&segs});
  }
}

} // namespace WRT
} // namespace Brevanteclor

namespace Brevanteclor {
namespace WRT {

// out and cache are kept across the loop on purpose: a segment below the last one in B finds
// nothing new and is split by the set found before it. Nothing is split until B has shown a
// segment on the current page, and a set of fewer than two columns has no gap to split at.
void ForecastStructCalc::SplitTokensBySegmentSets(const std::vector<TableSegment>& A,
                                                  const std::vector<ColumnData>& sets,
                                                  const std::vector<TableSegment>& B) {
  ColumnData out;
  int cache = -1;
  for (size_t a = 0; a < A.size(); ++a) {
    FindColSetForSegment(cache, static_cast<int>(a), out, A, sets, B);
    if (cache >= 0 && out.Count() >= 2)
      SourceTokenizer->SplitTokensAtColumnGaps(out, A[a].Bottom, 0);
  }
}

// Does the work of SplitTokensBySegmentSets for the current page, confined to the given bands, and
// returns the segments it was applied to. The returned copies carry the number of the set used
// from sets, in place of their own ColSet.
std::vector<TableSegment> ForecastStructCalc::SplitTokensBySegmentSetsInBands(const std::vector<TableSegment>& A,
                                                                              const std::vector<TableSegment>& bands,
                                                                              const std::vector<ColumnData>& sets,
                                                                              const std::vector<TableSegment>& B) {
  ColumnData out;
  int cache = -1, used = -1;
  const int page = PageNumber();
  std::vector<TableSegment> applied;
  for (size_t a = 0; a < A.size(); ++a) {
    if (A[a].PageNo != page)
      continue;
    FindColSetForSegment(cache, static_cast<int>(a), out, A, sets, B, &used);
    if (cache >= 0 && out.Count() >= 2) {
      SourceTokenizer->SplitTokensAtColumnGapsInBands(out, A[a].Bottom, bands);
      applied.push_back(A[a]);
      // FindColSetForSegment writes used whenever it writes out, so the two name the same set,
      // even when both come from an earlier segment.
      applied.back().ColSet = used;
    }
  }
  return applied;
}

// Merges tokens at the bottom line of each band on the current page, using the band's own set.
// Bands on other pages or with a set number out of range are passed over, and passOn goes
// unchanged to each call.
void ForecastStructCalc::MergeTokensForBands(const std::vector<TableSegment>& bands,
                                             const std::vector<ColumnData>& sets,
                                             const std::vector<TableSegment>& passOn) {
  const int page = PageNumber();
  for (const TableSegment& b : bands)
    if (b.PageNo == page && b.ColSet >= 0 && static_cast<size_t>(b.ColSet) < sets.size())
      SourceTokenizer->MergeTokensByColumns(sets[static_cast<size_t>(b.ColSet)], b.Bottom, passOn);
}

} // namespace WRT
} // namespace Brevanteclor

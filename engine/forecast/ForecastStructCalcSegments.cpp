// Registering a finished table segment with the column set it joins (a set
// the same table used on an earlier page, a header-zone set of the previous
// page, the last segment's set when the new columns fold into it, or a new
// set), and closing the row build's working records.
#include "engine/forecast/ForecastStructCalc.h"

#include <algorithm>
#include <utility>

namespace Brevanteclor {
namespace WRT {

namespace {
// Widens W column by column with N (same column count).
void WidenWith(ColumnData& W, const ColumnData& N) {
  // Each column becomes the union of both: 100 to 200 and 90 to 180 give 90 to 200. With unequal,
  // zero or inconsistent columns W stays as it is.
  if (W.Count() != N.Count() || W.Count() == 0 || !W.IsConsistent() || !N.IsConsistent())
    return;
  for (size_t c = 0; c < W.Count(); ++c) {
    W.Lefts[c] = std::min(W.Lefts[c], N.Lefts[c]);
    W.Lows[c] = std::min(W.Lows[c], N.Lows[c]);
    W.Rights[c] = std::max(W.Rights[c], N.Rights[c]);
    W.Highs[c] = std::max(W.Highs[c], N.Highs[c]);
  }
}

void ResetRecord(ForecastStructCalc::WorkColumns& r) { r.Reset(); }
} // namespace

int ForecastStructCalc::FindBandAtLine(int pageNo, int y) const { return Bands.Find(pageNo, y); }

void ForecastStructCalc::RemoveBandGroup(int g) {
  if (g >= 0)
    Bands.RemoveGroup(g, BandGroups);
}

// Returns -1 after registering as well as for a query that ends in a new set; only a query whose
// fold is accepted returns an index. Steps 1 to 3 run in order and the first to name a set wins.
// The set's new value waits in taken until step 5 writes it to the list.
int ForecastStructCalc::RegisterSegment(std::vector<ColumnData>& sets, ColumnData N,
                                        std::vector<TableSegment>& segments, int gap, int layoutBound, TableSegment t,
                                        int headerLimit, int footerLimit, bool queryOnly) {
  const int n = static_cast<int>(segments.size());
  const size_t X = N.Count();
  std::vector<bool> tried(sets.size(), false);
  int chosen = -1;      // the set t takes (steps 1, 2 and 4)
  ColumnData taken;     // its new value
  bool replace = false; // list entry `chosen` becomes `taken`
  bool newSet = false;

  // 1. Band path: a set the same band group used on an earlier page.
  const int g = FindBandAtLine(t.PageNo, t.Bottom);
  if (g >= 0 && n > 0) {
    const int group = Bands[static_cast<size_t>(g)].ColSet;
    for (size_t j = 0; j < Bands.size() && chosen < 0; ++j) {
      if (Bands[j].ColSet != group)
        continue;
      for (size_t k = 0; k < segments.size(); ++k) {
        const TableSegment& s = segments[k];
        if (s.PageNo != Bands[j].PageNo || !InRange(Bands[j].Bottom, s.Top, s.Bottom))
          continue;
        if (s.ColSet < 0 || static_cast<size_t>(s.ColSet) >= sets.size())
          continue;
        chosen = s.ColSet;
        taken = sets[static_cast<size_t>(chosen)];
        // A band's set with another column count is still taken, but unchanged, as edges can only
        // be joined column by column.
        if (taken.Count() == X && X != 0)
          WidenWith(taken, N);
        replace = true;
        break;
      }
    }
  }
  // 2. Header path: a header-zone segment of the previous page with the
  // same rows.
  bool toFold = chosen < 0;
  if (chosen < 0 && t.Bottom <= headerLimit) {
    if (n == 0) {
      toFold = false;
      newSet = true;
    } else {
      for (int k = n - 1; k >= 0; --k) {
        const TableSegment& s = segments[static_cast<size_t>(k)];
        if (!(static_cast<int64_t>(s.PageNo) + 1 >= t.PageNo))
          break;
        if (s.ColSet < 0 || static_cast<size_t>(s.ColSet) >= sets.size())
          continue;
        const ColumnData& S = sets[static_cast<size_t>(s.ColSet)];
        // A third of a line in page units: LineHeight 240 with GridUnitsPerPoint 20 gives 4, so
        // the new top may lie up to 4 above the old one, while the bottoms must be equal.
        const int q = (S.LineHeight / GridUnitsPerPoint) / 3;
        if (s.PageNo == t.PageNo || s.Bottom != t.Bottom || s.LineCount != t.LineCount ||
            static_cast<int64_t>(t.Top) < static_cast<int64_t>(s.Top) - q || S.Zone != -1)
          continue;
        // The nearest candidate decides alone. A different column count ends the search and leaves
        // the segment to the fold.
        if (S.Count() != X)
          break;
        if (S.Count() == 0) {
          chosen = s.ColSet;
          taken = S;
          replace = true;
          break;
        }
        bool pass = S.IsConsistent() && N.IsConsistent();
        // The widened column must keep clear of the set's neighbouring columns: after a right edge
        // at 290, a left edge of 291 fails and 292 passes. Nor may an edge differ from the set's
        // by more than three line heights.
        for (size_t c = 0; c < X && pass; ++c) {
          const int64_t minL = std::min(S.Lefts[c], N.Lefts[c]);
          const int64_t maxR = std::max(S.Rights[c], N.Rights[c]);
          if (c > 0 && !(static_cast<int64_t>(S.Rights[c - 1]) + 1 < minL))
            pass = false;
          if (c + 1 < X && !(maxR + 1 < S.Lefts[c + 1]))
            pass = false;
          if (std::llabs(static_cast<long long>(S.Lefts[c]) - N.Lefts[c]) > 3LL * S.LineHeight ||
              std::llabs(static_cast<long long>(S.Rights[c]) - N.Rights[c]) > 3LL * S.LineHeight)
            pass = false;
        }
        if (pass) {
          chosen = s.ColSet;
          taken = S;
          WidenWith(taken, N);
          replace = true;
        }
        break;
      }
    }
  }
  // A set the band or the header zone names registers the segment even
  // when the caller only asks; a query reports only what the fold would take.
  // 3. Fold with the last segment's set.
  if (chosen < 0 && toFold && !newSet) {
    if (n == 0) {
      newSet = true;
    } else {
      const TableSegment& L = segments.back();
      const int P = L.ColSet;
      if (P < 0 || static_cast<size_t>(P) >= sets.size()) {
        newSet = true;
      } else {
        const ColumnData& PS = sets[static_cast<size_t>(P)];
        // A mark strictly between the last segment and this one keeps it from joining a one-column
        // set. A negative GapMark stands for no mark.
        if (PS.Count() == 1 && GapMark >= 0 &&
            InRange(GapMark, static_cast<int64_t>(L.Bottom) + 1, static_cast<int64_t>(t.Top) - 1)) {
          newSet = true;
        } else {
          const bool close = L.LineCount >= 5 &&
                             (static_cast<int64_t>(t.FirstLineY) - L.Bottom) * GridUnitsPerPoint < 2LL * PS.LineHeight;
          // The fold gets copies to work on, so a refused result is dropped simply by not moving T
          // into taken.
          ColumnData T = PS;
          ColumnData S = N;
          int count = 0, right = 0;
          const bool fold1 = FoldColSetIntoSet(true, P, count, right, n, headerLimit, footerLimit, gap, layoutBound,
                                               tried, sets, segments, t, S, T, false, close, false, 4);
          const int Xs = static_cast<int>(X);
          // With one earlier segment any successful fold is accepted. With more, the reported
          // count is held against X: for X = 4, 5 passes, 4 passes unless right is 1, and 3 fails.
          // A count of 1 is refused even for X = 1.
          bool accepted = fold1 && (n == 1 || count > Xs || (count == Xs && right != 1));
          if (fold1 && n > 1 && (count == 1 || count < Xs || (count == Xs && right == 1)))
            accepted = false;
          if (g < 0) {
            // A one-line last segment of the same page that lies in a band blocks the join even
            // when the fold was accepted.
            const bool lastInBand = L.PageNo == t.PageNo && L.LineCount == 1 && FindBandAtLine(L.PageNo, L.Bottom) >= 0;
            if (accepted && !lastInBand) {
              chosen = P;
              taken = std::move(T);
              replace = true;
            } else {
              newSet = true;
            }
          } else {
            // The second fold never makes the segment join P; its result only helps decide whether
            // the band group is removed.
            bool fold2 = false;
            if (!accepted)
              fold2 = FoldColSetIntoSet(false, P, count, right, n, headerLimit, footerLimit, gap, layoutBound, tried,
                                        sets, segments, t, S, T, false, true, false, 4);
            if (accepted || fold2) {
              const bool sameTable =
                  count >= Xs && right == 0 && t.PageNo == L.PageNo &&
                  (static_cast<int64_t>(t.FirstLineY) - L.Bottom) * GridUnitsPerPoint < 2LL * PS.LineHeight &&
                  FindBandAtLine(L.PageNo, L.Bottom) < 0;
              if (sameTable)
                RemoveBandGroup(Bands[static_cast<size_t>(g)].ColSet);
            }
            if (accepted) {
              chosen = P;
              taken = std::move(T);
              replace = true;
            } else {
              newSet = true;
            }
          }
        }
      }
    }
    // 4. Taking P.
    if (chosen >= 0 && queryOnly)
      return chosen;
  }
  if (chosen < 0)
    newSet = true;
  // 5. A new set.
  if (newSet) {
    if (queryOnly)
      return -1;
    // The zone is fixed when the set is made: -1 within the header limit, 1 past the footer limit.
    // A footerLimit of 0 or less means that no footer is set.
    if (t.Bottom <= headerLimit)
      N.Zone = -1;
    else if (footerLimit > 0 && footerLimit < t.Bottom)
      N.Zone = 1;
    sets.push_back(std::move(N));
    t.ColSet = static_cast<int32_t>(sets.size() - 1);
  } else {
    if (replace)
      sets[static_cast<size_t>(chosen)] = std::move(taken);
    t.ColSet = chosen;
  }
  // 6. The segment.
  bool appended = true;
  if (!segments.empty() && segments.back().PageNo == t.PageNo) {
    TableSegment& last = segments.back();
    // Each segment starts one unit below the previous one of its page, which is the exact contact
    // that ChooseAdjacentSet tests for. A segment of the same set is merged: 3 lines down to 200
    // and 2 lines down to 250 become 5 lines down to 250.
    t.Top = last.Bottom + 1;
    if (last.ColSet == t.ColSet) {
      last.Bottom = t.Bottom;
      last.LineCount += t.LineCount;
      appended = false;
    }
  }
  if (appended)
    segments.push_back(t);
  ColumnData& E = sets[static_cast<size_t>(t.ColSet)];
  E.LineCount += t.LineCount;
  // A negative FirstPageNo marks a set without a segment so far, so page and text width come from
  // its first segment and later ones leave them alone.
  if (E.FirstPageNo < 0) {
    E.FirstPageNo = t.PageNo;
    E.TextWidth = PageTextWidth();
  }
  return -1;
}

// Registers segment with the columns of current, or with those of pending if these are asked for
// and not empty. The resets come last because registration still reads current and segment;
// afterwards both are ready for the next segment.
void ForecastStructCalc::CloseSegment(std::vector<ColumnData>& sets, std::vector<TableSegment>& segments,
                                      WorkColumns& current, WorkColumns& pending, TableSegment& segment, int gap,
                                      bool takePending, int layoutBound, int headerLimit, int footerLimit) {
  if (takePending && pending.Set.Count() > 0) {
    current = pending;
    ResetRecord(pending);
  }
  if (!sets.empty()) {
    RegisterSegment(sets, current.Set, segments, gap, layoutBound, segment, headerLimit, footerLimit, false);
  } else {
    // The very first set has nothing to be compared with, so it skips the search and takes index
    // 0. Its zone follows the same rule as in RegisterSegment.
    sets.push_back(current.Set);
    TableSegment t = segment;
    t.ColSet = 0;
    segments.push_back(t);
    ColumnData& E = sets[0];
    E.LineCount = t.LineCount;
    E.FirstPageNo = t.PageNo;
    E.TextWidth = PageTextWidth();
    if (headerLimit >= t.Bottom)
      E.Zone = -1;
    else if (footerLimit > 0 && footerLimit < t.Bottom)
      E.Zone = 1;
  }
  ResetRecord(current);
  segment = FreshSegment();
}

} // namespace WRT
} // namespace Brevanteclor

// Which column set is a page's main table structure, and which
// neighbouring set a segment should join: counted by lines, by the sets
// that touch a set's segments from above or below, and by the header zone
// running on.
#include "engine/forecast/ForecastStructCalc.h"

#include <algorithm>

namespace Brevanteclor {
namespace WRT {

namespace ForecastSetChoiceDetail {

bool Valid(int i, const std::vector<ColumnData>& S) { return i >= 0 && static_cast<size_t>(i) < S.size(); }
// A zone above 1 stands for no restriction.
bool InZone(const ColumnData& set, int zone) { return zone > 1 || set.Zone == zone; }

} // namespace ForecastSetChoiceDetail

// Adds to counters without clearing them, so counts from earlier calls carry on. Sets of fewer
// than two columns get no lines.
void ForecastStructCalc::CountLinesPerSet(const std::vector<ColumnData>& S, const std::vector<TableSegment>& R,
                                          std::vector<int>& counters, int zone) {
  namespace D = ForecastSetChoiceDetail;
  if (counters.size() < S.size())
    counters.resize(S.size(), 0);
  for (const TableSegment& g : R) {
    if (!D::Valid(g.ColSet, S))
      continue;
    const ColumnData& set = S[static_cast<size_t>(g.ColSet)];
    if (set.Count() < 2)
      continue;
    // Asking for -1 takes in every zone but 1, while 0 and 1 must match exactly and 2 or more
    // takes all.
    const bool counted = zone >= 2 || (zone == -1 ? set.Zone != 1 : set.Zone == zone);
    if (counted)
      counters[static_cast<size_t>(g.ColSet)] += g.LineCount;
  }
}

// Sums the lines of the header-zone segments after k on its page whose sets have fewer than three
// columns; the second value is the last index walked. Take 7 columns at k, then 2 columns with 3
// lines, 4 columns with 5 lines and 1 column with 2 lines: the sum is 5 and the index k + 3. Fewer
// than 6 columns at k give 0.
std::pair<int, int> ForecastStructCalc::SumSmallHeaderSets(int k, const std::vector<ColumnData>& S,
                                                           const std::vector<TableSegment>& R) {
  namespace D = ForecastSetChoiceDetail;
  if (k < 0 || static_cast<size_t>(k) + 1 >= R.size() || !D::Valid(R[static_cast<size_t>(k)].ColSet, S))
    return {0, k};
  const size_t n = S[static_cast<size_t>(R[static_cast<size_t>(k)].ColSet)].Count();
  if (n < 6)
    return {0, k};
  int sum = 0;
  size_t j = static_cast<size_t>(k) + 1;
  for (; j < R.size(); ++j) {
    if (R[j].PageNo != R[j - 1].PageNo || !D::Valid(R[j].ColSet, S))
      break;
    const ColumnData& set = S[static_cast<size_t>(R[j].ColSet)];
    if (set.Zone != -1)
      break;
    // A set at least as wide as that of k cancels the whole sum, and its own index is returned.
    if (set.Count() >= n)
      return {0, static_cast<int>(j)};
    if (set.Count() < 3)
      sum += R[j].LineCount;
  }
  return {sum, static_cast<int>(j) - 1};
}

bool ForecastStructCalc::HeaderZoneRunsOn(int k, const std::vector<ColumnData>& S,
                                          const std::vector<TableSegment>& R) const {
  namespace D = ForecastSetChoiceDetail;
  if (k < 0 || static_cast<size_t>(k) >= R.size())
    return false;
  const int page = R[static_cast<size_t>(k)].PageNo;
  auto headerOnPage = [&](int64_t j) {
    return j >= 0 && static_cast<size_t>(j) < R.size() && R[static_cast<size_t>(j)].PageNo == page &&
           D::Valid(R[static_cast<size_t>(j)].ColSet, S) &&
           S[static_cast<size_t>(R[static_cast<size_t>(j)].ColSet)].Zone == -1;
  };
  int64_t L = SegmentLookAhead;
  int64_t j = k + L;
  // If the sum is 0, j stays where it was and the answer is true at once.
  if (headerOnPage(j)) {
    const int sum = SumSmallHeaderSets(k, S, R).first;
    j += sum;
    L += sum;
    if (headerOnPage(j))
      return true;
  }
  if (L > 1 && j - 1 >= 0 && static_cast<size_t>(j - 1) < R.size()) {
    if (!headerOnPage(j - 1))
      return false;
    // With L at 2, j - 2 would be segment k itself, so its line count is not asked for then.
    return R[static_cast<size_t>(j - 1)].LineCount > 1 ||
           (L != 2 && j - 2 >= 0 && R[static_cast<size_t>(j - 2)].LineCount > 1);
  }
  return false;
}

// The sign of the result tells the side: minus the neighbour's line total when it lies above, plus
// when it lies below, 0 when none qualifies or no side was asked for. On success set is v and
// segment is a segment of v, not of the neighbour. If a side was asked for and none qualifies,
// both keep the caller's values and lines is 0.
int ForecastStructCalc::ChooseNeighbourSet(int& segment, int& set, int& lines, bool above, bool below, int v, int p,
                                           const std::vector<int>& counters, const std::vector<ColumnData>& S,
                                           const std::vector<TableSegment>& R) const {
  namespace D = ForecastSetChoiceDetail;
  lines = 0;
  if (!D::Valid(v, S))
    return 0;
  const ColumnData& V = S[static_cast<size_t>(v)];
  const int64_t G = GridUnitsPerPoint;
  std::vector<int> aboveLines(S.size(), 0), belowLines(S.size(), 0), aboveFirst(S.size(), -1),
      belowFirst(S.size(), -1);
  // Consecutive segments of one page and different sets, the lower
  // starting at most 2 points below the upper's bottom.
  auto touches = [&](const TableSegment& upper, const TableSegment& lower) {
    return upper.PageNo == lower.PageNo && upper.ColSet != lower.ColSet &&
           static_cast<int64_t>(lower.Top) <= static_cast<int64_t>(upper.Bottom) + 2;
  };
  for (size_t m = 0; m < R.size(); ++m) {
    const TableSegment& g = R[m];
    if (g.ColSet != v || g.PageNo < p)
      continue;
    // Without a side, the longest segment of v from page p on is reported; of equal lengths the
    // earlier one stays.
    if (!above && !below) {
      if (g.LineCount > lines) {
        lines = g.LineCount;
        segment = static_cast<int>(m);
        set = v;
      }
      continue;
    }
    if (above && m > 0) {
      const TableSegment& o = R[m - 1];
      // The gap is scaled to the unit of LineHeight: with G = 20 and a LineHeight of 240 it must
      // be under 48.
      if (touches(o, g) && D::Valid(o.ColSet, S) &&
          G * (static_cast<int64_t>(g.FirstLineY) - o.Bottom) < 4 * static_cast<int64_t>(V.LineHeight) &&
          S[static_cast<size_t>(o.ColSet)].Zone == V.Zone) {
        aboveLines[static_cast<size_t>(o.ColSet)] += o.LineCount;
        if (aboveFirst[static_cast<size_t>(o.ColSet)] < 0)
          aboveFirst[static_cast<size_t>(o.ColSet)] = static_cast<int>(m);
      }
    }
    if (below && m + 1 < R.size()) {
      const TableSegment& t = R[m + 1];
      // Below a header-zone set a neighbour of any zone is accepted, whereas the test for the
      // upper side wants equal zones.
      if (touches(g, t) && D::Valid(t.ColSet, S) &&
          (static_cast<int64_t>(t.FirstLineY) - g.Bottom) * G < 4 * static_cast<int64_t>(V.LineHeight) &&
          (S[static_cast<size_t>(t.ColSet)].Zone == V.Zone || V.Zone == -1)) {
        belowLines[static_cast<size_t>(t.ColSet)] += t.LineCount;
        if (belowFirst[static_cast<size_t>(t.ColSet)] < 0)
          belowFirst[static_cast<size_t>(t.ColSet)] = static_cast<int>(m);
      }
    }
  }
  if (!above && !below)
    return 0;
  int best = -1;
  int64_t bestTotal = 0;
  for (size_t o = 0; o < S.size(); ++o) {
    const int64_t total = static_cast<int64_t>(aboveLines[o]) + belowLines[o];
    // A total of zero never wins, and of equal totals the lower set index stays.
    if (total > bestTotal) {
      bestTotal = total;
      best = static_cast<int>(o);
    }
  }
  if (best < 0)
    return 0;
  const size_t b = static_cast<size_t>(best);
  set = v;
  // Equal sides go to below. The total is above zero, so belowLines is positive in that case and
  // belowFirst holds a valid index.
  if (aboveLines[b] > belowLines[b]) {
    segment = aboveFirst[b];
    lines = aboveLines[b];
    return -aboveLines[b];
  }
  segment = belowFirst[b];
  lines = belowLines[b];
  return belowLines[b];
}

// Works in two stages: a segment is picked by width and length, then a set whose lines add up to
// more than the longest single segment may replace its set. bestMulti and mostColumns must come in
// negative to count as unset. Lines are added to what counters already hold.
int ForecastStructCalc::ChooseMainSet(int& mostLines, int& bestMulti, int& mostColumns, int& columnCount, int& chosen,
                                      bool neighbours, const std::vector<ColumnData>& S,
                                      const std::vector<TableSegment>& R, std::vector<int>& counters,
                                      int zone) const {
  namespace D = ForecastSetChoiceDetail;
  if (counters.size() < S.size())
    counters.resize(S.size(), 0);
  int value = 0;
  int multiLines = 0, multiColumns = 0, widestColumns = 0, widestLines = 0;
  for (size_t i = 0; i < R.size(); ++i) {
    const TableSegment& g = R[i];
    if (!D::Valid(g.ColSet, S) || !D::InZone(S[static_cast<size_t>(g.ColSet)], zone))
      continue;
    const int m = g.LineCount;
    const int t = static_cast<int>(S[static_cast<size_t>(g.ColSet)].Count());
    if (m > value || (m == value && t > columnCount)) {
      mostLines = static_cast<int>(i);
      value = m;
      columnCount = t;
    }
    if (t >= 2) {
      counters[static_cast<size_t>(g.ColSet)] += m;
      if (bestMulti < 0 || m > multiLines || (m == multiLines && t > multiColumns)) {
        bestMulti = static_cast<int>(i);
        multiLines = m;
        multiColumns = t;
      }
    }
    if (m > 1 && (mostColumns < 0 || t > widestColumns || (t == widestColumns && m > widestLines))) {
      mostColumns = static_cast<int>(i);
      widestColumns = t;
      widestLines = m;
    }
  }
  auto setOf = [&](int segment) { return R[static_cast<size_t>(segment)].ColSet; };
  auto freeInZone = [&](size_t s) { return S[s].LinkedSet < 0 && (zone == 2 || S[s].Zone == zone); };
  // The most-lines output names the segment that gives the chosen set, so
  // that the callers' main segment is one of that set.
  if (mostColumns >= 0) {
    // If even the widest segment of several lines has no more than one column, a segment of two or
    // more columns is preferred, though it has a single line.
    mostLines = bestMulti < 0 || S[static_cast<size_t>(setOf(mostColumns))].Count() > 1 ? mostColumns : bestMulti;
    chosen = setOf(mostLines);
  } else if (bestMulti >= 0) {
    mostLines = bestMulti;
    chosen = setOf(bestMulti);
  } else {
    // The column count a set needs is the one the segments gave, not that
    // of a set taken earlier in this walk.
    const int needed = columnCount;
    // No segment of two or more columns was met, so this walk added nothing to counters; a value
    // above 0 came in from the caller.
    for (size_t s = 0; s < S.size(); ++s)
      if (freeInZone(s) && counters[s] > value && static_cast<int>(S[s].Count()) >= needed) {
        chosen = static_cast<int>(s);
        columnCount = static_cast<int>(S[s].Count());
        value = counters[s];
      }
  }
  const size_t chosenColumns = D::Valid(chosen, S) ? S[static_cast<size_t>(chosen)].Count() : 0;
  int e = -1;
  for (size_t s = 0; s < S.size(); ++s)
    if (freeInZone(s) && S[s].Count() >= chosenColumns && (e < 0 || counters[s] > counters[static_cast<size_t>(e)]))
      e = static_cast<int>(s);
  // A set can win by its sum over several segments: if the longest segment has 12 lines and set e
  // has 5 + 5 + 4 = 14, e takes over, provided it has at least as many columns as the chosen set.
  if (e >= 0 && counters[static_cast<size_t>(e)] > value) {
    columnCount = static_cast<int>(S[static_cast<size_t>(e)].Count());
    return ChooseNeighbourSet(mostLines, chosen, value, neighbours, neighbours, e, 0, counters, S, R);
  }
  if (neighbours && D::Valid(chosen, S))
    return ChooseNeighbourSet(mostLines, chosen, value, true, true, chosen, 0, counters, S, R);
  return 0;
}

// Counts for each set in B how many runs of v it touches directly above or below, and returns the
// better count, negated for above. segment receives the index in R where the touched run starts. A
// result of 0 names no run, so it must be tested before segment is used.
int ForecastStructCalc::ChooseAdjacentSet(int v, int& segment, const std::vector<TableSegment>& R,
                                          const std::vector<ColumnData>& S, const std::vector<TableSegment>& B,
                                          const ColumnData& X, const std::vector<ColumnData>& S2, bool above,
                                          bool below, const std::vector<int>* excluded) const {
  if (!above && !below)
    return 0;
  const size_t n = S.size();
  const int64_t G = GridUnitsPerPoint;
  std::vector<int> aboveCount(n, 0), belowCount(n, 0), aboveRun(n, -1), belowRun(n, -1);
  std::vector<int64_t> aboveGap(n, 1000), belowGap(n, 1000);
  auto skipped = [&](size_t t) {
    return (S[t].Count() < 2 && CoversColumnMiddles(S[t].Lefts, S[t].Rights, 0, 3, X)) || X.Zone != S[t].Zone;
  };
  for (size_t i = 0; i < R.size(); ++i) {
    if (R[i].ColSet != v)
      continue;
    const size_t first = i;
    // Segments of v that follow each other without a gap form one run, so that only its outer
    // edges are compared with B.
    while (i + 1 < R.size() && R[i + 1].PageNo == R[i].PageNo && R[i + 1].ColSet == v &&
           static_cast<int64_t>(R[i + 1].Top) == static_cast<int64_t>(R[i].Bottom) + 1)
      ++i;
    const int page = R[first].PageNo;
    const int64_t K = R[first].Top, g = R[i].Bottom;
    for (const TableSegment& b : B) {
      // Relies on B being in page order.
      if (b.PageNo > page)
        break;
      const int t = b.ColSet;
      if (b.PageNo != page || t < 0 || static_cast<size_t>(t) >= n || static_cast<size_t>(t) >= S2.size())
        continue;
      const size_t T = static_cast<size_t>(t);
      if ((excluded && T < excluded->size() && (*excluded)[T] != 0) || S[T].LinkedSet >= 0)
        continue;
      if (above && static_cast<int64_t>(b.Bottom) + 1 == K && !skipped(T)) {
        // Only a set's first contact can give it a run and a gap, and only at a distance of at
        // most four line heights. If that contact is farther off, the run stays -1 and the set
        // cannot win on this side, however many contacts follow.
        if (++aboveCount[T] == 1) {
          const int64_t d = static_cast<int64_t>(R[first].FirstLineY) - b.Bottom;
          if (4 * static_cast<int64_t>(S[T].LineHeight) >= d * G) {
            aboveRun[T] = static_cast<int>(first);
            aboveGap[T] = d;
          }
        }
      }
      if (below && static_cast<int64_t>(b.Top) == g + 1 && !skipped(T)) {
        if (++belowCount[T] == 1) {
          const int64_t d = static_cast<int64_t>(b.FirstLineY) - g;
          if (4 * static_cast<int64_t>(S[T].LineHeight) >= G * d) {
            belowRun[T] = static_cast<int>(first);
            belowGap[T] = d;
          }
        }
      }
    }
  }
  auto best = [&](const std::vector<int>& count, const std::vector<int>& run, const std::vector<int64_t>& gap) {
    int b = -1;
    for (size_t t = 0; t < n; ++t) {
      if (run[t] < 0)
        continue;
      // More contacts win, then the smaller gap, then the lower set index. The starting gap of
      // 1000 is never compared, as sets without a run are skipped.
      if (b < 0 || count[t] > count[static_cast<size_t>(b)] ||
          (count[t] == count[static_cast<size_t>(b)] && gap[t] < gap[static_cast<size_t>(b)]))
        b = static_cast<int>(t);
    }
    return b;
  };
  const int a = best(aboveCount, aboveRun, aboveGap);
  const int b = best(belowCount, belowRun, belowGap);
  const int ac = a >= 0 ? aboveCount[static_cast<size_t>(a)] : 0;
  const int bc = b >= 0 ? belowCount[static_cast<size_t>(b)] : 0;
  if (bc < ac) {
    segment = aboveRun[static_cast<size_t>(a)];
    return -ac;
  }
  // Equal counts go to below, except at one contact each, where a strictly smaller gap above wins.
  if (ac == 1 && bc == 1 && aboveGap[static_cast<size_t>(a)] < belowGap[static_cast<size_t>(b)]) {
    segment = aboveRun[static_cast<size_t>(a)];
    return -1;
  }
  segment = b >= 0 ? belowRun[static_cast<size_t>(b)] : 0;
  return bc;
}

} // namespace WRT
} // namespace Brevanteclor

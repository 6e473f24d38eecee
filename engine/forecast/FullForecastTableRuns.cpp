// The bookkeeping of whole-range chunks that needs no page: header band
// runs kept in page order, the final segments grouped into runs of pages
// whose tables go on, set tags, raised table tops and the target filter.
#include "engine/FullForecast.h"

#include <algorithm>
#include <climits>

namespace Brevanteclor {
namespace WRT {

namespace TableRunsDetail {

// The forecast's grid: ten units per point.
constexpr int grid = 10;

const ColumnData* SetOf(const TableSegment& s, const std::vector<ColumnData>& sets) {
  return s.ColSet >= 0 && static_cast<size_t>(s.ColSet) < sets.size() ? &sets[static_cast<size_t>(s.ColSet)] : nullptr;
}

// A segment's line height in whole points (integer division), 0 without a set.
int LineHeightOf(const TableSegment& s, const std::vector<ColumnData>& sets) {
  const ColumnData* c = SetOf(s, sets);
  return c ? c->LineHeight / grid : 0;
}

size_t ColumnsOf(const TableSegment& s, const std::vector<ColumnData>& sets) {
  const ColumnData* c = SetOf(s, sets);
  return c ? c->Count() : 0;
}

bool In(int64_t a, int64_t lo, int64_t hi) { return ForecastStructCalc::InRange(a, lo, hi); }

} // namespace TableRunsDetail

// Compares the new run with the last one in the list and with no earlier one, so runs have to be
// added roughly in page order. Both end pages belong to a run.
void FullForecast::PlaceBandRun(std::vector<BandRun>& runs, const BandRun& run) {
  if (runs.empty() || runs.back().last < run.first) {
    runs.push_back(run);
    return;
  }
  BandRun& r = runs.back();
  // The new run starts inside the last one and takes over from there: 0 to 5 followed by 3 to 8
  // becomes 0 to 2 and 3 to 8. r is changed before the push_back, which may move the elements.
  if (r.first < run.first) {
    r.last = run.first - 1;
    runs.push_back(run);
    return;
  }
  if (run.last == r.last) {
    r.first = run.first;
    r.depth = std::max(r.depth, run.depth);
  } else if (run.last > r.last) {
    runs.push_back(run);
  } else {
    // The new run ends first, so it goes in before the last one, whose start then moves behind it:
    // 4 to 9 with 2 to 5 added becomes 2 to 5 and 6 to 9. The insert may move the elements, hence
    // the fresh look-up by index.
    const size_t at = runs.size() - 1;
    runs.insert(runs.begin() + static_cast<std::ptrdiff_t>(at), run);
    BandRun& moved = runs[at + 1];
    if (moved.first <= run.last)
      moved.first = run.last + 1;
  }
}

// Starts a run at page F and extends it by page L + 1 as long as each table of page F finds a
// segment there that continues it. segs must be sorted by page and from top to bottom within a
// page, since the scans stop at the first segment that lies too far on. The next run starts at L +
// 1, so the runs cover firstPage to lastPage without a gap.
void FullForecast::GroupTableRuns(const std::vector<TableSegment>& segs, std::vector<ColumnData>& sets, int firstPage,
                                  int lastPage, const std::vector<int>& pageHeights, std::vector<TableRun>& runs,
                                  std::vector<TableSegment>& allRunTables) {
  namespace D = TableRunsDetail;
  runs.clear();
  allRunTables.clear();
  if (lastPage < firstPage)
    return;
  const size_t n = segs.size();
  // c is the first segment that may still continue a table, s0 the first one of page F. Both carry
  // over from run to run and never go back.
  size_t c = 1, s0 = 0;
  int anchor = -1;
  int F = firstPage, L = firstPage;
  auto heightOf = [&](int page) {
    const int i = page - firstPage;
    return i >= 0 && i < static_cast<int>(pageHeights.size()) ? pageHeights[static_cast<size_t>(i)] : 0;
  };
  while (true) {
    std::vector<TableSegment> runTables;
    int B = 0, T = -1;
    int W = -1, wl = -1, wr = -1, wp = -1;
    bool notContinued = false;
    // Each pass of this loop is one extension step: it tests page L + 1.
    // The number of steps is bounded by the chunk's pages.
    for (int step = 0; step <= lastPage - firstPage + 1; ++step) {
      // s0 names the first table of page F: a page without tables closes
      // its run at once instead of being passed over.
      while (s0 < n && segs[s0].PageNo < F)
        ++s0;
      if (s0 >= n || segs[s0].PageNo > F)
        break;
      int notedTop = INT_MAX;
      bool closes = false;
      for (size_t i = s0; i < n && !closes; ++i) {
        const TableSegment& s = segs[i];
        if (s.PageNo < F)
          continue;
        if (s.PageNo > F)
          break;
        const int hs = D::LineHeightOf(s, sets);
        // 1.
        if (T == -1)
          T = s.Top;
        // 2. The run table that holds the segment's bottom.
        size_t r = 0;
        // Accepted segments lengthen a run table, so on later steps it no longer has the bounds of
        // s and is found by where the bottom of s falls.
        while (r < runTables.size() && !D::In(s.Bottom, runTables[r].Top, runTables[r].Bottom))
          ++r;
        if (r == runTables.size()) {
          runTables.push_back(s);
          if (r > 0 && runTables[r].Top < runTables[r - 1].Bottom) {
            // The table above already reaches into the line height over this one's first line, so
            // no top can part the two and the run ends.
            if (runTables[r - 1].Bottom >= runTables[r].FirstLineY - hs) {
              closes = true;
              notContinued = true;
              break;
            }
            runTables[r].Top = runTables[r - 1].Bottom + 1;
          }
        } else if (r > 0 && runTables[r].Top < runTables[r - 1].Bottom) {
          if (runTables[r - 1].Bottom >= runTables[r].FirstLineY - hs) {
            closes = true;
            notContinued = true;
            break;
          }
          runTables[r].Top = runTables[r - 1].Bottom + 1;
        }
        // 3.
        if (segs[s0].PageNo < F)
          s0 = i;
        // 4. How far down the table may go on.
        int lowest;
        // Room ends shortly above the next table, or at the page's foot for the last one. With the
        // next first line at 300 and a line height of 12 it ends at 286, or at the segment's own
        // bottom if that is lower.
        if (i + 1 < n && segs[i + 1].PageNo == s.PageNo)
          lowest = std::max(s.Bottom, segs[i + 1].FirstLineY - hs - 2);
        else
          lowest = heightOf(F) - 1;
        // 5.
        B = std::max(B, s.Bottom);
        if (c >= n) {
          closes = true;
          notContinued = true;
          break;
        }
        // 6. Candidates on page L + 1.
        bool accepted = false, noted = false;
        int firstAcceptedLine = 0;
        const int th = r == 0 ? 0 : runTables[r].Top;
        for (size_t j = c; j < n;) {
          const TableSegment& cand = segs[j];
          if (cand.PageNo <= L) {
            ++j;
            c = j;
            continue;
          }
          if (cand.PageNo > L + 1 || cand.Top > lowest)
            break;
          if (!noted) {
            noted = true;
            notedTop = std::min(notedTop, cand.Top);
          }
          const int hc = D::LineHeightOf(cand, sets);
          // Empty space over a candidate must not count against it: a top of 40 with the first
          // line at 80 and a line height of 12 is taken as 68.
          const int t = std::max(cand.Top, cand.FirstLineY - hc);
          bool accept = false, widen = false;
          if (D::In(t, th, lowest) && D::In(cand.Bottom, th, lowest)) {
            if (cand.ColSet == s.ColSet) {
              accept = true;
            } else if (D::ColumnsOf(s, sets) == 1 && D::ColumnsOf(cand, sets) == 1) {
              if (anchor != -1 && !D::In(anchor, s.Top, s.Bottom)) {
                closes = true;
                break;
              }
              const bool firstOfPage = j == 0 || segs[j - 1].PageNo != cand.PageNo;
              const bool startsPage = i == 0 || segs[i - 1].PageNo == F - 1;
              // Two different one-column sets may pair up if both segments come first on their
              // pages, the one before s being on page F - 1, or if both are single lines with the
              // same bottom.
              if (!(startsPage && firstOfPage) &&
                  !(s.LineCount == 1 && cand.LineCount == 1 && s.Bottom == cand.Bottom)) {
                closes = true;
                break;
              }
              if (!(i + 1 < n && segs[i + 1].PageNo == F && D::ColumnsOf(segs[i + 1], sets) >= 2)) {
                closes = true;
                break;
              }
              if (W == -1) {
                const ColumnData& ws = sets[static_cast<size_t>(s.ColSet)];
                wl = ws.Lefts[0];
                wr = ws.Rights[0];
                anchor = s.Bottom;
                W = s.ColSet;
              }
              accept = widen = true;
            } else {
              closes = true;
              break;
            }
          } else if (D::In(t, th, runTables[r].Bottom) || D::In(cand.Bottom, th, runTables[r].Bottom)) {
            // One end of the candidate falls into the table but the whole does not fit its room,
            // so it is neither a continuation nor a separate table.
            closes = true;
            break;
          } else {
            // The candidate lies clear of this table. c stays where it is, so the next table of
            // page F can still test it, unless a later candidate is accepted here first.
            ++j;
            continue;
          }
          if (accept) {
            if (widen) {
              const ColumnData& cs = sets[static_cast<size_t>(cand.ColSet)];
              wp = cand.PageNo;
              wl = std::min(wl, cs.Lefts[0]);
              wr = std::max(wr, cs.Rights[0]);
            }
            ++j;
            c = j;
            if (cand.Bottom > runTables[r].Bottom) {
              if (r + 1 == runTables.size()) {
                runTables[r].Bottom = cand.Bottom;
              } else if (cand.Bottom >= runTables[r + 1].FirstLineY - hc) {
                closes = true;
                break;
              } else {
                runTables[r].Bottom = cand.Bottom;
                runTables[r + 1].Top = std::max(runTables[r + 1].Top, cand.Bottom + 1);
              }
            }
            if (!accepted)
              firstAcceptedLine = cand.FirstLineY;
            accepted = true;
          }
        }
        if (closes)
          break;
        // 7.
        if (!accepted) {
          // One table without a continuation ends the run for the whole page, even if the tables
          // above it went on.
          closes = true;
          notContinued = true;
          break;
        }
        B = std::max(B, runTables[r].Bottom);
        runTables[r].FirstLineY = std::min(runTables[r].FirstLineY, firstAcceptedLine);
      }
      if (closes)
        break;
      if (notedTop != INT_MAX)
        T = std::min(T, notedTop);
      if (L + 1 > lastPage)
        break;
      ++L;
      if (L >= lastPage)
        break;
    }
    // Closing the run.
    runs.push_back({F, L, B});
    if (F < L)
      for (TableSegment& rt : runTables)
        rt.Top = std::max(rt.Top, rt.FirstLineY - D::LineHeightOf(rt, sets));
    // Comes after the tops were brought down to their first lines, so that the first table still
    // reaches up to the top noted for the run.
    if (!runTables.empty() && T != -1)
      runTables.front().Top = std::min(runTables.front().Top, T);
    allRunTables.insert(allRunTables.end(), runTables.begin(), runTables.end());
    // The widened edges are written back only if a page after F took part, or a page after F + 1
    // if the run ended for want of a continuation. With F = 3 and wp = 4 they are dropped in that
    // second case and kept otherwise.
    if (W >= 0 && wl < wr && wp > (notContinued ? F + 1 : F)) {
      ColumnData& ws = sets[static_cast<size_t>(W)];
      ws.Lefts[0] = wl;
      ws.Rights[0] = wr;
    }
    if (L + 1 > lastPage)
      break;
    F = L = L + 1;
  }
}

// A set with fewer than two segments keeps the tag -1. counter goes on from its current value, so
// tags do not repeat between calls that share it: from 4, uses of 1, 3, 0 and 2 give -1, 5, -1 and
// 6.
std::vector<int> FullForecast::TagColumnSets(const std::vector<ColumnData>& sets,
                                             const std::vector<TableSegment>& segments, int& counter) {
  std::vector<int> uses(sets.size(), 0);
  for (const TableSegment& s : segments)
    if (s.ColSet >= 0 && static_cast<size_t>(s.ColSet) < sets.size())
      ++uses[static_cast<size_t>(s.ColSet)];
  std::vector<int> tags(sets.size(), -1);
  for (size_t i = 0; i < sets.size(); ++i)
    if (uses[i] > 1)
      tags[i] = ++counter;
  return tags;
}

// Picks a top by the space between the previous bottom and the first line. With a factor of 10 and
// a line height of 120, a space of 30 puts the top 18 above the first line, 20 puts it 15 above,
// 16 puts it 12 above, and 10 leaves it alone. The first segment of a page keeps its top.
void FullForecast::RaiseSegmentTops(std::vector<TableSegment>& segments, const std::vector<ColumnData>& sets,
                                    int gridFactor) {
  namespace D = TableRunsDetail;
  const int g = std::max(gridFactor, 1);
  for (size_t i = 1; i < segments.size(); ++i) {
    TableSegment& s = segments[i];
    const TableSegment& prev = segments[i - 1];
    const ColumnData* set = D::SetOf(s, sets);
    if (s.PageNo != prev.PageNo || !set)
      continue;
    const double h = set->LineHeight;
    const double gap = static_cast<double>(g) * (static_cast<int64_t>(s.FirstLineY) - prev.Bottom);
    if (gap >= 2 * h)
      s.Top = s.FirstLineY - static_cast<int>(1.5 * h / g);
    else if (gap >= 1.5 * h)
      s.Top = s.FirstLineY - static_cast<int>(1.25 * h / g);
    else if (gap >= 1.2 * h)
      s.Top = s.FirstLineY - set->LineHeight / g;
  }
}

// Marks the sets with a segment that meets the target on its page, then adjusts the segments of
// those sets on all pages and removes the other sets.
void FullForecast::KeepTargetTables(std::vector<TableSegment>& segments, std::vector<ColumnData>& sets,
                                    const TableSearchTarget& target, int gridFactor) {
  namespace D = TableRunsDetail;
  const int g = std::max(gridFactor, 1);
  std::vector<char> keep(sets.size(), 0);
  for (const TableSegment& s : segments)
    if (s.PageNo == target.PageNo && D::SetOf(s, sets) &&
        (D::In(s.Bottom, target.Top, target.Bottom) || D::In(target.Bottom, s.FirstLineY, s.Bottom)))
      keep[static_cast<size_t>(s.ColSet)] = 1;
  auto raisedTop = [&](const TableSegment& s) {
    const ColumnData* set = D::SetOf(s, sets);
    return s.FirstLineY - static_cast<int>(1.1 * (set ? set->LineHeight : 0) / g);
  };
  for (size_t i = 0; i < segments.size(); ++i) {
    TableSegment& s = segments[i];
    if (!D::SetOf(s, sets) || !keep[static_cast<size_t>(s.ColSet)])
      continue;
    // The previous segment has been handled by now, so its bottom includes any lowering by 2 and
    // the two cannot overlap.
    const int above = i > 0 && segments[i - 1].PageNo == s.PageNo ? segments[i - 1].Bottom + 1 : 0;
    s.Top = std::max(above, raisedTop(s));
    if (i + 1 < segments.size() && segments[i + 1].PageNo == s.PageNo) {
      if (s.Bottom + 2 < raisedTop(segments[i + 1]))
        s.Bottom += 2;
    } else {
      s.Bottom += 2;
    }
  }
  // Goes from the last index down, so that taking a set out does not shift those still to be
  // tested against keep.
  for (int k = static_cast<int>(sets.size()) - 1; k >= 0; --k)
    if (!keep[static_cast<size_t>(k)])
      ForecastStructCalc::RemoveColSet(sets, k, -1, {&segments});
}

} // namespace WRT
} // namespace Brevanteclor

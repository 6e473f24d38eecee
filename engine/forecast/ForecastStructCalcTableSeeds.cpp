// Seeds, continuations and the closing joins of the multi-page table pass:
// where a cycle starts (a forecast structure's range, a header-zone group
// above a body table of its page, a free set touching a table already in
// the output) and how parts of one table that the cycles left apart on a
// page are put together at the end.
#include "engine/forecast/ForecastStructCalc.h"

#include <algorithm>
#include <cstdlib>

namespace Brevanteclor {
namespace WRT {

namespace TableSeedsDetail {

// The sign is tested before the cast, so -1, used throughout for "none", is refused instead of
// turning into a huge unsigned index.
bool Valid(int i, size_t n) { return i >= 0 && static_cast<size_t>(i) < n; }

// Rows of a range apart, in points; 0 for a range of one row.
int64_t RowPitch(const TableSegment& r) {
  // The division drops the remainder, and the subtraction is done in 64 bits. A range with its
  // first line at 100, its bottom at 220 and 4 rows has a pitch of 120 / 3 = 40.
  return r.LineCount > 1 ? (static_cast<int64_t>(r.Bottom) - r.FirstLineY) / (r.LineCount - 1) : 0;
}

} // namespace TableSeedsDetail

// Tries two ways to a seed. If both fail, the output arguments and the forecast list are left
// exactly as they came in, so the caller must preset them to tell a miss from a hit.
void ForecastStructCalc::PickForecastSeed(int& group, int& templateState, int& found, int& set, int& structure,
                                          std::vector<TableSegment>& forecast, const std::vector<TableSegment>& tables,
                                          const std::vector<ColumnData>& sets,
                                          const std::vector<TableSegment>& groups) const {
  // A range in a short group that the ranges (or a band and a table) below
  // carry on names the seed first; its consumed ranges go only then.
  {
    // The trial runs on copies, since it may consume ranges and change the structure number even
    // when its answer is then refused.
    std::vector<TableSegment> candidates = forecast;
    int p = -1, q = 0, o = 0, w = -1, r = structure;
    PickSetFromCandidates(p, q, o, w, r, candidates, tables, sets, groups);
    // A hit needs a positive state as well as a group and a set that exist; the set indexes the
    // list of sets, not the output sets.
    if (q > 0 && TableSeedsDetail::Valid(p, groups.size()) && TableSeedsDetail::Valid(w, sets.size())) {
      group = p;
      templateState = q;
      found = o;
      set = w;
      structure = r;
      forecast.swap(candidates);
      return;
    }
  }
  for (size_t k = 0; k < forecast.size(); ++k) {
    const TableSegment f = forecast[k];
    if (f.ColSet != structure)
      continue;
    for (size_t i = 0; i < groups.size(); ++i) {
      const TableSegment& g = groups[i];
      // The early break relies on groups being in page order: the first group of a later page ends
      // the search for this forecast range, and a group out of order behind it would be missed.
      if (g.PageNo < f.PageNo)
        continue;
      if (g.PageNo > f.PageNo)
        break;
      // The bottom of the forecast range decides, not its top. A range ending at 300 seeds from a
      // group reaching from 250 to 400, wherever the range itself began.
      if (!TableSeedsDetail::Valid(g.ColSet, sets.size()) || !InRange(f.Bottom, g.Top, g.Bottom))
        continue;
      group = static_cast<int>(i);
      set = g.ColSet;
      found = 2;
      templateState = 1;
      structure = f.ColSet;
      // The used range leaves the list, so a later call with the same list cannot start from this
      // entry again. The function must return here, because the erase shifts the positions the
      // outer loop walks over.
      forecast.erase(forecast.begin() + static_cast<std::ptrdiff_t>(k));
      return;
    }
  }
}

// The sign of the result gives the direction: -2 means the best set touches the table from above
// at two places, 2 the same from below, and 0 that nothing fits. The set itself is not returned.
// startRange is written for a nonzero result and is the first range of the touched run, even when
// the continuation lies below its last one.
int ForecastStructCalc::FindTableContinuation(int outputSet, int& startRange, const std::vector<TableSegment>& tables,
                                              const std::vector<ColumnData>& sets,
                                              const std::vector<TableSegment>& groups, const ColumnData& outputColumns,
                                              const std::vector<int>& rowSums, bool upAllowed, bool downAllowed,
                                              const std::vector<int>& skipMarks) const {
  (void)rowSums;
  if (!upAllowed && !downAllowed)
    return 0;
  // Runs of the set: its ranges on one page, each starting one point
  // below the one before.
  struct Run {
    size_t First, Last;
  };
  // Ranges of one set at 100 to 199 and 200 to 260 form one run, and a further one starting at 262
  // opens a second. This needs the ranges of a page in order from top to bottom, as each is
  // compared with the latest run alone.
  std::vector<Run> runs;
  for (size_t i = 0; i < tables.size(); ++i) {
    if (tables[i].ColSet != outputSet)
      continue;
    if (!runs.empty()) {
      const TableSegment& last = tables[runs.back().Last];
      if (last.PageNo == tables[i].PageNo && static_cast<int64_t>(last.Bottom) + 1 == tables[i].Top) {
        runs.back().Last = i;
        continue;
      }
    }
    runs.push_back({i, i});
  }
  if (runs.empty())
    return 0;
  struct Place {
    int Count = 0;
    int64_t Gap = -1;
    int Run = -1;
  };
  // Both lists are indexed by set number, so touches of one set on different pages add up in one
  // place, counted apart for above and below.
  std::vector<Place> above(sets.size()), below(sets.size());
  const size_t n = outputColumns.Count();
  for (const TableSegment& g : groups) {
    const int c = g.ColSet;
    if (!TableSeedsDetail::Valid(c, sets.size()))
      continue;
    const ColumnData& cs = sets[static_cast<size_t>(c)];
    // A set that already has an output set, is marked to be skipped or belongs to another zone is
    // no candidate. The mark list may be shorter than the set list; a set past its end counts as
    // unmarked.
    if (cs.LinkedSet >= 0 || (TableSeedsDetail::Valid(c, skipMarks.size()) && skipMarks[static_cast<size_t>(c)]) ||
        cs.Zone != outputColumns.Zone)
      continue;
    // A single column that spans three columns of the table is a caption
    // or a paragraph, not a part of it.
    if (cs.Count() == 1) {
      // With table columns 0 to 10, 20 to 30 and 40 to 50, a single column from 4 to 46 spans
      // them, as it passes the middles 5 and 45; one from 6 to 46 does not. Tables of fewer than
      // three columns skip this test.
      bool spans = false;
      for (size_t j = 0; j + 2 < n && !spans; ++j)
        spans = cs.Lefts[0] < Mid(outputColumns.Lefts[j], outputColumns.Rights[j]) &&
                cs.Rights[0] > Mid(outputColumns.Lefts[j + 2], outputColumns.Rights[j + 2]);
      if (spans)
        continue;
    }
    // Line heights are in grid units and positions in points, so gaps are scaled by
    // GridUnitsPerPoint before they are compared with this limit of four line heights.
    const int64_t limit = 4 * static_cast<int64_t>(std::max<int32_t>(cs.LineHeight, 1));
    for (size_t r = 0; r < runs.size(); ++r) {
      const TableSegment& first = tables[runs[r].First];
      const TableSegment& last = tables[runs[r].Last];
      if (first.PageNo != g.PageNo)
        continue;
      if (upAllowed && static_cast<int64_t>(g.Bottom) + 1 == first.Top) {
        Place& p = above[static_cast<size_t>(c)];
        // Every touching group raises the count, even one whose text is too far away. The run and
        // the gap come from the first touch within the limit, and a set without such a touch keeps
        // Run at -1 and cannot be chosen.
        ++p.Count;
        const int64_t gap = static_cast<int64_t>(first.FirstLineY) - g.Bottom;
        if (p.Run < 0 && gap * GridUnitsPerPoint <= limit) {
          p.Gap = gap;
          p.Run = static_cast<int>(r);
        }
      }
      if (downAllowed && g.Top == static_cast<int64_t>(last.Bottom) + 1) {
        Place& p = below[static_cast<size_t>(c)];
        ++p.Count;
        const int64_t gap = static_cast<int64_t>(g.FirstLineY) - last.Bottom;
        if (p.Run < 0 && gap * GridUnitsPerPoint <= limit) {
          p.Gap = gap;
          p.Run = static_cast<int>(r);
        }
      }
    }
  }
  // More touches win, then the smaller gap. On a full tie the lower set number stays, because the
  // comparisons are strict.
  auto best = [](const std::vector<Place>& places) {
    const Place* b = nullptr;
    for (const Place& p : places)
      if (p.Run >= 0 && (!b || p.Count > b->Count || (p.Count == b->Count && p.Gap < b->Gap)))
        b = &p;
    return b;
  };
  const Place* a = best(above);
  const Place* d = best(below);
  if (!a && !d)
    return 0;
  const int ca = a ? a->Count : 0, cb = d ? d->Count : 0;
  // Above wins with more touches, or with the smaller gap when both sides have exactly one; every
  // other tie, such as 2 against 2, goes below. The pointer d is read only when cb is 1, which
  // means that it is set.
  if (a && (ca > cb || (ca == 1 && cb == 1 && a->Gap < d->Gap))) {
    startRange = static_cast<int>(runs[static_cast<size_t>(a->Run)].First);
    return -ca;
  }
  if (!d)
    return 0;
  startRange = static_cast<int>(runs[static_cast<size_t>(d->Run)].First);
  return cb;
}

// A negative page mark means the page is still open, 0 that a seed was taken on it, and 1 that it
// was looked at without success. Marks are indexed by page number less one. Returns 1 with group
// and set filled in, or 0 with both unchanged.
int ForecastStructCalc::PickPageSeed(int& group, int& set, int tolerance, std::vector<int>& pageMarks,
                                     const std::vector<ColumnData>& sets, const std::vector<TableSegment>& groups,
                                     const std::vector<ColumnData>& colSets, const std::vector<TableSegment>& tables,
                                     const std::vector<ColumnData>& callerSets,
                                     const std::vector<TableSegment>& callerGroups) const {
  // The best start over the pages still open: a header-zone group close
  // over a table of the output, weighed by how far that table goes on.
  int position = -1, best = -1;
  // The answer is used only if the group found really carries the set found and that set has no
  // output set yet; otherwise the plain search below takes over.
  if (FindHeaderZoneTableSet(position, best, tolerance, pageMarks, sets, groups, colSets, tables, callerSets,
                             callerGroups) > 0 &&
      TableSeedsDetail::Valid(position, groups.size()) && groups[static_cast<size_t>(position)].ColSet == best &&
      TableSeedsDetail::Valid(best, sets.size()) && sets[static_cast<size_t>(best)].LinkedSet < 0) {
    const int64_t mark = static_cast<int64_t>(groups[static_cast<size_t>(position)].PageNo) - 1;
    if (mark >= 0 && static_cast<uint64_t>(mark) < pageMarks.size())
      pageMarks[static_cast<size_t>(mark)] = 0;
    group = position;
    set = best;
    return 1;
  }
  // Without one, a header group right over a body table that takes its
  // columns.
  std::vector<size_t> looked;
  // Pages looked at are collected and marked after the loop or at a hit. Marking one at once would
  // close it to its remaining header groups, as the test below passes over pages whose mark is no
  // longer negative.
  for (size_t i = 0; i < groups.size(); ++i) {
    const TableSegment& g = groups[i];
    if (!TableSeedsDetail::Valid(g.ColSet, sets.size()))
      continue;
    const ColumnData& c = sets[static_cast<size_t>(g.ColSet)];
    const int64_t mark = static_cast<int64_t>(g.PageNo) - 1;
    if (c.Zone != -1 || c.LinkedSet >= 0 || mark < 0 || static_cast<uint64_t>(mark) >= pageMarks.size() ||
        pageMarks[static_cast<size_t>(mark)] >= 0)
      continue;
    const int t = FindTableBelow(-1, g.Bottom, g.PageNo, -1, groups, tables, colSets);
    bool seed = false;
    if (t >= 0 && TableSeedsDetail::Valid(tables[static_cast<size_t>(t)].ColSet, colSets.size())) {
      const TableSegment& r = tables[static_cast<size_t>(t)];
      const ColumnData& body = colSets[static_cast<size_t>(r.ColSet)];
      // The table must be a body table on the same page, with its first line less than two of its
      // line heights below the header group.
      if (r.PageNo == g.PageNo && body.Zone == 0 &&
          (static_cast<int64_t>(r.FirstLineY) - g.Bottom) * GridUnitsPerPoint <
              2 * static_cast<int64_t>(body.LineHeight)) {
        // The match gets copies, so trying a header against a table changes neither the set nor
        // the output set.
        ColumnData A = body, B = c;
        seed = ShapesCompatible(body, r.LineCount, c, g.LineCount) && MatchColSets(12, B, A, tolerance, false);
      }
    }
    if (seed) {
      // The pages passed on the way are closed, but the seed's own page may be among them from an
      // earlier group, so it is left out here and set to 0.
      for (size_t m : looked)
        if (m != static_cast<size_t>(mark))
          pageMarks[m] = 1;
      pageMarks[static_cast<size_t>(mark)] = 0;
      group = static_cast<int>(i);
      set = g.ColSet;
      return 1;
    }
    looked.push_back(static_cast<size_t>(mark));
  }
  for (size_t m : looked)
    pageMarks[m] = 1;
  return 0;
}

bool ForecastStructCalc::TouchesBoundaryRow(const TableSegment& range, bool both) const {
  // The totals-row test of a segment list, asked of one range.
  const std::vector<TableSegment> one{range};
  return EndsAtTotalsRow(0, one, both);
}

// The first line of a band decides, so a band that starts above the top and merely reaches into
// the table does not count.
int ForecastStructCalc::BreakRowInTable(int top, int bottom, int page) const {
  for (const TableSegment& r : Bands2)
    if (r.PageNo == page && InRange(r.FirstLineY, top, bottom))
      return 1;
  return 0;
}

// Looks at the range that follows the given one, not at that range itself. If no group lies below
// it on its page, the answer is true when the set has a one-row range on the page before or after
// that also has no group below it. For a following range on page 4, pages 3 and 5 are searched.
bool ForecastStructCalc::OneRowPartsAtPageEnds(int range, int set, const std::vector<TableSegment>& groups,
                                               const std::vector<TableSegment>& tables) {
  if (range < 0 || static_cast<size_t>(range) + 1 >= tables.size())
    return false;
  const TableSegment& after = tables[static_cast<size_t>(range) + 1];
  auto groupBelow = [&](const TableSegment& r) {
    return std::any_of(groups.begin(), groups.end(),
                       [&](const TableSegment& g) { return g.PageNo == r.PageNo && g.Top >= r.Bottom; });
  };
  if (groupBelow(after))
    return false;
  const int64_t page = after.PageNo;
  return std::any_of(tables.begin(), tables.end(), [&](const TableSegment& r) {
    return r.ColSet == set && r.LineCount == 1 && (r.PageNo == page + 1 || r.PageNo == page - 1) && !groupBelow(r);
  });
}

// The wide set needs at least three columns, and its span runs from its first left edge to its
// last right edge, gaps included. With a span from 100 to 500 and a ratio of 0.5, the single
// column must be wider than 200. Bad indexes give false.
bool ForecastStructCalc::SpanningSingleColumn(int single, int wide, const std::vector<ColumnData>& sets,
                                              double ratio) {
  if (single < 0 || wide < 0 || static_cast<size_t>(single) >= sets.size() ||
      static_cast<size_t>(wide) >= sets.size())
    return false;
  const ColumnData &s = sets[static_cast<size_t>(single)], &w = sets[static_cast<size_t>(wide)];
  if (s.Count() != 1 || w.Count() <= 2)
    return false;
  const double span = static_cast<double>(static_cast<int64_t>(w.Rights.back()) - w.Lefts.front());
  return static_cast<double>(static_cast<int64_t>(s.Rights[0]) - s.Lefts[0]) > ratio * span;
}

// True if the next group below on the page belongs to the set and its first line is less than five
// of the set's line heights under the given group, with no output range starting between them.
bool ForecastStructCalc::SetFollowsBelow(int page, int set, int group, const std::vector<ColumnData>& sets,
                                         const std::vector<TableSegment>& groups,
                                         const std::vector<TableSegment>& tables,
                                         const std::vector<ColumnData>& colSets) const {
  if (group < 0 || static_cast<size_t>(group) >= groups.size() || set < 0 ||
      static_cast<size_t>(set) >= sets.size())
    return false;
  const TableSegment& g = groups[static_cast<size_t>(group)];
  int next = -1;
  FindSegmentInsertPos(g.Bottom, next, page, groups);
  if (next <= 0 || static_cast<size_t>(next) >= groups.size() || next == group)
    return false;
  const TableSegment& n = groups[static_cast<size_t>(next)];
  if (n.PageNo != page)
    return false;
  // An output range between the two ends the question.
  const int r = FindTableBelow(-1, g.Bottom, page, -1, groups, tables, colSets);
  if (r >= 0 && tables[static_cast<size_t>(r)].Top < n.Top)
    return false;
  return n.ColSet == set && (static_cast<int64_t>(n.FirstLineY) - g.Bottom) * GridUnitsPerPoint <
                                5 * static_cast<int64_t>(sets[static_cast<size_t>(set)].LineHeight);
}

// The same question upwards. Here an output range ending lower than the group above blocks the
// answer, and the distance runs from the bottom of that group to the first line of the given one.
bool ForecastStructCalc::SetPrecedesAbove(int page, int set, int group, const std::vector<ColumnData>& sets,
                                          const std::vector<TableSegment>& groups,
                                          const std::vector<TableSegment>& tables,
                                          const std::vector<ColumnData>& colSets) const {
  if (group < 0 || static_cast<size_t>(group) >= groups.size() || set < 0 ||
      static_cast<size_t>(set) >= sets.size())
    return false;
  const TableSegment& g = groups[static_cast<size_t>(group)];
  int prev = -1;
  FindSegmentAboveLine(g.Top, prev, page, groups);
  if (prev <= 0 || static_cast<size_t>(prev) >= groups.size() || prev == group)
    return false;
  const TableSegment& p = groups[static_cast<size_t>(prev)];
  if (p.PageNo != page)
    return false;
  const int r = FindTableAbove(-1, g.Top, page, -1, groups, tables, colSets);
  if (r >= 0 && tables[static_cast<size_t>(r)].Bottom > p.Bottom)
    return false;
  return p.ColSet == set && (static_cast<int64_t>(g.FirstLineY) - p.Bottom) * GridUnitsPerPoint <
                                5 * static_cast<int64_t>(sets[static_cast<size_t>(set)].LineHeight);
}

bool ForecastStructCalc::ColumnSetRecursNearby(int group, int set, int page, const std::vector<TableSegment>& groups,
                                               const std::vector<TableSegment>& tables) {
  return SetSeenOnNearPages(group, set, page, groups, tables);
}

// Walks over neighbouring ranges and returns the number of joins. After a join the index stays, so
// the grown range is tested against its new neighbour and a chain of parts can close in one call.
// The list must hold the ranges of a page from top to bottom.
int ForecastStructCalc::JoinAdjacentTableParts(std::vector<TableSegment>& tables, std::vector<ColumnData>& colSets,
                                               std::vector<ColumnData>& sets, int tolerance, bool mergeSameSet,
                                               bool skipOtherSets, bool reserved, bool searchAreaOnly) {
  (void)reserved;
  using TableSeedsDetail::Valid;
  // Without a search target no set is in the area. With one, a single range of the set starting
  // inside it is enough.
  auto inArea = [&](int set) {
    if (!SearchTarget)
      return false;
    for (const TableSegment& t : tables)
      if (t.ColSet == set && t.PageNo == SearchTarget->PageNo &&
          InRange(t.FirstLineY, SearchTarget->Top, SearchTarget->Bottom))
        return true;
    return false;
  };
  int changes = 0;
  // Each join removes a range or an output set, so the walk is bounded by
  // the two list lengths.
  const size_t cap = 2 * (tables.size() + colSets.size()) + 8;
  size_t steps = 0;
  for (size_t i = 0; i + 1 < tables.size() && ++steps <= cap;) {
    TableSegment& a = tables[i];
    const TableSegment& b = tables[i + 1];
    if (a.PageNo != b.PageNo || !Valid(a.ColSet, colSets.size()) || !Valid(b.ColSet, colSets.size())) {
      ++i;
      continue;
    }
    const int64_t gap = static_cast<int64_t>(b.FirstLineY) - a.Bottom;
    const int64_t F = std::max<int32_t>(colSets[static_cast<size_t>(a.ColSet)].LineHeight,
                                        colSets[static_cast<size_t>(b.ColSet)].LineHeight);
    // The wider row pitch of the two is used, and a one-row part adds 0. With a line height of 200
    // and a pitch of 700 grid units, the larger of 600 and 700 counts, so the gap must stay under
    // 770. Overlapping parts have a negative gap and pass.
    const int64_t pitch = std::max(TableSeedsDetail::RowPitch(a), TableSeedsDetail::RowPitch(b)) * GridUnitsPerPoint;
    const bool close = static_cast<double>(gap * GridUnitsPerPoint) < 1.1 * static_cast<double>(std::max(3 * F, pitch));
    if (a.ColSet == b.ColSet) {
      // In the search area mode two ranges of one set must follow each other without a missing
      // point; otherwise closeness is enough.
      const bool join = mergeSameSet && (searchAreaOnly ? static_cast<int64_t>(a.Bottom) + 1 == b.Top : close);
      if (!join) {
        ++i;
        continue;
      }
      // The larger bottom is kept in case the second range ends inside the first. All of this must
      // be read from b before the erase, after which b no longer refers to that range.
      a.Bottom = std::max(a.Bottom, b.Bottom);
      a.LineCount += b.LineCount;
      tables.erase(tables.begin() + static_cast<std::ptrdiff_t>(i) + 1);
      ++changes;
      continue;
    }
    if (skipOtherSets || !close) {
      ++i;
      continue;
    }
    const ColumnData& sa = colSets[static_cast<size_t>(a.ColSet)];
    const ColumnData& sb = colSets[static_cast<size_t>(b.ColSet)];
    // Twin sets stay apart by design of this test, as do sets of different zones. In the search
    // area mode a set with a range in the area is not joined to one without, so a join cannot
    // carry the area's table out of it.
    if (sa.Zone != sb.Zone || sa.TwinSet == b.ColSet || sb.TwinSet == a.ColSet ||
        (searchAreaOnly && SearchTarget && inArea(a.ColSet) != inArea(b.ColSet)) ||
        !ShapesCompatible(sa, a.LineCount, sb, b.LineCount) || InLongTableExtent(a.PageNo, b.FirstLineY, a.FirstLineY)) {
      ++i;
      continue;
    }
    ColumnData A = sa, B = sb;
    if (!MatchColSets(12, B, A, tolerance, false)) {
      ++i;
      continue;
    }
    // The lower number survives: sets 3 and 5 become 3, whichever of them lies on top.
    const int kept = std::min(a.ColSet, b.ColSet), removed = std::max(a.ColSet, b.ColSet);
    const ColumnData& k = colSets[static_cast<size_t>(kept)];
    // A began as a copy of the upper range's set, which may be the one to be removed. The links,
    // line count and zone are therefore taken from the kept entry, and before the assignment
    // below, since k refers to the very slot it overwrites.
    A.LinkedSet = k.LinkedSet;
    A.TwinSet = k.TwinSet;
    A.LineCount = k.LineCount;
    A.Zone = k.Zone;
    colSets[static_cast<size_t>(kept)] = A;
    FoldOutputColumnSet(kept, removed, sets, tables, colSets);
    ++changes;
  }
  return changes;
}

// True if a accepts both b and c and matches strictly more columns with b; equal counts give
// false.
bool ForecastStructCalc::ColumnSetsMatchBoth(int rule, const ColumnData& a, const ColumnData& b, const ColumnData& c,
                                             int tolerance) const {
  // Placement knows the base modes, while acceptance below still gets the full rule. Rule 122, for
  // instance, places columns as 12 but is judged as 122.
  const int mode = rule == 121 || rule == 122 || rule == 16 ? 12 : rule == 101 ? 10 : rule;
  // Each placement gets its own copy of a, so the second does not start from columns changed by
  // the first.
  ColumnData ab = a, bb = b, ac = a, cc = c;
  PlacementCounts nb, nc;
  if (!PlaceColumns(mode, ab, bb, tolerance, nb) || !PlaceColumns(mode, ac, cc, tolerance, nc))
    return false;
  return AcceptPlacement(rule, nb, static_cast<int>(bb.Count()), static_cast<int>(ab.Count())) &&
         AcceptPlacement(rule, nc, static_cast<int>(cc.Count()), static_cast<int>(ac.Count())) &&
         nb.Matched > nc.Matched;
}

// Opens a new output set with the columns of the group's set and moves groups of that set to the
// output. An invalid group or set number changes nothing.
void ForecastStructCalc::StartTableFromGroup(int group, std::vector<ColumnData>& sets,
                                             std::vector<TableSegment>& groups, std::vector<ColumnData>& colSets,
                                             std::vector<TableSegment>& tables) {
  if (!TableSeedsDetail::Valid(group, groups.size()))
    return;
  const int c = groups[static_cast<size_t>(group)].ColSet;
  if (!TableSeedsDetail::Valid(c, sets.size()))
    return;
  ColumnData opened = sets[static_cast<size_t>(c)];
  // The copy must not inherit links, as their numbers belong to its old place. Its line count
  // starts from this one group.
  opened.LinkedSet = -1;
  opened.TwinSet = -1;
  opened.LineCount = groups[static_cast<size_t>(group)].LineCount;
  // The size before the push is the index of the new entry: with four output sets present, the new
  // one is number 4. The source set must then be linked to it, which keeps the seed searches above
  // from offering that set again.
  const int n = static_cast<int>(colSets.size());
  colSets.push_back(opened);
  sets[static_cast<size_t>(c)].LinkedSet = n;
  MoveGroupsToTable(tables, groups, c, n, group);
}

bool ForecastStructCalc::AbsorbOneRowParts(std::vector<TableSegment>& tables, std::vector<ColumnData>& colSets) const {
  return AbsorbSandwichedLine(tables, colSets, GridUnitsPerPoint);
}

} // namespace WRT
} // namespace Brevanteclor

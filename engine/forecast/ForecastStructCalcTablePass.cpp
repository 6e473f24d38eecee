// The multi-page table pass proper. A cycle takes one seed: a range of the
// heaviest forecast structure (the table a forecast saw), a free set that
// touches a table already in the output, a header-zone group above a body
// table of its page, the group the search asks for, or the best free group
// of the current zone. It opens or continues a table and grows it on its
// page one neighbour at a time, following the forecast structure downward
// while it has ranges in short tables. Closing joins put the parts of one
// table back together on a page and over page breaks.
#include "engine/forecast/ForecastStructCalc.h"

#include "engine/Raise.h"
#include "engine/tokens/Tokenizer.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace Brevanteclor {
namespace WRT {

namespace TablePassDetail {

// The sign is tested before the cast to an unsigned type, so -1, the pass's mark for no index, is
// refused whatever the length of the list. With n = 0 no index is valid.
bool Valid(int i, size_t n) { return i >= 0 && static_cast<size_t>(i) < n; }

// The index of the largest weight above 0 (the first of equals); the last
// index when none is above 0.
int HeaviestStructure(const std::vector<int>& weights) {
  // With weights 0, 3, 5, 5 the result is 2, because the strict comparison keeps the first of the
  // two fives. With 0, 0, 0 it is 2 as well, this time as the last index.
  int best = -1;
  for (size_t i = 0; i < weights.size(); ++i)
    if (weights[i] > 0 && (best < 0 || weights[i] > weights[static_cast<size_t>(best)]))
      best = static_cast<int>(i);
  // An empty list gives 0 - 1 = -1, which is no usable index. ForecastTables therefore leaves its
  // seeding loop on empty weights before it asks.
  return best >= 0 ? best : static_cast<int>(weights.size()) - 1;
}

// The first group of page that holds y (Top..Bottom); -1 when none.
int GroupHolding(const std::vector<TableSegment>& groups, int page, int y, size_t end) {
  // The argument end limits the search by list position. A caller that goes on to read the group
  // after the hit passes the size less one, so that hit + 1 is still an index of the list.
  for (size_t i = 0; i < groups.size() && i < end; ++i) {
    // The early exit relies on the groups standing in page order. A group of a later page placed
    // too early would hide the groups of this page behind it.
    if (groups[i].PageNo > page)
      break;
    if (groups[i].PageNo == page && ForecastStructCalc::InRange(y, groups[i].Top, groups[i].Bottom))
      return static_cast<int>(i);
  }
  return -1;
}

} // namespace TablePassDetail

// Tells whether a free group must stay out of the table above it. The setting is proved first: the
// output range found above the group is tableSet's, and a range picked from the forecast begins
// inside the first of that set's consecutive parts on the page. Then either a difference in footer
// zone refuses the row, or a lone row of the same set at the end of a neighbouring page does. An
// index that does not hold gives false, which means no refusal.
bool ForecastStructCalc::RefusesRowUnderPickedTable(int group, int tableSet, const std::vector<ColumnData>& sets,
                                                    const std::vector<TableSegment>& groups,
                                                    const std::vector<TableSegment>& tables,
                                                    const std::vector<ColumnData>& colSets,
                                                    const std::vector<TableSegment>& picked) {
  using TablePassDetail::Valid;
  if (!Valid(group, groups.size()) || !Valid(tableSet, colSets.size()))
    return false;
  const TableSegment g = groups[static_cast<size_t>(group)];
  const int b = g.ColSet, page = g.PageNo;
  if (!Valid(b, sets.size()))
    return false;
  const int r = FindTableAbove(-1, g.Top, page, -1, groups, tables, colSets);
  if (r < 0 || tables[static_cast<size_t>(r)].ColSet != tableSet)
    return false;
  // Walks back over neighbouring entries of the same set, so that run is the topmost of the
  // consecutive parts. With ranges of sets 4, 7, 7, 7 on the page and r at the last one, first
  // ends on the second entry. A range of another set in between stops the walk.
  size_t first = static_cast<size_t>(r);
  while (first > 0 && tables[first - 1].PageNo == page && tables[first - 1].ColSet == tableSet)
    --first;
  const TableSegment& run = tables[first];
  if (std::none_of(picked.begin(), picked.end(), [&](const TableSegment& p) {
        return p.PageNo == page && InRange(p.FirstLineY, run.FirstLineY, run.Bottom);
      }))
    return false;
  // A footer row is never the table's.
  if ((sets[static_cast<size_t>(b)].Zone == 1) != (colSets[static_cast<size_t>(tableSet)].Zone == 1))
    return true;
  // Nor a row ending its page when the same lone row of b ends a
  // neighbouring page.
  const bool endsPage = FindTableBelow(-1, g.Bottom, page, -1, groups, tables, colSets) < 0 &&
                        (static_cast<size_t>(group) + 1 >= groups.size() ||
                         groups[static_cast<size_t>(group) + 1].PageNo > page);
  // The group half of this test looks just at the next list entry, which is enough while the
  // groups stand in page order. A row with something below it on its page is not refused for what
  // neighbouring pages show.
  if (!endsPage)
    return false;
  // A lone end is a one-line group of the same set b with no output range found below it. The
  // index may still be -1 when no neighbouring page has a group, and Valid turns that into false.
  auto loneEnd = [&](int k) {
    if (!Valid(k, groups.size()))
      return false;
    const TableSegment& h = groups[static_cast<size_t>(k)];
    return h.ColSet == b && h.LineCount == 1 && FindTableBelow(-1, h.Bottom, h.PageNo, -1, groups, tables, colSets) < 0;
  };
  int lastNext = -1, lastBefore = -1;
  // The last assignment wins in both cases. With groups on pages 2, 4, 4, 5 and the group in
  // question at index 2, lastNext becomes 3 and lastBefore 0: the page after must follow directly,
  // while the page before may lie further back. The page number is widened before 1 is added, so
  // the sum cannot overflow.
  for (size_t k = 0; k < groups.size(); ++k) {
    if (static_cast<int64_t>(groups[k].PageNo) == static_cast<int64_t>(page) + 1)
      lastNext = static_cast<int>(k);
    if (static_cast<int>(k) < group && groups[k].PageNo < page)
      lastBefore = static_cast<int>(k);
  }
  return loneEnd(lastNext) || loneEnd(lastBefore);
}

// Moves groups from a working list into tables until the list is empty. Each cycle finds a start
// (B1 to B5), opens an output set or takes up an earlier one (B6) and grows it step by step (G);
// the closing passes then join what the cycles left apart. The candidate lists stay as given and
// are consulted as the record of what lay where, while sets and groups are working copies that get
// linked, split and moved.
void ForecastStructCalc::ForecastTables(const std::vector<ColumnData>& candidateSets,
                                        const std::vector<TableSegment>& candidateGroups,
                                        std::vector<ColumnData>& colSets, std::vector<TableSegment>& tables,
                                        const std::vector<std::shared_ptr<Tokenizer>>& pageTokenizers) {
  using TablePassDetail::GroupHolding;
  using TablePassDetail::Valid;
  const int tol = XTolerance;
  // Line positions are in points and line heights in grid units. A gap is multiplied by S before
  // the two are compared, and S is 64 bits wide so that the products are not formed in int.
  const int64_t S = GridUnitsPerPoint;
  // gap (points) more than k font sizes (grid units) away.
  auto more = [S](int64_t gap, int64_t k, int32_t fontSize) {
    // With S = 10, k = 4 and a line height of 120 the limit is 480: a gap of 48 points is not
    // more, one of 49 is. A line height of 0 counts as 1, so the limit does not fall to zero.
    return gap * S > k * static_cast<int64_t>(std::max<int32_t>(fontSize, 1));
  };
  // Clamps before the cast, since the merge takes its gap as an int and a 64-bit difference
  // outside that range would not survive the conversion.
  auto asInt = [](int64_t v) { return static_cast<int>(std::max<int64_t>(std::min<int64_t>(v, INT_MAX), INT_MIN)); };
  // Without a search target the answer is false for every place. Tests that compare two places
  // then see them as equal and refuse nothing.
  auto inArea = [this](int page, int64_t y) {
    return SearchTarget && page == SearchTarget->PageNo && InRange(y, SearchTarget->Top, SearchTarget->Bottom);
  };

  // A. Entry.
  std::vector<ColumnData> sets = candidateSets;
  std::vector<TableSegment> groups;
  groups.reserve(candidateGroups.size());
  // Groups that name no valid set are left out once, here. Later code indexes sets by a group's
  // ColSet without a test and depends on this.
  for (const TableSegment& g : candidateGroups)
    if (Valid(g.ColSet, sets.size()))
      groups.push_back(g);
  // Seeding uses these copies up: ranges are erased, and structures without a use are taken out of
  // the weights. The members Bands and BandGroups stay whole, and the later steps that ask what
  // the forecast saw read those.
  std::vector<TableSegment> forecast = Bands;
  std::vector<int> weights = BandGroups;
  // A range that names no structure can never seed.
  forecast.erase(std::remove_if(forecast.begin(), forecast.end(),
                                [&](const TableSegment& f) { return !Valid(f.ColSet, weights.size()); }),
                 forecast.end());
  std::vector<TableSegment> pickedRanges;
  std::vector<int> pickedCounts;
  // Runs parallel to sets: a 1 says that a continued table gave the set up. A set split off during
  // growth must get an entry here too, or the two lists would no longer share their numbers.
  std::vector<int> setMarks(sets.size(), 0);
  // The empty list handed to FindTableContinuation during growth where the marks of given-up sets
  // are not to count.
  const std::vector<int> noMarks;
  std::vector<int> pageMarks;
  TablesByBottom.clear();
  // Counts that came in with the sets are discarded and summed anew from the groups that were
  // kept, so a set whose groups were left out starts at 0. A LinkedSet of -1 means that no output
  // set has taken the set yet, which G6 requires of a group it absorbs.
  for (ColumnData& c : sets) {
    c.LineCount = 0;
    c.LinkedSet = -1;
  }
  for (const TableSegment& g : groups)
    sets[static_cast<size_t>(g.ColSet)].LineCount += g.LineCount;

  // The level runs 0, -1, 1, 2 and does not go back: body sets come first, then the two other
  // zones, and 2 accepts the groups of whatever zone is left.
  int bandLevel = 0;
  bool perPageMode = false;
  int forecastPhase = 0;
  bool firstCycle = true;
  // Output sets numbered below reuseCount are within reach of the continuation walk in B2, and
  // reuseNext is its cursor. Both outlive a cycle, so the walk resumes where it stopped.
  int reuseCount = 0, reuseNext = 0;
  bool tryHere = true;
  int givenUp = 0, givenUpAtStop = 0;
  // Counts a set once, however often it is given up. The growing count is how B2 notices that
  // something was given up since the walk last stopped.
  auto giveUp = [&](int c) {
    if (Valid(c, setMarks.size()) && !setMarks[static_cast<size_t>(c)]) {
      setMarks[static_cast<size_t>(c)] = 1;
      ++givenUp;
    }
  };
  // Pages count from 1 and marks from 0. A page outside the list is ignored, so the call does no
  // harm before page seeding has made the list. With onlyNegative a mark that was already set to 0
  // or 1 is kept.
  auto markPage = [&](int page, int value, bool onlyNegative) {
    const int64_t m = static_cast<int64_t>(page) - 1;
    if (m >= 0 && static_cast<uint64_t>(m) < pageMarks.size() &&
        (!onlyNegative || pageMarks[static_cast<size_t>(m)] < 0))
      pageMarks[static_cast<size_t>(m)] = value;
  };

  // Every cycle opens a table (moving groups), or continues one and moves
  // the walk's cursor on, or climbs the zone ladder; the cursor runs over at
  // most every output set, so cycles are bounded by a square of the lists.
  const uint64_t n0 = candidateGroups.size() + colSets.size() + weights.size() + 4;
  // With 2 candidate groups, 1 weight and no output set, n0 is 2 + 0 + 1 + 4 = 7 and the cap 4 *
  // 49 + 64 = 260. A loop that stops making progress ends in an error and not in a hang.
  const uint64_t cycleCap = 4 * n0 * n0 + 64;
  uint64_t cycles = 0;
  while (!groups.empty()) {
    if (++cycles > cycleCap)
      WRT_THROW(inconsistency, "ForecastTables cycles");
    // The sign of found gives the side where the next join is expected, above 0 for below and
    // under 0 for above, and its size the strength, with 2 as the strong case. The value of
    // templateState is 0 for plain growth, 1 right after a forecast seed and 2 while the table
    // follows its structure.
    int seedGroup = -1, seedSet = -1, found = 0, templateState = 0, structure = -1;
    std::vector<int> rowSums(sets.size(), 0);
    // Both stay -1 unless the walk in B2 names a set and one of its ranges. The two together make
    // the cycle a continuation.
    int reuseSet = -1, reuseRange = -1;

    // B1. Seeding from the forecast.
    while (!weights.empty()) {
      std::vector<TableSegment> picked;
      bool havePicked = false;
      // A range can seed while its last line still lies in a free group. Once those rows have
      // moved into a table the range is dropped, and the loop after this one takes out structures
      // that lost their last range that way.
      forecast.erase(std::remove_if(forecast.begin(), forecast.end(),
                                    [&](const TableSegment& f) {
                                      return GroupHolding(groups, f.PageNo, f.Bottom, groups.size()) < 0;
                                    }),
                     forecast.end());
      // Goes from the last structure down, because taking one out lowers the numbers above it. If
      // just structure 1 of 0, 1, 2 has no range left, the ranges of 2 become those of 1, and 0 is
      // still to be visited under its own number.
      for (int s = static_cast<int>(weights.size()) - 1; s >= 0; --s)
        if (std::none_of(forecast.begin(), forecast.end(), [s](const TableSegment& f) { return f.ColSet == s; })) {
          int r = s;
          Tokenizer::ShiftRowIndices(r, forecast, weights);
        }
      if (weights.empty())
        break;
      structure = TablePassDetail::HeaviestStructure(weights);
      // The search area gets one attempt at the forecast. The phase leaves 0 for good, becoming 1
      // when a range in the area gives the seed and 2 otherwise, and from then on neither branch
      // here runs while a target is set: PickForecastSeed alone chooses.
      if (SearchTarget && forecastPhase == 0) {
        auto areaRange = [&](const TableSegment& f) { return inArea(f.PageNo, f.FirstLineY); };
        // Structures outside the area are taken out just when some range does begin inside it.
        // Without this test an area that no forecast range touches would empty the weights
        // altogether.
        if (std::any_of(forecast.begin(), forecast.end(), areaRange))
          for (int s = static_cast<int>(weights.size()) - 1; s >= 0; --s) {
            const bool has = std::any_of(forecast.begin(), forecast.end(),
                                         [&](const TableSegment& f) { return f.ColSet == s && areaRange(f); });
            if (has)
              continue;
            int r = s;
            Tokenizer::ShiftRowIndices(r, forecast, weights);
            // Keeps the choice on the same structure while others are removed: with structure 3
            // chosen and 1 taken out it becomes 2. If the chosen one goes itself, -1 stands until
            // the last remaining structure replaces it below.
            if (structure > s)
              --structure;
            else if (structure == s)
              structure = -1;
          }
        forecastPhase = 2;
        if (weights.empty())
          break;
        if (!Valid(structure, weights.size()))
          structure = static_cast<int>(weights.size()) - 1;
        // Copied before the seed's range is erased, because the record of picked ranges kept
        // further down must hold the seed's own range as well.
        picked = forecast;
        havePicked = true;
        for (size_t k = 0; k < forecast.size(); ++k) {
          const TableSegment r = forecast[k];
          if (!areaRange(r))
            continue;
          // The search ends one short of the last group, since the line below reads the group
          // after the hit. The test for an empty list comes first because its size less one would
          // wrap around.
          const int gi = groups.empty() ? -1 : GroupHolding(groups, r.PageNo, r.Bottom, groups.size() - 1);
          if (gi < 0)
            continue;
          const TableSegment& next = groups[static_cast<size_t>(gi) + 1];
          // A range gives way to a later one of the area that ends in the very next group. When
          // ranges end in the neighbouring groups 4, 5 and 6, the first two are passed over and
          // the one in group 6 seeds.
          bool later = false;
          for (size_t m = k + 1; m < forecast.size() && !later; ++m)
            later = areaRange(forecast[m]) && forecast[m].PageNo == next.PageNo &&
                    InRange(forecast[m].Bottom, next.Top, next.Bottom);
          if (later)
            continue;
          seedGroup = gi;
          seedSet = groups[static_cast<size_t>(gi)].ColSet;
          structure = r.ColSet;
          forecast.erase(forecast.begin() + static_cast<std::ptrdiff_t>(k));
          templateState = 1;
          found = 2;
          forecastPhase = 1;
          break;
        }
      } else if (!SearchTarget) {
        // The structure chain: a one- or two-row group holding the
        // structure's range hands over to the structure of the group
        // right below it, or of its own last row.
        picked = forecast;
        havePicked = true;
        // Two structures whose short groups point at each other would hand over for ever. A
        // structure enters the chain once, and the count of restarts is a second bound. After a
        // hand-over the scan begins again from the first range with the new structure.
        std::vector<int> visited{structure};
        bool restart = true;
        for (size_t restarts = 0; restart && restarts <= weights.size(); ++restarts) {
          restart = false;
          for (const TableSegment& r : forecast) {
            if (r.ColSet != structure)
              continue;
            const int gi = GroupHolding(groups, r.PageNo, r.Bottom, groups.size());
            if (gi < 0)
              continue;
            const TableSegment& g = groups[static_cast<size_t>(gi)];
            int next = -1;
            // For a one-row group the next group must be on the same page and begin less than four
            // line heights below. With S = 10 and a line height of 100 a gap of 39 points hands
            // over and one of 40 does not.
            if (g.LineCount == 1 && static_cast<size_t>(gi) + 1 < groups.size()) {
              const TableSegment& nx = groups[static_cast<size_t>(gi) + 1];
              if (nx.PageNo == g.PageNo &&
                  (static_cast<int64_t>(nx.FirstLineY) - g.Bottom) * S <
                      4 * static_cast<int64_t>(sets[static_cast<size_t>(g.ColSet)].LineHeight))
                for (const TableSegment& f : forecast)
                  if (f.PageNo == nx.PageNo && InRange(f.Bottom, nx.Top, nx.Bottom)) {
                    next = f.ColSet;
                    break;
                  }
            } else if (g.LineCount == 2) {
              // In a two-row group the first range ending on the group's last row counts. That may
              // be the range being looked at, and then the test for visited structures leaves the
              // choice as it is.
              for (const TableSegment& f : forecast)
                if (f.PageNo == r.PageNo && f.Bottom == g.Bottom) {
                  next = f.ColSet;
                  break;
                }
            }
            if (next >= 0 && std::find(visited.begin(), visited.end(), next) == visited.end()) {
              structure = next;
              visited.push_back(next);
              restart = true;
              break;
            }
          }
        }
      }
      if (templateState == 0)
        PickForecastSeed(seedGroup, templateState, found, seedSet, structure, forecast, tables, sets, groups);
      // A state still at 0 means that no seed came out of this structure. It is removed and the
      // loop tries the heaviest of the rest, so the loop ends at the latest when the weights are
      // used up.
      if (templateState == 0) {
        int r = structure;
        Tokenizer::ShiftRowIndices(r, forecast, weights);
        structure = -1;
        continue;
      }
      // Picked ranges are filed under a running number and not under their structure, because
      // structures are renumbered as they are used up. After two earlier picks the ranges of this
      // one get ColSet 2. A pick that adds nothing uses no number.
      if (havePicked) {
        int added = 0;
        const int cycle = static_cast<int>(pickedCounts.size());
        for (TableSegment f : picked)
          if (f.ColSet == structure) {
            f.ColSet = cycle;
            pickedRanges.push_back(f);
            ++added;
          }
        if (added > 0)
          pickedCounts.push_back(added);
      }
      break;
    }

    // B2. Continuing a forecast-opened table.
    if (templateState == 0) {
      // Joins fold output sets together, so the list may have become shorter than the count
      // remembered from an earlier cycle.
      if (reuseCount > static_cast<int>(colSets.size()))
        reuseCount = static_cast<int>(colSets.size());
      // True when a table under a search target has given up a set since the walk last stopped.
      // The walk then looks once more at the output set before its cursor, although the cursor may
      // already have reached the end.
      const bool newly = SearchTarget && givenUp > givenUpAtStop;
      if (reuseCount > 0 && (reuseNext < reuseCount || !tryHere || newly)) {
        const size_t walkCap = 8 * (colSets.size() + 4);
        // An output set can get two looks. The first asks for a continuation; on success tryHere
        // turns false and the walk ends. The next walk comes back to the same set, one before the
        // cursor, and searches for a neighbouring range of another set. Both looks leave their
        // result in found, reuseSet and reuseRange.
        for (size_t w = 0; found == 0; ++w) {
          if (w > walkCap)
            WRT_THROW(inconsistency, "ForecastTables continuation walk");
          const int nOut = static_cast<int>(colSets.size());
          int s;
          if (reuseNext < nOut && tryHere && !newly) {
            s = reuseNext;
            reuseSet = s;
            if (Valid(s, colSets.size()))
              found = FindTableContinuation(s, reuseRange, tables, sets, groups, colSets[static_cast<size_t>(s)],
                                            rowSums, true, true, setMarks);
          } else {
            if (reuseNext >= nOut && tryHere)
              break;
            s = reuseNext < 1 ? reuseNext : reuseNext - 1;
            reuseSet = s;
            if (tryHere) {
              if (Valid(s, colSets.size()))
                found = FindTableContinuation(s, reuseRange, tables, sets, groups, colSets[static_cast<size_t>(s)],
                                              rowSums, !newly, true, setMarks);
              if (found != 0 && newly)
                --reuseNext;
            } else if (newly) {
              --reuseNext;
            }
          }
          if (reuseNext < 1) {
            tryHere = true;
            ++reuseNext;
            continue;
          }
          // The continue also ends the walk here, as the loop condition tests found. Turning
          // tryHere off records that the neighbours of this set are still to be looked at.
          if (found != 0) {
            tryHere = false;
            ++reuseNext;
            continue;
          }
          // The nearest range of another output set next to one of s's.
          int64_t bestGap = 10000;
          int bestRange = -1, bestSide = 0;
          for (size_t i = 1; i < tables.size(); ++i) {
            if (tables[i].ColSet != s)
              continue;
            for (int side : {-1, 1}) {
              const size_t j = side < 0 ? i - 1 : i + 1;
              if (j >= tables.size() || tables[j].PageNo != tables[i].PageNo || tables[j].ColSet == s)
                continue;
              const int64_t gap = side > 0 ? static_cast<int64_t>(tables[j].FirstLineY) - tables[i].Bottom
                                           : static_cast<int64_t>(tables[i].FirstLineY) - tables[j].Bottom;
              // The strict comparison keeps the first of equal gaps, and for one range the side
              // above is tried before the side below. Neighbours 10000 points or more away are not
              // considered.
              if (gap < bestGap) {
                bestGap = gap;
                bestRange = static_cast<int>(i);
                bestSide = side;
              }
            }
          }
          // The side becomes the value of found, -1 for a neighbour above and 1 for one below, so
          // that growth sets out toward that neighbour, though on weak evidence.
          if (bestRange >= 0) {
            found = bestSide;
            reuseRange = bestRange;
            if (!tryHere)
              tryHere = true;
            else
              ++reuseNext;
            break;
          }
          if (tryHere)
            ++reuseNext;
          else
            tryHere = true;
        }
        // Noted after the walk, so that sets given up before it do not trigger another look in the
        // next cycle.
        givenUpAtStop = givenUp;
      }
    }

    // B3. The zone ladder and the header zone seeded page by page.
    bool ladderStep = false;
    if (templateState == 0) {
      // At the last level any free group counts, whatever its zone, so the ladder has no further
      // step to take from there.
      bool anyInBand = bandLevel == 2;
      for (size_t i = 0; i < groups.size() && !anyInBand; ++i)
        anyInBand = sets[static_cast<size_t>(groups[i].ColSet)].Zone == bandLevel;
      if (reuseRange < 0 && !anyInBand) {
        ladderStep = true;
        if (bandLevel == 0) {
          // Marks reach as far as the last page with a free group. They start at -1 for a page not
          // dealt with; 0 is set once a page is seeded or its growth downward has closed, and 1
          // once a header table there has joined the table below it.
          int64_t lastPage = 0;
          for (const TableSegment& g : groups)
            lastPage = std::max<int64_t>(lastPage, g.PageNo);
          // Marks are one int a page; a run never has more pages than this.
          pageMarks.assign(static_cast<size_t>(std::min<int64_t>(lastPage, 1 << 22)), -1);
          const int r = PickPageSeed(seedGroup, seedSet, tol, pageMarks, sets, groups, colSets, tables, candidateSets,
                                     candidateGroups);
          bandLevel = -1;
          if (r > 0 && Valid(seedGroup, groups.size())) {
            perPageMode = true;
            found = r;
            markPage(groups[static_cast<size_t>(seedGroup)].PageNo, 0, false);
          }
        } else if (bandLevel == -1) {
          bandLevel = 1;
          perPageMode = false;
        } else if (bandLevel == 1) {
          bandLevel = 2;
        }
        // With the cursor at its end the next cycle does not start the walk over, unless a second
        // look is owed or a set was given up meanwhile.
        reuseNext = reuseCount;
      } else if (perPageMode && bandLevel == -1) {
        int r = PickPageSeed(seedGroup, seedSet, tol, pageMarks, sets, groups, colSets, tables, candidateSets,
                             candidateGroups);
        found = r;
        if (r == 0) {
          // A header group above a body table its page's seeding passed
          // over gets another chance.
          bool reopened = false;
          // A page marked 1 goes back to -1 when a free header group there ends less than two line
          // heights above a body table and no other free group stands between. The last condition
          // reads the next list entry: it must be on another page or end no higher than the
          // table's first line.
          for (size_t i = 0; i < groups.size(); ++i) {
            const TableSegment& g = groups[i];
            const int64_t m = static_cast<int64_t>(g.PageNo) - 1;
            if (m < 0 || static_cast<uint64_t>(m) >= pageMarks.size() || pageMarks[static_cast<size_t>(m)] != 1 ||
                sets[static_cast<size_t>(g.ColSet)].Zone != -1)
              continue;
            const int t = FindTableBelow(-1, g.Bottom, g.PageNo, -1, groups, tables, colSets);
            if (t < 0 || !Valid(tables[static_cast<size_t>(t)].ColSet, colSets.size()))
              continue;
            const TableSegment& tr = tables[static_cast<size_t>(t)];
            const ColumnData& ts = colSets[static_cast<size_t>(tr.ColSet)];
            if (tr.PageNo != g.PageNo || ts.Zone != 0 ||
                !((static_cast<int64_t>(tr.FirstLineY) - g.Bottom) * S < 2 * static_cast<int64_t>(ts.LineHeight)))
              continue;
            if (i + 1 == groups.size() || groups[i + 1].PageNo != g.PageNo || tr.FirstLineY <= groups[i + 1].Bottom) {
              pageMarks[static_cast<size_t>(m)] = -1;
              reopened = true;
            }
          }
          // The member is counted down with each second chance, which bounds how often pages can
          // be opened again for seeding.
          if (reopened && PageSeedRetries > 1) {
            --PageSeedRetries;
            r = PickPageSeed(seedGroup, seedSet, tol, pageMarks, sets, groups, colSets, tables, candidateSets,
                             candidateGroups);
            found = r;
          }
        }
        perPageMode = r > 0;
      }
    }
    // The walk is a matter of the body zone. At the other levels the cursor is kept at its end,
    // even where no step on the ladder was taken in this cycle.
    if (!ladderStep && bandLevel != 0)
      reuseNext = reuseCount;
    if (bandLevel != -1)
      perPageMode = false;

    // B4. The search area.
    if (found == 0 && forecastPhase != 1 && SearchTarget) {
      if (firstCycle) {
        // In the first cycle the seed is the free group beginning in the area whose set has the
        // most columns. The strict comparison keeps the first of equals: with 3, 5 and 5 columns
        // the second group is taken. Setting found to 2 marks the seed as chosen, so that B5
        // leaves it alone.
        size_t most = 0;
        for (size_t i = 0; i < groups.size(); ++i) {
          const TableSegment& g = groups[i];
          if (!inArea(g.PageNo, g.FirstLineY))
            continue;
          const size_t n = sets[static_cast<size_t>(g.ColSet)].Count();
          if (seedGroup < 0 || n > most) {
            seedGroup = static_cast<int>(i);
            seedSet = g.ColSet;
            most = n;
            found = 2;
          }
        }
      } else {
        // In later cycles the tables already in the area draw in free sets from anywhere in the
        // list, provided that the column counts are equal, the columns match and the merge yields
        // one set. No seed results from this; B5 picks one afterwards.
        for (size_t ti = 0; ti < tables.size(); ++ti) {
          if (!inArea(tables[ti].PageNo, tables[ti].FirstLineY))
            continue;
          const int s = tables[ti].ColSet;
          if (!Valid(s, colSets.size()))
            continue;
          for (size_t gi = 0; gi < groups.size();) {
            const int c = groups[gi].ColSet;
            const ColumnData& cs = sets[static_cast<size_t>(c)];
            ColumnData A = colSets[static_cast<size_t>(s)], B = cs;
            if (cs.Count() != A.Count() || !MatchColSets(17, B, A, tol, false)) {
              ++gi;
              continue;
            }
            // Fresh copies are taken so that the merge starts from the stored columns, whatever
            // the match did with the arguments it was given.
            A = colSets[static_cast<size_t>(s)];
            B = cs;
            int outcome = 1;
            MergeColumnSets(A, B, outcome, true, true, colSets[static_cast<size_t>(s)], true, tables[ti].PageNo, -1, 0,
                            0);
            if (outcome != 1) {
              ++gi;
              continue;
            }
            // The merge supplies the columns alone. Links, partner, row count and zone are those
            // of the output set, so they are put back before the merged form replaces it.
            const ColumnData& own = colSets[static_cast<size_t>(s)];
            A.LinkedSet = own.LinkedSet;
            A.TwinSet = own.TwinSet;
            A.LineCount = own.LineCount;
            A.Zone = own.Zone;
            colSets[static_cast<size_t>(s)] = A;
            sets[static_cast<size_t>(c)].LinkedSet = s;
            MoveGroupsToTable(tables, groups, c, s, -1);
            // Moving the set's groups shifts the positions of the others, so the scan starts over.
            // It still ends, because the sets it merged have left the list.
            gi = 0;
          }
        }
      }
      firstCycle = false;
    }

    // B5. The default seed.
    if (groups.empty())
      break;
    // The walk can name a set without finding a range for it, and B4 can set found without a seed.
    // Both indices must hold for a continuation; otherwise the test below sees to it that there is
    // a valid seed group.
    const bool continuation = Valid(reuseSet, colSets.size()) && Valid(reuseRange, tables.size());
    if (!continuation && (found == 0 || !Valid(seedGroup, groups.size()))) {
      seedGroup = -1;
      // Climbs the zones until one yields a group. At level 2 the loop ends whatever the answer,
      // and the first free group serves as the last resort, so a cycle that is no continuation has
      // a seed.
      while (!PickSeedGroup(seedGroup, seedSet, bandLevel, sets, groups, rowSums)) {
        if (bandLevel == 2)
          break;
        bandLevel = bandLevel == 0 ? -1 : bandLevel == -1 ? 1 : 2;
        perPageMode = false;
      }
      if (!Valid(seedGroup, groups.size())) {
        seedGroup = 0;
        seedSet = groups[0].ColSet;
      }
    }

    // B6. Opening the table.
    int tableSet, start;
    if (!continuation) {
      ColumnData opened = sets[static_cast<size_t>(seedSet)];
      // The links of a working set and of an output set point into the output list with different
      // meanings. The new table therefore starts without either link, and the working set is
      // linked to it below.
      opened.LinkedSet = -1;
      opened.TwinSet = -1;
      opened.LineCount = groups[static_cast<size_t>(seedGroup)].LineCount;
      // A table the forecast saw holds text in every column until its
      // rows say otherwise.
      if (templateState == 1)
        std::fill(opened.Flags.begin(), opened.Flags.end(), 0);
      tableSet = static_cast<int>(colSets.size());
      colSets.push_back(opened);
      sets[static_cast<size_t>(seedSet)].LinkedSet = tableSet;
      start = MoveGroupsToTable(tables, groups, seedSet, tableSet, seedGroup);
      if (start < 0)
        continue;
    } else {
      tableSet = reuseSet;
      start = reuseRange;
    }
    // A table opened from the forecast, together with those opened before it, comes within reach
    // of the continuation walk. Tables opened by plain seeds do not raise the count by themselves.
    if (templateState > 0)
      reuseCount = std::max(reuseCount, static_cast<int>(colSets.size()));

    // G. Growth on the start range's page.
    const TableSegment s0 = tables[static_cast<size_t>(start)];
    // These five values are the extent grown so far, copied because growth changes the list they
    // come from. Gaps upward are measured from firstRowBottom and gaps downward from bottom; the
    // page changes when growth jumps to another part of the table.
    int page = s0.PageNo, top = s0.Top, firstRowBottom = s0.FirstLineY, bottom = s0.Bottom, rows = s0.LineCount;
    bool up = true, down = true;
    // Set when a step did nothing but take over the table's own part above. The step after it then
    // skips the search for the forecast structure, which would otherwise run again although
    // nothing was joined.
    bool afterOwnAbove = false;
    const uint64_t stepCap = 8 * (static_cast<uint64_t>(groups.size()) + tables.size() + forecast.size()) + 32;
    // Within a cycle up and down are closed and not opened again, so growth ends when both are
    // closed or at a break. Steps that merely move the extent count toward the cap too.
    for (uint64_t steps = 0; (up || down) && (!groups.empty() || !tables.empty()); ++steps) {
      if (steps > stepCap)
        WRT_THROW(inconsistency, "ForecastTables growth");
      // G1. Following the forecast structure.
      if (templateState == 1) {
        // The first step grows from the seed itself. From the next one on the structure's ranges
        // decide whether the table goes on.
        templateState = 2;
      } else if (templateState == 2 && !afterOwnAbove) {
        // The state is cleared in advance and set back to 2 just where a range lets the table
        // continue. A scan that finds none therefore ends growth, and the structure is taken out
        // of the lists.
        templateState = 0;
        for (size_t k = 0; k < forecast.size();) {
          const TableSegment f = forecast[k];
          if (f.ColSet != structure) {
            ++k;
            continue;
          }
          int ti = -1;
          for (size_t i = 0; i < tables.size(); ++i)
            if (tables[i].PageNo == f.PageNo && InRange(f.Bottom, tables[i].Top, tables[i].Bottom)) {
              ti = static_cast<int>(i);
              break;
            }
          // A range whose rows lie in no output table yet stays in the list, where it can be found
          // again by a later step or seed a later cycle.
          if (ti < 0 || !Valid(tables[static_cast<size_t>(ti)].ColSet, colSets.size())) {
            ++k;
            continue;
          }
          const TableSegment t = tables[static_cast<size_t>(ti)];
          // After the erase, k already names the following range, so the paths that drop a range
          // do not advance it. Both f and t are copies and stay usable afterwards.
          auto drop = [&] { forecast.erase(forecast.begin() + static_cast<std::ptrdiff_t>(k)); };
          // A table of three or more rows, or one of two rows where the range ends before the
          // last, has its columns well enough shown by itself. The range is used up without
          // leading further.
          if (t.LineCount > 2 || (t.LineCount == 2 && f.Bottom != t.Bottom)) {
            drop();
            continue;
          }
          const int32_t Ft = colSets[static_cast<size_t>(t.ColSet)].LineHeight;
          int n = -1;
          FindSegmentInsertPos(t.Bottom, n, t.PageNo, groups);
          const bool nOnPage = Valid(n, groups.size()) && groups[static_cast<size_t>(n)].PageNo == t.PageNo;
          const int64_t nGap = nOnPage ? static_cast<int64_t>(groups[static_cast<size_t>(n)].FirstLineY) - t.Bottom : 0;
          bool goOn = false;
          // The next free group is near at up to two and a half line heights. With S = 10 and a
          // line height of 100 the limit is 250, so a gap of 25 points passes and one of 26 does
          // not.
          if (nOnPage && static_cast<double>(nGap * S) <= 2.5 * Ft) {
            drop();
            goOn = true;
          } else if (t.LineCount == 1) {
            // For a lone row without a near group, a forecast range beginning at most two line
            // heights below it and already lying in a table decides. A table of another set lets
            // growth go on toward it; the row's own set means that there is nothing left to reach.
            bool decided = false;
            for (const TableSegment& g : Bands) {
              if (g.PageNo != f.PageNo)
                continue;
              const int64_t d = (static_cast<int64_t>(g.Top) - f.Bottom) * S;
              if (d < 0 || d > 2 * static_cast<int64_t>(Ft))
                continue;
              int u = -1;
              for (size_t i = 0; i < tables.size() && u < 0; ++i)
                if (tables[i].PageNo == f.PageNo && InRange(g.Bottom, tables[i].Top, tables[i].Bottom))
                  u = static_cast<int>(i);
              if (u < 0)
                continue;
              drop();
              decided = true;
              goOn = tables[static_cast<size_t>(u)].ColSet != t.ColSet;
              break;
            }
            if (decided && !goOn)
              continue;
            if (!decided) {
              // Between two and a half and four line heights the next group must prove itself. No
              // output range may begin before that group ends, and its columns must match the
              // candidate set that first held the forecast row. The caller's lists are asked for
              // that set because the row has left the working groups.
              if (nOnPage && nGap * S < 4 * static_cast<int64_t>(Ft)) {
                const TableSegment& nx = groups[static_cast<size_t>(n)];
                if (static_cast<size_t>(ti) + 1 < tables.size() &&
                    tables[static_cast<size_t>(ti) + 1].PageNo == t.PageNo &&
                    tables[static_cast<size_t>(ti) + 1].Top <= nx.Bottom) {
                  drop();
                  continue;
                }
                const int cg = GroupHolding(candidateGroups, f.PageNo, f.Bottom, candidateGroups.size());
                bool match = false;
                if (cg >= 0 && Valid(candidateGroups[static_cast<size_t>(cg)].ColSet, candidateSets.size())) {
                  ColumnData A = candidateSets[static_cast<size_t>(candidateGroups[static_cast<size_t>(cg)].ColSet)];
                  ColumnData B = sets[static_cast<size_t>(nx.ColSet)];
                  match = MatchColSets(15, B, A, tol, false);
                }
                drop();
                if (!match)
                  continue;
                goOn = true;
              } else {
                drop();
                continue;
              }
            }
          } else {
            drop();
            continue;
          }
          // Growth resumes at the last row of the table that holds the range, with strong evidence
          // for the downward side.
          if (goOn) {
            templateState = 2;
            found = 2;
            page = t.PageNo;
            bottom = t.Bottom;
            break;
          }
        }
        if (templateState == 0) {
          int r = structure;
          if (Valid(r, weights.size()))
            Tokenizer::ShiftRowIndices(r, forecast, weights);
          structure = -1;
          break;
        }
      }
      afterOwnAbove = false;
      if (!Valid(tableSet, colSets.size()))
        break;
      const int32_t F = colSets[static_cast<size_t>(tableSet)].LineHeight;

      // G2. Probing the neighbours.
      int below = -1, above = -1;
      // Here dM is the nearest first line below, of a free group or an output range, and dL the
      // nearest last line above. A value of -1 says that there is nothing on that side of the
      // page.
      int64_t dM = -1, dL = -1;
      if (down) {
        FindSegmentInsertPos(bottom, below, page, groups);
        if (Valid(below, groups.size()) && groups[static_cast<size_t>(below)].PageNo == page)
          dM = groups[static_cast<size_t>(below)].FirstLineY;
        else
          below = -1;
      }
      const int tableBelow = FindTableBelow(below, bottom, page, tableSet, groups, tables, colSets);
      if (tableBelow >= 0) {
        const TableSegment& t = tables[static_cast<size_t>(tableBelow)];
        dM = dM < 0 ? t.FirstLineY : std::min<int64_t>(dM, t.FirstLineY);
        if (t.ColSet == tableSet) {
          // The table's own next part is taken over.
          if (t.Bottom > bottom) {
            // Taken over just when it reaches further down. Without that test the continue would
            // repeat the same step with the same extent until the cap.
            bottom = t.Bottom;
            continue;
          }
        }
      }
      if (continuation && up && BreakRowInTable(top, bottom, page) != 1)
        up = false;
      if (up) {
        FindSegmentAboveLine(top, above, page, groups);
        if (Valid(above, groups.size()) && groups[static_cast<size_t>(above)].PageNo == page)
          dL = groups[static_cast<size_t>(above)].Bottom;
        else
          above = -1;
      }
      int tableAbove = FindTableAbove(above, top, page, tableSet, groups, tables, colSets);
      if (tableAbove >= 0) {
        const TableSegment& t = tables[static_cast<size_t>(tableAbove)];
        if (t.ColSet == tableSet) {
          top = t.Top;
          firstRowBottom = t.FirstLineY;
          afterOwnAbove = true;
          continue;
        }
        dL = std::max<int64_t>(dL, t.Bottom);
      }
      // The nearer side goes first, and down wins a tie: with gaps of 15 below and 20 above the
      // step goes down. If nothing lies below, dM is -1, the difference is negative and down is
      // still preferred; that step then finds no group and closes the direction, which leaves the
      // way free for up.
      bool preferDown = dL < 0 || dM - bottom <= static_cast<int64_t>(firstRowBottom) - dL;

      // G3. Gap gates.
      if (perPageMode && down) {
        // A header table is seeded to meet the body table under it, so its growth turns downward
        // whatever lies nearer above, with at least weak evidence for that side.
        found = std::max(found, 1);
        preferDown = true;
      }
      if (found > 0 && tableBelow < 0 && down && below >= 0) {
        const TableSegment& b = groups[static_cast<size_t>(below)];
        const int64_t gap = static_cast<int64_t>(b.FirstLineY) - bottom;
        if (!more(gap, 4, F)) {
          // A sign for below decides for down at up to four font sizes, except on weak evidence
          // past three. With S = 10 and a font size of 100 that is a gap of 31 to 40 points, and
          // there a lone column is first compared with what follows it.
          if (found == 1 && more(gap, 3, F) && sets[static_cast<size_t>(b.ColSet)].Count() == 1 && up &&
              static_cast<size_t>(below) + 1 < groups.size()) {
            // A lone column nearer to what follows it belongs there.
            const TableSegment& nx = groups[static_cast<size_t>(below) + 1];
            if (nx.PageNo == page && static_cast<int64_t>(nx.FirstLineY) - b.Bottom < gap) {
              down = false;
            } else {
              const int r = FindTableBelow(-1, b.Bottom, page, tableSet, groups, tables, colSets);
              if (r >= 0 && tables[static_cast<size_t>(r)].PageNo == page &&
                  static_cast<int64_t>(nx.FirstLineY) - tables[static_cast<size_t>(r)].Bottom < gap)
                down = false;
            }
          } else {
            preferDown = true;
          }
        }
      }
      if (found < 0 && tableAbove < 0 && up && above >= 0) {
        const TableSegment& a = groups[static_cast<size_t>(above)];
        const int64_t gap = static_cast<int64_t>(firstRowBottom) - a.Bottom;
        if (!more(gap, 4, F)) {
          // The mirror of the downward gate: the same band between three and four font sizes, with
          // the group or table above the lone column as the rival. Closing up here leaves that
          // column for the rival.
          if (!(found == -1 && more(gap, 3, F) && sets[static_cast<size_t>(a.ColSet)].Count() == 1 && down)) {
            preferDown = false;
          } else if (above > 0 && groups[static_cast<size_t>(above) - 1].PageNo == page &&
                     gap > static_cast<int64_t>(a.FirstLineY) - groups[static_cast<size_t>(above) - 1].Bottom) {
            up = false;
          } else {
            const int r = FindTableAbove(-1, a.Top, page, tableSet, groups, tables, colSets);
            if (r >= 0 && tables[static_cast<size_t>(r)].PageNo == page &&
                static_cast<int64_t>(a.FirstLineY) - tables[static_cast<size_t>(r)].Bottom < gap)
              up = false;
            else
              preferDown = false;
          }
        }
      }
      // The page counts as dealt with once its header table can grow no further down. A mark of 1,
      // set when a join was made, is not overwritten.
      if (perPageMode && !down)
        markPage(page, 0, true);

      // G4. Choosing the neighbour.
      if (templateState >= 1) {
        // While the forecast structure is followed, the table grows downward and nowhere else. If
        // the way down is closed too, and no table lies below, the continue ends the loop because
        // both directions are now false.
        up = false;
        tableAbove = -1;
        preferDown = true;
        if (!down && tableBelow < 0) {
          found = 0;
          continue;
        }
      }
      // A table below is still looked at after down has closed, but a free group is not. The
      // reference direction makes the code after this close the chosen side without asking again
      // which one it is.
      const bool upward = (!down && tableBelow < 0) || !preferDown;
      bool& direction = upward ? up : down;
      const int tableIndex = upward ? tableAbove : tableBelow;
      if (tableIndex >= 0) {
        // G5. Joining a range of another output set.
        const TableSegment t = tables[static_cast<size_t>(tableIndex)];
        // The range t is a copy. A join renumbers and changes the list, while the extent is still
        // moved by t's edges at the end of the branch.
        const int o = t.ColSet;
        const int64_t gap =
            upward ? static_cast<int64_t>(firstRowBottom) - t.Bottom : static_cast<int64_t>(t.FirstLineY) - bottom;
        // With pass the two tables stay apart and the extent steps over t with the direction left
        // open; with stop the direction closes. In joinState 1 stands for one common set, 2 for a
        // partnered second layout and 0 for no join.
        bool pass = !Valid(o, colSets.size());
        const int own = upward ? tableIndex + 1 : tableIndex - 1;
        const bool ownIsTable = Valid(own, tables.size()) && tables[static_cast<size_t>(own)].ColSet == tableSet &&
                                tables[static_cast<size_t>(own)].PageNo == page;
        int joinState = 0;
        bool stop = false;
        if (!pass) {
          // These are references into colSets. An append to that list could move its storage, so
          // they must not be used after one.
          const ColumnData& mine = colSets[static_cast<size_t>(tableSet)];
          const ColumnData& theirs = colSets[static_cast<size_t>(o)];
          bool ok = ShapesCompatible(mine, rows, theirs, t.LineCount);
          bool needBoundary = false;
          if (ownIsTable) {
            const TableSegment& ownPart = tables[static_cast<size_t>(own)];
            const int y = upward ? ownPart.FirstLineY : t.FirstLineY;
            const int y0 = upward ? t.FirstLineY : ownPart.FirstLineY;
            if (InLongTableExtent(page, y, y0)) {
              needBoundary = true;
              if (!upward)
                ok = false;
            }
          }
          // The limit is four line heights or, for a table with wide rows, twice its own row pitch
          // if that is more. Five rows spanning 80 points have a pitch of 20, so with S = 10 the
          // limit is at least 400. Asking for more than two rows also keeps the divisor above
          // zero.
          int64_t limit = 4 * static_cast<int64_t>(F);
          if (t.LineCount > 2)
            limit = std::max<int64_t>(limit, 2 * S * (static_cast<int64_t>(t.Bottom) - t.FirstLineY) / (t.LineCount - 1));
          const bool large = gap * S > limit;
          // Sets that do not match may still be one table when the candidate
          // sets behind each lie behind the other.
          auto shared = [&] {
            ColumnData A = mine, B = theirs;
            if (MatchColSets(10, B, A, tol, false))
              return true;
            // Asked both ways round, because the candidate sets behind one table may lie behind
            // the other without the reverse being true.
            const int hi = std::max(tableSet, o), lo = std::min(tableSet, o);
            return CheckOverlappingColSets(5, hi, lo, page, candidateSets, candidateGroups, tables) ||
                   CheckOverlappingColSets(5, lo, hi, page, candidateSets, candidateGroups, tables);
          };
          auto misaligned = [&] { return NumberColumnsCross(mine, theirs) || NumberColumnsCross(theirs, mine); };
          bool boundary = false, bandTest = false, boundarySign = false;
          if (upward) {
            boundary = needBoundary || !ok || (large ? !shared() : misaligned());
          } else if (!ok) {
            boundary = true;
          } else {
            // Near tables need number columns that do not cross, while distant ones also need a
            // shared layout. A near table the continuation walk has not reached yet is held to the
            // stricter test during plain growth.
            const bool test =
                large || (templateState == 0 && reuseCount > 0 && reuseNext < reuseCount && reuseNext <= o);
            boundary = (test && !shared()) || misaligned();
            bandTest = !boundary;
          }
          // At a boundary the tables pass each other, unless a boundary row touches the seam. That
          // sign opens the join again; for a join downward it also sends the pair through the test
          // of header over body.
          if (boundary) {
            bool sign;
            if (upward) {
              sign = ownIsTable && (TouchesBoundaryRow(tables[static_cast<size_t>(own)], false) ||
                                    (Valid(own + 1, tables.size()) &&
                                     tables[static_cast<size_t>(own) + 1].ColSet == tableSet &&
                                     tables[static_cast<size_t>(own) + 1].PageNo == page &&
                                     TouchesBoundaryRow(tables[static_cast<size_t>(own) + 1], false)));
            } else {
              sign = gap * S < 2 * limit && TouchesBoundaryRow(t, false);
            }
            pass = !sign;
            bandTest = !pass && !upward;
            boundarySign = sign;
          }
          if (upward && ownIsTable && TouchesBoundaryRow(tables[static_cast<size_t>(own)], false))
            boundarySign = true;
          if (!pass && bandTest) {
            // A header table over a body table, or over another header partnered with one, is
            // joined in per-page mode and there just when the columns match. In other modes growth
            // steps past it.
            const bool headOverBody = (mine.Zone == -1 && theirs.Zone == 0) ||
                                      (theirs.Zone == -1 && Valid(theirs.TwinSet, colSets.size()) &&
                                       colSets[static_cast<size_t>(theirs.TwinSet)].Zone == 0);
            if (headOverBody) {
              ColumnData A = theirs, B = mine;
              pass = !(perPageMode && MatchColSets(10, B, A, tol, false));
            }
          }
          // The entry next to t on the table's side belongs to a third set here. If its rows lie
          // beyond the table's edge it stands between the two, and t is passed.
          if (!pass && Valid(own, tables.size()) && tables[static_cast<size_t>(own)].ColSet != tableSet) {
            const TableSegment& ownPart = tables[static_cast<size_t>(own)];
            pass = upward ? ownPart.Bottom < firstRowBottom : bottom < ownPart.Bottom;
          }
          if (!pass && SearchTarget && SearchTarget->PageNo == page) {
            const int edge = upward ? firstRowBottom : bottom;
            const int facing = upward ? t.Bottom : t.FirstLineY;
            pass = inArea(page, edge) != inArea(page, facing);
          }
          if (!pass) {
            // The two are already the partnered layouts of one table. There is nothing to join,
            // and growth on this side has reached its end.
            if (mine.TwinSet == o || theirs.TwinSet == tableSet) {
              stop = true;
            } else {
              ColumnData A = mine, B = theirs;
              joinState = 1;
              const bool mineFree = !Valid(mine.TwinSet, colSets.size());
              const bool theirsFree = !Valid(theirs.TwinSet, colSets.size());
              const bool listsDiffer = ListShapesDiffer(mine, theirs);
              if (listsDiffer)
                joinState = 0;
              else if (mineFree)
                MergeColumnSets(A, B, joinState, true, theirsFree, mine, true, page, -1, asInt(gap), 0);
              else
                MergeColumnSets(A, B, joinState, false, theirsFree, colSets[static_cast<size_t>(mine.TwinSet)], true,
                                page, -1, asInt(gap), 0);
              // With a partner on both sides neither table has room for a second layout, so this
              // outcome counts as no join.
              if (joinState == 2 && !mineFree && !theirsFree)
                joinState = 0;
              if (joinState == 2 && !upward && gap * S * 4 > 3 * limit) {
                // A short table does not take a much longer one below it as
                // its second layout.
                int64_t rowsMine = 0, rowsTheirs = 0;
                // Rows are counted on pages up to two away from the current one. Against 10 rows
                // of the other set, 3 rows are refused, as 9 < 10, while 4 rows stand, as 12 is
                // not below 10.
                for (const TableSegment& r : tables)
                  if (std::llabs(static_cast<long long>(r.PageNo) - page) <= 2) {
                    if (r.ColSet == tableSet)
                      rowsMine += r.LineCount;
                    else if (r.ColSet == o)
                      rowsTheirs += r.LineCount;
                  }
                if (3 * rowsMine < rowsTheirs)
                  joinState = 0;
              }
              if (joinState == 1) {
                // A merge into one set that the distinctness test objects to survives on one of
                // two signs: vertical lines shared by the tables, or layouts that alternate on
                // nearby pages. The test gets copies, so that mine and theirs stay as stored.
                ColumnData M = mine, T = theirs;
                if (AreColSetsDistinct(static_cast<int>(A.Count()), M, T, tol) &&
                    !SharedVerticalLines(page, tableSet, o, pageTokenizers, tables, tables) &&
                    !AlternatesOnNearbyPages(page, tableSet, o, tables, tables))
                  joinState = 0;
              }
              bool veto = false;
              if (!listsDiffer) {
                // Vetoes: the search area's tables keep their columns and
                // their neighbours; a one-row part at a page end does not
                // take a much wider table; a totals row or a heavy forecast
                // range ends a table; a pair the forecast saw apart stays
                // apart at a break row.
                veto = WhichSetInSearchTarget(tableSet, o, tables) != 0;
                if (!veto && SearchTarget) {
                  for (size_t k = 0; k < tables.size() && !veto; ++k) {
                    const TableSegment& r = tables[k];
                    if (!inArea(r.PageNo, r.FirstLineY))
                      continue;
                    // More columns in the merged form than in the stored one would alter a table
                    // that begins in the search area, so the join is refused. The table's own part
                    // right beside t is exempt when t begins in the area too.
                    if (r.ColSet == o && A.Count() > theirs.Count())
                      veto = true;
                    else if (r.ColSet == tableSet && A.Count() > mine.Count() &&
                             !(upward && static_cast<int>(k) == own && inArea(page, t.FirstLineY)))
                      veto = true;
                    else if (r.ColSet == o || r.ColSet == tableSet) {
                      // The other set's range outside the area right beside it,
                      // on the side the join comes from.
                      const int other = r.ColSet == o ? tableSet : o;
                      const bool oAbove = upward;
                      // For k = 0 the position before it would wrap around. The test below leaves
                      // that case before n is used as an index.
                      const size_t n = (r.ColSet == o) == oAbove ? k + 1 : k - 1;
                      if ((r.ColSet == o) != oAbove && k == 0)
                        continue;
                      veto = n < tables.size() && tables[n].PageNo == r.PageNo && tables[n].ColSet == other &&
                             !inArea(tables[n].PageNo, tables[n].FirstLineY);
                    }
                  }
                }
                if (!veto && upward && Valid(own, tables.size()) && tables[static_cast<size_t>(own)].LineCount == 1 &&
                    A.Count() > theirs.Count() && A.Count() > mine.Count() + 2)
                  veto = OneRowPartsAtPageEnds(tableIndex, tableSet, groups, tables);
                if (!veto && SearchTarget && !upward) {
                  const int f = FindForecastRange(page, t.FirstLineY);
                  veto = (ownIsTable && TouchesBoundaryRow(tables[static_cast<size_t>(own)], true)) ||
                         (f >= 0 && Valid(Bands[static_cast<size_t>(f)].ColSet, BandGroups.size()) &&
                          BandGroups[static_cast<size_t>(Bands[static_cast<size_t>(f)].ColSet)] > 2);
                }
                if (!veto && !upward && templateState == 0 && !pickedRanges.empty() &&
                    ForecastPairSeen(0, tableSet, o, tables, pickedRanges)) {
                  // Looks at t and at most two ranges after it, as long as they are on the page or
                  // close to the range before. A break row counts when it has the same first line
                  // as one of them.
                  for (size_t k = static_cast<size_t>(tableIndex); k < tables.size() && k <= static_cast<size_t>(tableIndex) + 2 && !veto;
                       ++k) {
                    const TableSegment& r = tables[k];
                    if (k > static_cast<size_t>(tableIndex) &&
                        !(r.PageNo == page || (static_cast<int64_t>(r.FirstLineY) - tables[k - 1].Bottom) * S <
                                                  2 * static_cast<int64_t>(std::max<int32_t>(theirs.LineHeight, 1))))
                      break;
                    veto = std::any_of(Bands2.begin(), Bands2.end(), [&](const TableSegment& br) {
                      return br.PageNo == page && br.FirstLineY == r.FirstLineY;
                    });
                  }
                }
              }
              if (veto) {
                joinState = 0;
              } else if (!listsDiffer && mineFree) {
                // A column of one whose cells start in two columns of the
                // other may hold two columns set too close to tell apart.
                const int retried = RetryMergeWithSplit(tableSet, o, joinState, theirsFree, A, B, colSets, tables);
                // The second chance is withheld where the evidence already speaks for two tables:
                // a boundary sign for a join upward, or downward a pair that the forecast saw
                // apart. In per-page mode a join downward gets none either.
                const bool chance = upward ? !boundarySign
                                           : !perPageMode && (pickedRanges.empty() ||
                                                              !ForecastPairSeen(0, tableSet, o, tables, pickedRanges));
                if (!retried && joinState != 1 && chance) {
                  // Second chance: the candidate sets behind the later set
                  // may all merge into the earlier one.
                  const int lo = std::min(tableSet, o), hi = std::max(tableSet, o);
                  // The merge builds on the set with the lower number because that is the one the
                  // fold below keeps.
                  const ColumnData& loSet = colSets[static_cast<size_t>(lo)];
                  ColumnData E = loSet;
                  if (MergeCandidatesInto(50, hi, E, candidateSets, candidateGroups, tables)) {
                    ColumnData M = loSet, T = colSets[static_cast<size_t>(hi)];
                    bool refused = AreColSetsDistinct(static_cast<int>(E.Count()), M, T, tol) &&
                                   !SharedVerticalLines(page, tableSet, o, pageTokenizers, tables, tables) &&
                                   !AlternatesOnNearbyPages(page, tableSet, o, tables, tables);
                    // A partner of the earlier set has to live with the widened columns as well.
                    // If it does not merge with them into one set, the second chance is lost.
                    if (!refused && Valid(loSet.TwinSet, colSets.size())) {
                      ColumnData P = colSets[static_cast<size_t>(loSet.TwinSet)];
                      int outcome = 1;
                      MergeColumnSets(E, P, outcome, true, true, E, true, page, -1, asInt(gap), 0);
                      refused = outcome != 1;
                    }
                    if (!refused) {
                      A = E;
                      joinState = 1;
                    }
                  }
                }
              }
              if (joinState == 2) {
                // A partnership is entered on both sides, so that either table leads to the other.
                // Going upward it is entered just when both are free; otherwise the step does no
                // more than close the direction.
                if (!upward || (mineFree && theirsFree)) {
                  colSets[static_cast<size_t>(tableSet)].TwinSet = o;
                  colSets[static_cast<size_t>(o)].TwinSet = tableSet;
                }
                stop = true;
              } else if (joinState == 1) {
                if (perPageMode && !upward) {
                  markPage(page, 1, false);
                  for (const TableSegment& r : tables)
                    if (r.ColSet == tableSet)
                      markPage(r.PageNo, 1, false);
                }
                // The fold takes one set out of the output list and the numbers above it move
                // down. The cursor steps back with them, so that the walk does not skip a set.
                if (reuseNext >= 1 && reuseNext <= static_cast<int>(colSets.size()) - 1)
                  --reuseNext;
                // The lower number survives and receives the merged columns, while its own
                // partner, row count and zone are put back. After the fold the removed number no
                // longer names this table, so tableSet has to follow.
                const int kept = std::min(tableSet, o), removed = std::max(tableSet, o);
                A.LinkedSet = -1;
                A.TwinSet = colSets[static_cast<size_t>(kept)].TwinSet;
                A.LineCount = colSets[static_cast<size_t>(kept)].LineCount;
                A.Zone = colSets[static_cast<size_t>(kept)].Zone;
                colSets[static_cast<size_t>(kept)] = A;
                FoldOutputColumnSet(kept, removed, sets, tables, colSets);
                tableSet = kept;
              } else {
                stop = true;
              }
            }
          }
        }
        if (stop)
          direction = false;
        // The extent passes the other table either way.
        if (upward) {
          // After a pass the extent must move beyond t, or the next step would find the same range
          // again and run on to the cap.
          top = std::min(top, t.Top);
          firstRowBottom = t.FirstLineY;
          perPageMode = false;
        } else {
          bottom = std::max(bottom, t.Bottom);
          // In per-page mode a cycle is done with the first table met below, joined or not. The
          // next header page gets a cycle of its own.
          if (perPageMode)
            break;
        }
        continue;
      }
      const int gi = upward ? above : below;
      if (!direction && !upward) {
        // Nothing below and no way down: the step goes upward next time.
        continue;
      }
      if (gi < 0) {
        if (upward && !up)
          found = 0;
        direction = false;
        continue;
      }

      // G6. Absorbing a free group.
      const TableSegment g = groups[static_cast<size_t>(gi)];
      const int b = g.ColSet;
      // Copies: the steps below may append sets to either list.
      const ColumnData mine = colSets[static_cast<size_t>(tableSet)];
      ColumnData theirs = sets[static_cast<size_t>(b)];
      // A free group can come in from the same page and zone, and just while its set has no output
      // set. A linked set has already gone to a table, and its rows follow that link.
      bool pre = g.PageNo == page && theirs.Zone == mine.Zone && theirs.LinkedSet < 0;
      if (pre && SearchTarget && SearchTarget->PageNo == page) {
        const int edge = upward ? firstRowBottom : bottom;
        const int facing = upward ? g.Bottom : g.FirstLineY;
        // The table does not cross the border of the search area in a single step: its edge and
        // the facing line of the group must both lie inside or both outside. Giving up b is what
        // lets the continuation walk notice the refusal.
        if (inArea(page, edge) != inArea(page, facing)) {
          pre = false;
          if (!upward && continuation)
            giveUp(b);
        }
      }
      if (!pre) {
        direction = false;
        continue;
      }
      const int64_t gap =
          upward ? static_cast<int64_t>(firstRowBottom) - g.Bottom : static_cast<int64_t>(g.FirstLineY) - bottom;
      bool gapOk;
      if (!upward) {
        // Downward a boundary row excuses a gap of more than four font sizes. An output range of
        // another set between the table and the group forbids the step whatever the gap.
        gapOk = !more(gap, 4, F) || TouchesBoundaryRow(g, false);
        const int r = FindTableBelow(gi, bottom, page, tableSet, groups, tables, colSets);
        if (r >= 0 && tables[static_cast<size_t>(r)].ColSet != tableSet)
          gapOk = false;
      } else {
        const bool areaOk = !SearchTarget || forecastPhase == 1 || (templateState == 0 && !continuation);
        const int r = FindTableAbove(gi, firstRowBottom, page, tableSet, groups, tables, colSets);
        const bool between = r < 0 || tables[static_cast<size_t>(r)].ColSet == tableSet;
        bool near = !more(gap, 4, F);
        // With S = 10 and a line height of 100 this covers gaps of 41 to 79 points; from 80 points
        // on no totals row helps.
        if (!near && gap * S < 8 * static_cast<int64_t>(F)) {
          // Past a wider gap only where the table's part below the group
          // ends on a totals row.
          const int r2 = FindTableBelow(-1, g.Bottom, page, -1, groups, tables, colSets);
          near = r2 >= 0 && tables[static_cast<size_t>(r2)].ColSet == tableSet &&
                 TouchesBoundaryRow(tables[static_cast<size_t>(r2)], false);
        }
        gapOk = areaOk && between && near;
      }
      if (!gapOk) {
        direction = false;
        continue;
      }
      const bool weak = upward ? (found == 0 || found == -1) : (found == 0 || found == 1);
      // Beyond three font sizes a join needs either the strong sign for its side or the same
      // neighbourhood of the two sets seen elsewhere nearby.
      if (weak && more(gap, 3, F) && !ColumnSetRecursNearby(gi, tableSet, page, groups, tables)) {
        direction = false;
        continue;
      }
      if (!ShapesCompatible(mine, rows, theirs, g.LineCount)) {
        // A caption or paragraph wedged into the table: the group right
        // beyond it may still continue the table.
        const int fi = upward ? gi - 1 : gi + 1;
        bool skipped = false;
        if ((templateState == 0 || upward) && mine.Count() >= 3 && Valid(fi, groups.size())) {
          const TableSegment far = groups[static_cast<size_t>(fi)];
          // The two groups touch when no more than one point lies between their ranges: a bottom
          // of 300 and a top of 301 do, a top of 302 does not. Overlapping ranges pass as well.
          const bool touch = upward ? static_cast<int64_t>(far.Bottom) + 1 >= g.Top
                                    : static_cast<int64_t>(g.Bottom) + 1 >= far.Top;
          if (far.PageNo == page && far.ColSet != b && touch) {
            ColumnData A = mine, C = sets[static_cast<size_t>(far.ColSet)];
            if (MatchColSets(11, C, A, tol, false)) {
              A = mine;
              C = sets[static_cast<size_t>(far.ColSet)];
              int outcome = 1;
              MergeColumnSets(A, C, outcome, true, true, mine, true, page, -1, 0, 0);
              if (outcome == 1) {
                A.LinkedSet = -1;
                A.TwinSet = mine.TwinSet;
                A.LineCount = mine.LineCount;
                A.Zone = mine.Zone;
                colSets[static_cast<size_t>(tableSet)] = A;
                const ColumnData& farSet = sets[static_cast<size_t>(far.ColSet)];
                C.LinkedSet = tableSet;
                C.TwinSet = farSet.TwinSet;
                C.LineCount = farSet.LineCount;
                C.Zone = farSet.Zone;
                sets[static_cast<size_t>(far.ColSet)] = C;
                // The wedged group is moved out first, as a table of its own. Its index gi is
                // valid just until the groups of the far set are moved, so the order of these two
                // calls matters.
                StartTableFromGroup(gi, sets, groups, colSets, tables);
                MoveGroupsToTable(tables, groups, far.ColSet, tableSet, -1);
                found = 0;
                if (upward)
                  perPageMode = false;
                skipped = true;
              }
            }
          }
        }
        if (!skipped)
          direction = false;
        continue;
      }
      if (InLongTableExtent(page, upward ? firstRowBottom : g.FirstLineY, upward ? g.FirstLineY : firstRowBottom)) {
        direction = false;
        continue;
      }
      if (upward)
        perPageMode = false;
      // G7. Whether b comes into the table: refusals before the merge, the
      // merge, and refusals that look at what it did.
      const int64_t FS = std::max<int32_t>(mine.LineHeight, 1);
      // A continued table with 4 columns still takes a set of 6, but not one of 7.
      bool refused = continuation && theirs.Count() > mine.Count() + 2;
      if (!refused && continuation && SearchTarget && forecastPhase != 1) {
        refused = !ColumnSetsMatch(10, mine, theirs, tol, false);
      }
      // With a line height of 100 and S = 10, let a column's Highs be 1000 and the next column
      // have Lefts 1200 and Lows 1400. An amount from 1050 to 1250 starts right of the first
      // column and ends between 1200 and 1390, so it is refused.
      if (!refused && (templateState == 2 || continuation) && theirs.Count() == 1 && mine.Count() >= 2)
        // A lone amount whose right edge falls just into the table's next
        // column belongs to no column of it.
        for (size_t i = 0; i + 1 < mine.Count() && !refused; ++i)
          refused = static_cast<int64_t>(mine.Lefts[i + 1]) - mine.Highs[i] < 3 * FS &&
                    mine.Highs[i] < theirs.Lows[0] &&
                    InRange(theirs.Highs[0], mine.Lefts[i + 1], static_cast<int64_t>(mine.Lows[i + 1]) - S);
      refused = refused || ListShapesDiffer(mine, theirs);
      // The reference layout: a range of another set touching g on its far
      // side, else the first long table of another set on the page that
      // merges with ours.
      ColumnData reference;
      bool hasReference = false;
      const bool mineFree = !Valid(mine.TwinSet, colSets.size());
      // A table with a partner uses that partner as its reference in the merge below, so none is
      // searched for. The search is also skipped when found already carries a sign for the join.
      if (!refused && mineFree && found == 0) {
        const int r = upward ? FindTableAbove(-1, g.Top, page, tableSet, groups, tables, colSets)
                             : FindTableBelow(-1, g.Bottom, page, tableSet, groups, tables, colSets);
        if (r >= 0 && Valid(tables[static_cast<size_t>(r)].ColSet, colSets.size()) &&
            (upward ? static_cast<int64_t>(tables[static_cast<size_t>(r)].Bottom) + 1 == g.Top
                    : tables[static_cast<size_t>(r)].Top == static_cast<int64_t>(g.Bottom) + 1)) {
          reference = colSets[static_cast<size_t>(tables[static_cast<size_t>(r)].ColSet)];
          hasReference = true;
        } else {
          for (const TableSegment& t : tables) {
            if (t.PageNo != page || t.ColSet == tableSet || !Valid(t.ColSet, colSets.size()) ||
                colSets[static_cast<size_t>(t.ColSet)].LineCount <= 3)
              continue;
            ColumnData X = mine, Y = colSets[static_cast<size_t>(t.ColSet)];
            int outcome = 1;
            MergeColumnSets(X, Y, outcome, true, true, mine, true, page, -1, 0, 0);
            if (outcome == 1) {
              reference = colSets[static_cast<size_t>(t.ColSet)];
              hasReference = true;
            }
            break;
          }
        }
      }
      // Signed on purpose: a group above gives a negative value, so a bottom of 150 over a first
      // row at 180 is -30. The later test for a layout reaching far into the table above relies on
      // that sign.
      const int distance =
          asInt(upward ? static_cast<int64_t>(g.Bottom) - firstRowBottom : static_cast<int64_t>(g.FirstLineY) - bottom);
      const int breakSign = !upward && !BandGroups2.empty() && BreakRowInTable(top, g.Bottom, page) == 1 ? 2 : 0;
      ColumnData A = mine, B = theirs;
      // Goes into the merge as 1 and comes back as the verdict: 1 when the two make one set, 2
      // when b is a second layout, 0 when they do not join. The refusals after it can just lower
      // or change it, and A and B hold the merged forms of the table and of b.
      int joinState = refused ? 0 : 1;
      if (joinState == 1) {
        if (mineFree)
          MergeColumnSets(A, B, joinState, true, true, hasReference ? reference : mine, hasReference, page, -1,
                          distance, breakSign);
        else
          MergeColumnSets(A, B, joinState, false, true, colSets[static_cast<size_t>(mine.TwinSet)], false, page,
                          upward ? g.Bottom : -1, 0, 0);
      }
      // A table holds at most two layouts.
      if (joinState == 2 && !mineFree)
        joinState = 0;
      if (joinState == 1) {
        // A merge that makes two distinct layouts one stands only on a sign
        // that they are one table.
        if (ColumnSetsDiffer(static_cast<int>(A.Count()), mine, theirs, tol) &&
            !SharedVerticalLines(page, tableSet, b, pageTokenizers, tables, groups) &&
            !AlternatesOnNearbyPages(page, tableSet, b, tables, groups))
          joinState = 0;
      }
      bool merged = joinState != 0;
      if (merged && SearchTarget) {
        const bool adds = A.Count() > mine.Count();
        // Outside phase 1 a table following its forecast structure gains at most one column in a
        // merge, so 4 columns may become 5 but not 6. Apart from that, a table with a range in the
        // area takes no new columns from a set that has none there.
        if (forecastPhase != 1 && templateState != 0 && A.Count() > mine.Count() + 1) {
          merged = false;
        } else if (adds) {
          bool tableInArea = false, groupInArea = false;
          for (const TableSegment& r : tables)
            tableInArea = tableInArea || (r.ColSet == tableSet && inArea(r.PageNo, r.FirstLineY));
          for (const TableSegment& h : groups)
            groupInArea = groupInArea || (h.ColSet == b && inArea(h.PageNo, h.FirstLineY));
          if (tableInArea && !groupInArea) {
            merged = false;
            if (continuation && !upward) {
              giveUp(b);
              down = false;
            }
          }
        }
      }
      if (merged) {
        // A totals row ends a table: nothing below it joins, and a group
        // ending on one does not join the table below.
        if (upward) {
          merged = !TouchesBoundaryRow(g, true);
        } else {
          // The table's own range at its lower edge is asked for the totals row, not the group. If
          // it shows none, a group lying in a heavy forecast range is still kept out, since that
          // range belongs to a structure with a weight above 2.
          const int r = FindTableAbove(-1, bottom, page, tableSet, groups, tables, colSets);
          if (r >= 0 && tables[static_cast<size_t>(r)].ColSet == tableSet &&
              TouchesBoundaryRow(tables[static_cast<size_t>(r)], true)) {
            merged = false;
          } else {
            const int f = FindForecastRange(page, g.FirstLineY);
            merged = !(f >= 0 && Valid(Bands[static_cast<size_t>(f)].ColSet, BandGroups.size()) &&
                       BandGroups[static_cast<size_t>(Bands[static_cast<size_t>(f)].ColSet)] > 2);
          }
        }
      }
      if (merged && !upward && tableBelow < 0 && g.LineCount == 1 && A.Count() > mine.Count() &&
          B.Count() <= theirs.Count() + 2 && !pickedRanges.empty()) {
        // A one-row group under a table that a forecast structure picked,
        // widening it.
        if (RefusesRowUnderPickedTable(gi, tableSet, sets, groups, tables, colSets, pickedRanges))
          merged = false;
      }
      if (merged && found == 2 && more(gap, 3, F) && !ColumnSetRecursNearby(gi, tableSet, page, groups, tables)) {
        // Far from the table on strong evidence only: the merge may not
        // change the columns much.
        const int64_t d = static_cast<int64_t>(mine.Count() + theirs.Count()) - static_cast<int64_t>(A.Count() + B.Count());
        // The value d is the number of columns the merge saved. Sets of 4 and 5 columns merged to
        // 4 and 4 give d = 1, within the limit of 4 / 2 = 2. Merged to 5 and 5 they give -1, which
        // means that columns were added, and the merge falls.
        merged = d >= 0 && d <= static_cast<int64_t>(std::max(A.Count(), B.Count()) / 2);
      }
      if (merged && joinState == 2 && upward && distance * S < -3 * static_cast<int64_t>(std::max(theirs.LineHeight, 1))) {
        // A second layout reaching far into the table above must do so by
        // no more than its own row pitch, under a group of its page.
        bool pitchOk = false;
        if (gi > 0 && groups[static_cast<size_t>(gi) - 1].PageNo == page) {
          // Four rows from 100 to 160 have a pitch of 20, so a distance of -15 is accepted and one
          // of -25 is not. A single row has no pitch; its line height in points plus the space to
          // the group above stands in for it.
          const int64_t pitch = g.LineCount > 1
                                    ? (static_cast<int64_t>(g.Bottom) - g.FirstLineY) / (g.LineCount - 1)
                                    : theirs.LineHeight / S + g.FirstLineY - groups[static_cast<size_t>(gi) - 1].Bottom;
          pitchOk = pitch >= std::llabs(static_cast<long long>(distance));
        }
        merged = pitchOk;
      }
      if (merged && joinState == 1) {
        // g nearer to the group beyond it, whose columns it fits better.
        const int bi = upward ? gi - 1 : gi + 1;
        if (Valid(bi, groups.size()) && groups[static_cast<size_t>(bi)].PageNo == page) {
          const TableSegment& nb = groups[static_cast<size_t>(bi)];
          const int64_t nbGap =
              upward ? static_cast<int64_t>(g.FirstLineY) - nb.Bottom : static_cast<int64_t>(nb.FirstLineY) - g.Bottom;
          // The rival must be nearer by more than one point. With a gap of 12 to the table, a
          // neighbour 11 away leaves g here, while one 10 away takes it if its columns fit better
          // too.
          if (nbGap + 1 < gap && ColumnSetsMatchBoth(10, theirs, sets[static_cast<size_t>(nb.ColSet)], mine, tol))
            merged = false;
        }
      }
      // The working sets began as a copy of the candidate sets and split-off rows are appended, so
      // a number past the caller's list identifies a split-off set.
      if (merged && joinState == 2 && !perPageMode && static_cast<size_t>(b) >= candidateSets.size()) {
        // Rows split off another set earlier in this call that meet a
        // range beyond them whose candidates they share belong there.
        const int r = upward ? FindTableAbove(gi - 1, g.Top, page, -1, groups, tables, colSets)
                             : FindTableBelow(gi + 1, g.Bottom, page, -1, groups, tables, colSets);
        if (r >= 0 && GroupSharesCandidates(gi, tables[static_cast<size_t>(r)].ColSet, groups, candidateSets,
                                           candidateGroups, tables))
          joinState = 0;
      }
      if (merged && joinState == 2) {
        // A second layout nearer to the group beyond it than to the table
        // belongs with that group when the two merge.
        const int bi = upward ? gi - 1 : gi + 1;
        if (Valid(bi, groups.size()) && groups[static_cast<size_t>(bi)].PageNo == page) {
          const TableSegment& nb = groups[static_cast<size_t>(bi)];
          bool between = false;
          for (const TableSegment& t : tables)
            between = between || (t.PageNo == page && (upward ? t.Top >= nb.Bottom && t.Bottom <= g.Top
                                                              : t.Top >= g.Bottom && t.Bottom <= nb.Top));
          const bool nearer =
              upward ? static_cast<int64_t>(g.FirstLineY) - nb.Bottom < static_cast<int64_t>(firstRowBottom) - g.Bottom
                     : static_cast<int64_t>(nb.FirstLineY) - g.Bottom < static_cast<int64_t>(g.FirstLineY) - bottom;
          // Nearness alone does not decide. With no output range between them, the two groups must
          // also merge into one set; otherwise g stays as the table's second layout.
          if (!between && nearer) {
            ColumnData T = theirs, N = sets[static_cast<size_t>(nb.ColSet)];
            int outcome = 1;
            MergeColumnSets(T, N, outcome, true, true, theirs, true, page, -1, 0, 0);
            if (outcome == 1)
              joinState = 0;
          }
        }
      }
      if (joinState == 0)
        merged = false;
      bool viaCandidates = false;
      if (merged && joinState == 2 && !perPageMode) {
        // The caller's candidate set behind b may already lie behind the
        // table, or match one that does, or merge with all that do: then b
        // is no second layout but part of the table's own.
        std::vector<int> behind, own;
        CandidateSetsOf(30, tableSet, behind, candidateSets, candidateGroups, tables, -1);
        CandidateSetsOf(1, b, own, candidateSets, candidateGroups, groups, -1);
        // Works with a single candidate set behind b. When b's rows stem from several, there is no
        // one set to compare and the second layout stands.
        if (!behind.empty() && own.size() == 1 && Valid(own[0], candidateSets.size())) {
          const int e = own[0];
          bool settled = false;
          for (int c : behind) {
            // A shared candidate settles the question without another merge, so A stays as the
            // earlier merge left it and just the outcome changes from 2 to 1.
            if (c == e) {
              joinState = 1;
              settled = true;
              break;
            }
            if (!Valid(c, candidateSets.size()))
              continue;
            if (!CandidateSetsMatch(14, candidateSets, candidateGroups, c, e, tol, false))
              continue;
            ColumnData X = mine, Y = theirs;
            int outcome = 1;
            MergeColumnSets(X, Y, outcome, false, true, hasReference ? reference : mine, hasReference, page, -1,
                            distance, 1);
            if (outcome == 1) {
              A = X;
              B = Y;
              joinState = 1;
              settled = true;
              break;
            }
          }
          if (!settled) {
            ColumnData E = candidateSets[static_cast<size_t>(e)];
            if (MergeCandidatesInto(50, tableSet, E, candidateSets, candidateGroups, tables)) {
              A = E;
              joinState = 1;
              // Remembers that the one-set outcome rests on the table's candidates. The refit
              // after a split must not turn it back into two layouts.
              viaCandidates = true;
            }
          }
        }
      }
      if (merged && joinState == 2 && !upward) {
        // Right under the table, at the end of a forecast structure that
        // closes there: the rows in another cut are the structure's own
        // table going on, when every candidate set behind the table merges
        // into them.
        const int r = FindTableAbove(-1, g.FirstLineY, page, -1, groups, tables, colSets);
        // Line height brought from grid units to points, so that it can be compared with distances
        // between lines directly.
        const int64_t fs = static_cast<int64_t>(F) / S;
        if (r >= 0 && static_cast<int64_t>(g.FirstLineY) - tables[static_cast<size_t>(r)].Bottom < 3 * fs &&
            EndsWithForecastRange(tables[static_cast<size_t>(r)], g.FirstLineY, 3 * fs)) {
          const TableSegment& rt = tables[static_cast<size_t>(r)];
          int picked = 0;
          for (const TableSegment& p : pickedRanges)
            picked += p.PageNo == page && std::min(firstRowBottom, bottom) <= p.Bottom &&
                              p.Bottom <= std::max(firstRowBottom, bottom)
                          ? 1
                          : 0;
          const bool nearForecastEnd = std::any_of(Bands.begin(), Bands.end(), [&](const TableSegment& f) {
            return f.PageNo == rt.PageNo && std::llabs(static_cast<long long>(f.Bottom) - g.FirstLineY) <= fs;
          });
          ColumnData E = theirs;
          // One picked range inside the extent, together with a forecast range ending within one
          // font size of the new rows, speaks for a table that ends here. The second layout is
          // then left as it is.
          if (!(picked == 1 && nearForecastEnd) &&
              MergeCandidatesInto(50, tableSet, E, candidateSets, candidateGroups, tables)) {
            A = E;
            joinState = 1;
            viaCandidates = true;
          }
        }
      }
      // The other groups of b: each stays with b, or is split off into a
      // candidate set of its own, or shows that g does not belong here.
      int splitSet = -1;
      // G8 moves the groups of b as a set and not just g, so rows of b that are another table's
      // need a set of their own beforehand. The tests for each group run in order of strength and
      // the first verdict stands: 1 leaves it with b, 2 splits it off. Some tests find that g
      // itself belongs elsewhere and set joinState to 0, which ends the loop.
      if (merged && (joinState == 1 || joinState == 2)) {
        const int64_t H = PageHeight();
        auto within = [S](int64_t gap, int64_t k, int32_t fontSize) {
          return gap * S < k * static_cast<int64_t>(std::max<int32_t>(fontSize, 1));
        };
        auto setOf = [&](int k) -> const ColumnData& {
          return sets[static_cast<size_t>(groups[static_cast<size_t>(k)].ColSet)];
        };
        auto zoneFits = [&](int k) {
          // In per-page mode a header set may border on header or body rows, so just the footer
          // zone is shut out. Otherwise a neighbour must have the zone of b.
          const int z = setOf(k).Zone;
          return perPageMode && theirs.Zone == -1 ? z != 1 : z == theirs.Zone;
        };
        auto splitOff = [&](const TableSegment& h) {
          return static_cast<size_t>(h.ColSet) >= candidateSets.size();
        };
        const int64_t F10 = 10 * static_cast<int64_t>(std::max<int32_t>(F, 1));
        for (size_t hi = 0; hi < groups.size() && joinState != 0; ++hi) {
          if (static_cast<int>(hi) == gi || groups[hi].ColSet != b)
            continue;
          const TableSegment h = groups[hi];
          const int hp = h.PageNo;
          int verdict = 0; // 1 stays with b, 2 split off
          // Asked where the join would give b at least two more columns. With 4 columns in b a
          // merged form of 6 is checked against the forecast, one of 5 is not.
          if (templateState == 0 && A.Count() > theirs.Count() + 1)
            for (const TableSegment& f : Bands) {
              if (f.PageNo != hp || !InRange(f.Bottom, h.Top, h.Bottom))
                continue;
              // A forecast table of its own, unless g holds the same one.
              const bool gHolds = std::any_of(Bands.begin(), Bands.end(), [&](const TableSegment& e) {
                return e.PageNo == g.PageNo && e.ColSet == f.ColSet && InRange(e.Bottom, g.Top, g.Bottom);
              });
              verdict = gHolds ? 1 : 2;
              break;
            }
          // The neighbours of h on its page, past a spanning one-column
          // caption.
          int nb = -1, na = -1;
          int64_t y = h.Bottom;
          FindSegmentInsertPos(h.Bottom, nb, hp, groups);
          if (Valid(nb, groups.size())) {
            const TableSegment& n = groups[static_cast<size_t>(nb)];
            const ColumnData& ns = sets[static_cast<size_t>(n.ColSet)];
            bool step = SpanningSingleColumn(n.ColSet, b, sets, 0.9);
            // A one-line, one-column group also counts as a caption when the group after it starts
            // close below at about the same left edge and its second column begins clear to the
            // right of the caption.
            if (!step && n.PageNo == hp && ns.Zone == theirs.Zone && n.LineCount == 1 && ns.Count() == 1 &&
                ns.Flags[0] == 0 && static_cast<size_t>(nb) + 1 < groups.size()) {
              const TableSegment& m = groups[static_cast<size_t>(nb) + 1];
              const ColumnData& ms = sets[static_cast<size_t>(m.ColSet)];
              step = m.PageNo == hp && within(static_cast<int64_t>(m.FirstLineY) - n.Bottom, 2, ns.LineHeight) &&
                     ms.Zone == theirs.Zone && ms.Count() >= 2 && ms.Flags[0] == 0 && ms.Aligns[0] == 1 &&
                     std::llabs(static_cast<long long>(ms.Lefts[0]) - ns.Lefts[0]) < ms.LineHeight &&
                     static_cast<int64_t>(ms.Lefts[1]) > static_cast<int64_t>(ns.Rights[0]) + 2;
            }
            // Measuring goes on from the caption's last line, so the caption does not add to the
            // gap between h and the rows it introduces.
            if (step) {
              y = n.Bottom;
              ++nb;
            }
          }
          if (!Valid(nb, groups.size()) || groups[static_cast<size_t>(nb)].PageNo != hp ||
              SpanningSingleColumn(groups[static_cast<size_t>(nb)].ColSet, b, sets, 0.9) || !zoneFits(nb))
            nb = -1;
          FindSegmentAboveLine(h.Top, na, hp, groups);
          if (Valid(na, groups.size()) && groups[static_cast<size_t>(na)].PageNo == hp &&
              setOf(na).Zone == theirs.Zone && SpanningSingleColumn(groups[static_cast<size_t>(na)].ColSet, b, sets, 0.9))
            FindSegmentAboveLine(groups[static_cast<size_t>(na)].Top, na, hp, groups);
          if (!Valid(na, groups.size()) || groups[static_cast<size_t>(na)].PageNo != hp ||
              SpanningSingleColumn(groups[static_cast<size_t>(na)].ColSet, b, sets, 0.9) ||
              setOf(na).Zone != theirs.Zone)
            na = -1;
          const int tb2 = FindTableBelow(nb, static_cast<int>(y), hp, tableSet, groups, tables, colSets);
          const int ta2 = FindTableAbove(na, h.Top, hp, tableSet, groups, tables, colSets);
          // Ranges of other sets close around h.
          if (verdict == 0) {
            int s2 = -1;
            if (ta2 >= 0 && tables[static_cast<size_t>(ta2)].ColSet != tableSet &&
                tables[static_cast<size_t>(ta2)].PageNo == hp &&
                (static_cast<int64_t>(h.FirstLineY) - tables[static_cast<size_t>(ta2)].Bottom) * S < F10)
              s2 = tables[static_cast<size_t>(ta2)].ColSet;
            else if (tb2 >= 0 && tables[static_cast<size_t>(tb2)].ColSet != tableSet &&
                     tables[static_cast<size_t>(tb2)].PageNo == hp &&
                     (static_cast<int64_t>(tables[static_cast<size_t>(tb2)].FirstLineY) - h.Bottom) * S < F10)
              s2 = tables[static_cast<size_t>(tb2)].ColSet;
            // Another table within ten font sizes of h decides here. If h shares candidates with
            // it, h is split off and stays free for that table; if not, h remains with b.
            if (s2 >= 0) {
              verdict = GroupSharesCandidates(static_cast<int>(hi), s2, groups, candidateSets, candidateGroups, tables)
                            ? 2
                            : 1;
            } else {
              auto ownOrNear = [&](int r, bool above) {
                if (r < 0)
                  return false;
                const TableSegment& t = tables[static_cast<size_t>(r)];
                const int64_t d = above ? static_cast<int64_t>(h.FirstLineY) - t.Bottom
                                        : static_cast<int64_t>(t.FirstLineY) - h.Bottom;
                return t.ColSet == tableSet || (t.PageNo == hp && d * S <= F10);
              };
              if (ownOrNear(ta2, true) || ownOrNear(tb2, false))
                verdict = 1;
            }
          }
          if (verdict == 0) {
            // One forecast structure under the table and h: h stays. A
            // picked range is known by its place; its structure is that of
            // the forecast range there.
            const TableSegment* only = nullptr;
            int inTable = 0;
            for (const TableSegment& p : pickedRanges)
              if (p.PageNo == page && InRange(p.Bottom, firstRowBottom, bottom)) {
                only = &p;
                ++inTable;
              }
            // With two or more picked ranges in the extent the table cannot be put down to one
            // structure, and the test leaves the question open. The same holds for h with several
            // forecast ranges.
            if (inTable == 1) {
              // This number counts in the untouched Bands. The variable of the same name outside
              // counts in the working copy, whose numbers shift as structures are used up, so the
              // two must not be compared.
              int structure = -1;
              for (const TableSegment& f : Bands)
                if (f.PageNo == only->PageNo && f.Top == only->Top && f.Bottom == only->Bottom) {
                  structure = f.ColSet;
                  break;
                }
              int inH = 0, hStructure = -1;
              for (const TableSegment& f : Bands)
                if (f.PageNo == hp && InRange(f.Bottom, h.Top, h.Bottom)) {
                  hStructure = f.ColSet;
                  ++inH;
                }
              if (inH == 1 && structure >= 0 && hStructure == structure)
                verdict = 1;
            }
          }
          if (verdict == 0 && nb < 0 && na < 0)
            verdict = 1;
          if (verdict == 0 && nb >= 0) {
            const TableSegment& n = groups[static_cast<size_t>(nb)];
            const ColumnData ns = sets[static_cast<size_t>(n.ColSet)];
            // The neighbour is tried against A, the columns the table would have after the join,
            // and not against its present ones.
            ColumnData X = A, Y = ns;
            int o = 1;
            MergeColumnSets(X, Y, o, true, true, A, true, hp, -1, 0, 0);
            if (o == 1) {
              if (templateState == 0 && gi != 0) {
                // g is rather the start of the table that h's neighbour
                // goes on with.
                const bool nbNear = tb2 < 0 && within(static_cast<int64_t>(n.FirstLineY) - y, 5, ns.LineHeight);
                const bool nbCase =
                    nbNear &&
                    (upward ? SetPrecedesAbove(page, n.ColSet, gi, sets, groups, tables, colSets)
                            : SetFollowsBelow(page, n.ColSet, gi, sets, groups, tables, colSets)) &&
                    ColumnSetsMatchBoth(10, theirs, ns, A, tol);
                bool naCase = false;
                if (!nbCase && upward && na >= 0) {
                  const TableSegment& a = groups[static_cast<size_t>(na)];
                  naCase = ta2 < 0 && within(static_cast<int64_t>(h.FirstLineY) - a.Bottom, 5, setOf(na).LineHeight) &&
                           SetPrecedesAbove(page, a.ColSet, gi, sets, groups, tables, colSets) &&
                           ColumnSetsMatchBoth(10, theirs, setOf(na), A, tol);
                }
                if (nbCase || naCase) {
                  joinState = 0;
                  break;
                }
              }
              if (ColumnSetsMatch(9, A, ns, tol, false) ||
                  (tb2 < 0 && splitOff(n) &&
                   GroupSharesCandidates(nb, tableSet, groups, candidateSets, candidateGroups, tables)))
                verdict = 1;
            }
          }
          if (verdict == 0 && nb >= 0 && gi >= 0 && static_cast<size_t>(gi) + 1 < groups.size()) {
            // h and g each followed closely by rows of one set.
            const TableSegment& after = groups[static_cast<size_t>(gi) + 1];
            const TableSegment& n = groups[static_cast<size_t>(nb)];
            // The rows after g must be its direct neighbour in the list, with no output range in
            // between, and both gaps must stay under four line heights.
            if (FindTableBelow(gi + 1, g.Bottom, page, -1, groups, tables, colSets) < 0 && after.PageNo == page &&
                within(static_cast<int64_t>(after.FirstLineY) - g.Bottom, 4, theirs.LineHeight) &&
                within(static_cast<int64_t>(n.FirstLineY) - h.Bottom, 4, theirs.LineHeight) && after.ColSet == n.ColSet)
              verdict = 1;
          }
          // The table going on over a page break.
          if (verdict == 0 && !upward && static_cast<int64_t>(g.PageNo) + 1 == hp && 2 * static_cast<int64_t>(g.Bottom) > H &&
              2 * static_cast<int64_t>(h.Top) < H && g.LineCount > 1 && h.LineCount > 1)
            verdict = 1;
          if (verdict == 0 && na >= 0) {
            const TableSegment& a = groups[static_cast<size_t>(na)];
            const ColumnData as = setOf(na);
            ColumnData X = A, Y = as;
            int o = 1;
            MergeColumnSets(X, Y, o, true, true, A, true, hp, -1, 0, 0);
            if (o == 1) {
              const bool naNear = ta2 < 0 && within(static_cast<int64_t>(h.FirstLineY) - a.Bottom, 5, as.LineHeight);
              if (upward) {
                if (gi != 0 && naNear && SetPrecedesAbove(page, a.ColSet, gi, sets, groups, tables, colSets))
                  verdict = 1;
              } else if (templateState == 0 && gi != 0) {
                if (naNear && SetFollowsBelow(page, a.ColSet, gi, sets, groups, tables, colSets) &&
                    ColumnSetsMatchBoth(10, theirs, as, A, tol)) {
                  joinState = 0;
                  break;
                }
                if (nb >= 0 && tb2 < 0 &&
                    within(static_cast<int64_t>(groups[static_cast<size_t>(nb)].FirstLineY) - y, 5, setOf(nb).LineHeight) &&
                    SetFollowsBelow(page, groups[static_cast<size_t>(nb)].ColSet, gi, sets, groups, tables, colSets))
                  verdict = 1;
              }
              if (verdict == 0 &&
                  (ColumnSetsMatch(9, A, as, tol, false) ||
                   (ta2 < 0 && splitOff(a) &&
                    GroupSharesCandidates(na, tableSet, groups, candidateSets, candidateGroups, tables))))
                verdict = 1;
            }
          }
          // The mirror of the page-break case above, for growth upward. On a page 800 high, an h
          // ending at 700 and a g starting at 60 qualify, as 1400 > 800 and 120 < 800. Both need
          // more than one row, so that a stray line does not pass for half a table.
          if (verdict == 0 && upward && static_cast<int64_t>(hp) + 1 == page && 2 * static_cast<int64_t>(h.Bottom) > H &&
              2 * static_cast<int64_t>(g.Top) < H && g.LineCount > 1 && h.LineCount > 1)
            verdict = 1;
          if (verdict == 0) {
            // Alone on a page of its own: b's rows there are another table.
            bool lone = hp != page;
            // The group is not alone when an earlier group of b shares its page, or when a later
            // one there lies below a part of this table. Groups on the page of g are not counted
            // as alone from the start.
            for (size_t k = 0; k < groups.size() && lone; ++k) {
              if (k == hi || groups[k].ColSet != b || groups[k].PageNo != hp)
                continue;
              if (k < hi) {
                lone = false;
              } else {
                const int r = FindTableAbove(-1, groups[k].Top, hp, -1, groups, tables, colSets);
                lone = !(r >= 0 && tables[static_cast<size_t>(r)].ColSet == tableSet);
              }
            }
            // This last test always reaches a verdict. The order of the branches matters: the
            // final one reads the neighbour na, which the two before it have shown to be valid.
            if (lone)
              verdict = 2;
            else if (na < 0 && ta2 < 0)
              verdict = 1;
            else if (ta2 >= 0)
              verdict = 2;
            else
              verdict = setOf(na).Zone == -1 || theirs.Count() >= 6 ? 1 : 2;
          }
          if (verdict != 2)
            continue;
          if (splitSet < 0) {
            // One new set with b's columns takes in all the groups split off in this step. The
            // lists sets, rowSums and setMarks share one numbering and must grow together.
            ColumnData c = sets[static_cast<size_t>(b)];
            c.LineCount = h.LineCount;
            c.LinkedSet = -1;
            sets.push_back(c);
            splitSet = static_cast<int>(sets.size()) - 1;
            rowSums.push_back(h.LineCount);
            setMarks.push_back(0);
          } else {
            sets[static_cast<size_t>(splitSet)].LineCount += h.LineCount;
            rowSums[static_cast<size_t>(splitSet)] += h.LineCount;
          }
          groups[hi].ColSet = splitSet;
          ColumnData& bs = sets[static_cast<size_t>(b)];
          // Rows are taken from b's count just while something is left afterwards, so the count
          // stays above 0.
          if (bs.LineCount > h.LineCount)
            bs.LineCount -= h.LineCount;
        }
        // When g is refused after some groups were already split off, those groups keep their new
        // set. The refusal undoes the join, not the split.
        if (joinState == 0)
          merged = false;
      }
      if (merged && splitSet >= 0) {
        // What is left of b may fit the page's own tables better; merged
        // again, its outcome stands unless it only undoes a one-set outcome
        // that the table's candidates gave.
        RefitToPageTables(splitSet, sets, groups);
        if (RefitToPageTables(b, sets, groups)) {
          // The refit changed b's columns, so the merge is repeated from the stored forms with the
          // same arguments as the first time. If it does not join at all, the earlier outcome and
          // its columns stand.
          ColumnData X = mine, Y = sets[static_cast<size_t>(b)];
          int o = 1;
          if (mineFree)
            MergeColumnSets(X, Y, o, true, true, hasReference ? reference : mine, hasReference, page, -1, distance,
                            breakSign);
          else
            MergeColumnSets(X, Y, o, false, true, colSets[static_cast<size_t>(mine.TwinSet)], false, page,
                            upward ? g.Bottom : -1, 0, 0);
          if (o == 1 || (o == 2 && mineFree && !(joinState == 1 && viaCandidates))) {
            joinState = o;
            A = X;
            B = Y;
          }
        }
      }
      // The copy was taken before rows were split off. Its count becomes that of the second layout
      // in G8, so it has to be brought up to date.
      theirs.LineCount = sets[static_cast<size_t>(b)].LineCount;
      if (merged && perPageMode && (joinState == 1 || joinState == 2)) {
        // Per page: a part of the table with another set's rows right under
        // it takes them in when they merge with the table's columns, else
        // keeps the table's columns as an output set of its own.
        const ColumnData stored = colSets[static_cast<size_t>(tableSet)];
        for (size_t k = 0; k < tables.size(); ++k) {
          if (tables[k].ColSet != tableSet)
            continue;
          const TableSegment u = tables[k];
          int nx = -1;
          FindSegmentInsertPos(u.Bottom, nx, u.PageNo, groups);
          if (!Valid(nx, groups.size()) || groups[static_cast<size_t>(nx)].PageNo != u.PageNo ||
              groups[static_cast<size_t>(nx)].ColSet == b ||
              groups[static_cast<size_t>(nx)].Top != static_cast<int64_t>(u.Bottom) + 1)
            continue;
          // The rows right below a part are merged with A, the columns as widened so far, and each
          // success widens them further for the parts that follow.
          const int c = groups[static_cast<size_t>(nx)].ColSet;
          ColumnData X = A, Y = sets[static_cast<size_t>(c)];
          int o = 1;
          MergeColumnSets(X, Y, o, true, true, stored, true, u.PageNo, -1, 0, 0);
          if (o == 1) {
            A = X;
            sets[static_cast<size_t>(c)].LinkedSet = tableSet;
            MoveGroupsToTable(tables, groups, c, tableSet, -1);
          } else {
            // This part cannot follow the wider columns because the rows below it do not fit them.
            // It keeps the columns from before the merge, under a new number and without a
            // partner.
            ColumnData own = stored;
            own.TwinSet = -1;
            own.LineCount = u.LineCount;
            colSets.push_back(own);
            const int n = static_cast<int>(colSets.size()) - 1;
            // The list ordered by bottom holds copies of the ranges, found by equality. It must be
            // renumbered along with tables, or the two would name different sets for the same
            // rows.
            for (TableSegment& t : TablesByBottom)
              if (t == u)
                t.ColSet = n;
            tables[k].ColSet = n;
          }
        }
      }
      // G8. What follows the decision.
      found = 0;
      int next = -1;
      // A continued table under a search target asks for no continuation upward, and where it asks
      // for one downward it passes the marks of the sets given up before.
      const bool guarded = continuation && SearchTarget;
      if (!merged)
        joinState = 0;
      if (joinState == 2) {
        // b becomes the table's second layout: an output set of its own,
        // partnered with the table's, each with its merged form.
        A.LinkedSet = -1;
        A.TwinSet = mine.TwinSet;
        A.LineCount = mine.LineCount;
        A.Zone = mine.Zone;
        colSets[static_cast<size_t>(tableSet)] = A;
        B.LinkedSet = -1;
        B.TwinSet = tableSet;
        B.LineCount = theirs.LineCount;
        B.Zone = theirs.Zone;
        // The number is read before the append and is therefore the new set's index. The table's
        // own partner link can be set just after that, while B may name the table at once. The
        // rows of b are linked to n, not to the table.
        const int n = static_cast<int>(colSets.size());
        colSets.push_back(B);
        colSets[static_cast<size_t>(tableSet)].TwinSet = n;
        sets[static_cast<size_t>(b)].LinkedSet = n;
        MoveGroupsToTable(tables, groups, b, n, -1);
        found = FindTableContinuation(tableSet, next, tables, sets, groups, colSets[static_cast<size_t>(tableSet)],
                                      rowSums, up && !guarded, down, guarded ? setMarks : noMarks);
      } else if (merged) {
        A.LinkedSet = -1;
        A.TwinSet = mine.TwinSet;
        A.LineCount = mine.LineCount;
        A.Zone = mine.Zone;
        colSets[static_cast<size_t>(tableSet)] = A;
        sets[static_cast<size_t>(b)].LinkedSet = tableSet;
        MoveGroupsToTable(tables, groups, b, tableSet, -1);
        if (upward) {
          // The extent takes in g alone. Other groups of b that moved along, perhaps on other
          // pages, are reached through the continuation asked for next.
          top = std::min(top, g.Top);
          firstRowBottom = g.FirstLineY;
        } else {
          bottom = std::max(bottom, g.Bottom);
        }
        found = FindTableContinuation(tableSet, next, tables, sets, groups, colSets[static_cast<size_t>(tableSet)],
                                      rowSums, up && !guarded, down, guarded ? setMarks : noMarks);
      } else {
        // In per-page mode a refusal ends the cycle, and the next header page is seeded afresh.
        if (perPageMode)
          break;
        if (!upward) {
          found = FindTableContinuation(tableSet, next, tables, sets, groups, colSets[static_cast<size_t>(tableSet)],
                                        rowSums, guarded ? false : up, false, noMarks);
          // The side that refused is closed before the next step; the continuation was asked for
          // without it, so the same group is not offered again from here.
          down = false;
        } else {
          found = FindTableContinuation(tableSet, next, tables, sets, groups, colSets[static_cast<size_t>(tableSet)],
                                        rowSums, false, down, guarded ? setMarks : noMarks);
          up = false;
        }
      }
      // While the forecast structure is followed, the next place comes from its ranges in G1, and
      // what the continuation found is set aside.
      if (templateState >= 1)
        found = 0;
      // Growth moves to another part of the table, which may be on another page, and found tells
      // which side of it looks promising. The directions are not opened again: a side closed
      // earlier stays closed there too.
      if (found != 0 && Valid(next, tables.size())) {
        const TableSegment& j = tables[static_cast<size_t>(next)];
        page = j.PageNo;
        top = j.Top;
        firstRowBottom = j.FirstLineY;
        bottom = j.Bottom;
        rows = j.LineCount;
      }
    }
  }

  // F. Closing passes.
  JoinAdjacentTableParts(tables, colSets, sets, tol, true, true, false, false);
  // Under a search target the tail, pair, gap and one-row passes are left out. The fitting to the
  // text, the join over page breaks and the boundary review run in both cases.
  if (!SearchTarget)
    ReviewTailTables(tables, colSets, sets);
  // This can drop output sets and renumber the rest, so no output set number kept from the growth
  // loop holds after it.
  ReviewTables(colSets, tables, candidateSets, candidateGroups, sets, pageTokenizers, tol, pickedRanges);
  // The size of the candidate list is the number at which the sets split off during growth begin.
  JoinTablesAcrossPages(sets, candidateSets.size(), tables, colSets, pickedRanges, candidateSets, candidateGroups);
  JoinAdjacentTableParts(tables, colSets, sets, tol, true, false, false, true);
  if (!SearchTarget) {
    // Both reviews can change columns, and neighbouring parts that did not fit before may fit now,
    // so each is followed by another join. The column boundaries come last here because
    // ReviewColumnGaps measures the rows of finished sets, reading them from TablesByBottom, which
    // must agree with tables by then.
    ReviewColumnSetPairs(colSets, tables, sets, tol);
    JoinAdjacentTableParts(tables, colSets, sets, tol, true, true, false, false);
    ReviewColumnSetGaps(colSets, tables, sets);
    JoinAdjacentTableParts(tables, colSets, sets, tol, true, true, false, false);
    ReviewColumnGaps(colSets, tables, sets, pageTokenizers);
  }
  // The join is repeated just when the review reports a change; the same holds for the two passes
  // below.
  if (ReviewBoundaryTables(tables, colSets, candidateGroups, candidateSets, sets))
    JoinAdjacentTableParts(tables, colSets, sets, tol, true, true, false, false);
  if (!SearchTarget) {
    if (ReviewTailTables(tables, colSets, sets))
      JoinAdjacentTableParts(tables, colSets, sets, tol, true, true, false, false);
    if (AbsorbOneRowParts(tables, colSets))
      JoinAdjacentTableParts(tables, colSets, sets, tol, true, true, false, false);
  }
  VerifyLists("ForecastTables", colSets, tables);
}

} // namespace WRT
} // namespace Brevanteclor

// The services of the multi-page table pass: the default seed of a zone,
// moving a candidate set's groups into the output, the nearest table above
// or below a line, the shape test of two neighbours, folding one output set
// into another, and the join of tables that go on from one page to the
// next under different output sets.
#include "engine/forecast/ForecastStructCalc.h"

#include "engine/Raise.h"

#include <algorithm>
#include <set>
#include <utility>

namespace Brevanteclor {
namespace WRT {

namespace MainPassDetail {

bool Valid(int i, size_t n) { return i >= 0 && static_cast<size_t>(i) < n; }

// gap (points) lies more than k font sizes (grid units) away.
bool MoreThanFontSizes(int64_t gap, int k, int32_t fontSize) {
  return gap * 10 > static_cast<int64_t>(k) * std::max<int32_t>(fontSize, 1);
}

int32_t Width(const ColumnData& s) {
  return s.Count() ? static_cast<int32_t>(static_cast<int64_t>(s.Rights.back()) - s.Lefts.front()) : 0;
}

} // namespace MainPassDetail

bool ForecastStructCalc::PickSeedGroup(int& group, int& set, int band, const std::vector<ColumnData>& sets,
                                       const std::vector<TableSegment>& groups, std::vector<int>& rowSums) const {
  rowSums.assign(sets.size(), 0);
  for (const TableSegment& g : groups)
    if (MainPassDetail::Valid(g.ColSet, sets.size()) && sets[static_cast<size_t>(g.ColSet)].Count() > 1)
      rowSums[static_cast<size_t>(g.ColSet)] += g.LineCount;
  int best = -1, bestGroup = -1;
  for (size_t i = 0; i < groups.size(); ++i) {
    const int s = groups[i].ColSet;
    if (!MainPassDetail::Valid(s, sets.size()))
      continue;
    const ColumnData& c = sets[static_cast<size_t>(s)];
    if (band <= 1 && c.Zone != band)
      continue;
    if (best < 0) {
      best = s;
      bestGroup = static_cast<int>(i);
      continue;
    }
    if (s == best)
      continue;
    const ColumnData& b = sets[static_cast<size_t>(best)];
    // A table of several columns beats a column of text; then rows count,
    // then columns; the first of equals wins.
    const bool multi = c.Count() > 1, bestMulti = b.Count() > 1;
    const int rows = rowSums[static_cast<size_t>(s)], bestRows = rowSums[static_cast<size_t>(best)];
    if ((multi && !bestMulti) ||
        (multi == bestMulti && (rows > bestRows || (rows == bestRows && c.Count() > b.Count())))) {
      best = s;
      bestGroup = static_cast<int>(i);
    }
  }
  if (best < 0)
    return false;
  group = bestGroup;
  set = best;
  return true;
}

int ForecastStructCalc::MoveGroupsToTable(std::vector<TableSegment>& tables, std::vector<TableSegment>& groups,
                                          int candidateSet, int outputSet, int from) {
  bool haveFrom = false;
  TableSegment fromRecord;
  std::vector<TableSegment> kept;
  kept.reserve(groups.size());
  for (size_t i = 0; i < groups.size(); ++i) {
    TableSegment g = groups[i];
    if (g.ColSet != candidateSet) {
      kept.push_back(g);
      continue;
    }
    g.ColSet = outputSet;
    auto at = std::find_if(tables.begin(), tables.end(), [&](const TableSegment& t) {
      return t.PageNo > g.PageNo || (t.PageNo == g.PageNo && t.Top >= g.Top);
    });
    tables.insert(at, g);
    auto byBottom = std::find_if(TablesByBottom.begin(), TablesByBottom.end(), [&](const TableSegment& t) {
      return t.PageNo > g.PageNo || (t.PageNo == g.PageNo && t.Bottom > g.Bottom);
    });
    TablesByBottom.insert(byBottom, g);
    if (static_cast<int>(i) == from) {
      haveFrom = true;
      fromRecord = g;
    }
  }
  groups.swap(kept);
  if (!haveFrom)
    return -1;
  for (size_t k = 0; k < tables.size(); ++k)
    if (tables[k] == fromRecord)
      return static_cast<int>(k);
  return -1;
}

int ForecastStructCalc::FindTableBelow(int startGroup, int y, int page, int set,
                                       const std::vector<TableSegment>& groups, const std::vector<TableSegment>& tables,
                                       const std::vector<ColumnData>& colSets) {
  int found = -1;
  for (size_t k = 0; k < tables.size(); ++k) {
    const TableSegment& t = tables[k];
    if (t.PageNo < page)
      continue;
    if (t.PageNo > page)
      break;
    if (t.Top >= y) {
      found = static_cast<int>(k);
      break;
    }
  }
  if (found < 0)
    return -1;
  const TableSegment& t = tables[static_cast<size_t>(found)];
  if (MainPassDetail::Valid(startGroup, groups.size())) {
    const TableSegment& g = groups[static_cast<size_t>(startGroup)];
    if (g.PageNo == page && g.Top >= y && g.Bottom <= t.Top)
      return -1;
  }
  if (MainPassDetail::Valid(set, colSets.size()) && MainPassDetail::Valid(t.ColSet, colSets.size())) {
    const int zone = colSets[static_cast<size_t>(set)].Zone;
    if (zone != -1 && colSets[static_cast<size_t>(t.ColSet)].Zone != zone)
      return -1;
  }
  return found;
}

int ForecastStructCalc::FindTableAbove(int startGroup, int y, int page, int set,
                                       const std::vector<TableSegment>& groups, const std::vector<TableSegment>& tables,
                                       const std::vector<ColumnData>& colSets) {
  int found = -1;
  for (size_t k = 0; k < tables.size(); ++k) {
    const TableSegment& t = tables[k];
    if (t.PageNo < page)
      continue;
    if (t.PageNo > page || t.Top >= y)
      break;
    found = static_cast<int>(k);
  }
  if (found < 0)
    return -1;
  const TableSegment& t = tables[static_cast<size_t>(found)];
  if (MainPassDetail::Valid(startGroup, groups.size())) {
    const TableSegment& g = groups[static_cast<size_t>(startGroup)];
    if (g.PageNo == page && g.Top >= t.Bottom && g.Bottom <= y)
      return -1;
  }
  if (MainPassDetail::Valid(set, colSets.size()) && MainPassDetail::Valid(t.ColSet, colSets.size()) &&
      colSets[static_cast<size_t>(t.ColSet)].Zone != colSets[static_cast<size_t>(set)].Zone)
    return -1;
  return found;
}

bool ForecastStructCalc::ShapesCompatible(const ColumnData& a, int rowsA, const ColumnData& b, int rowsB) {
  auto wideSingle = [](const ColumnData& one, int rows, const ColumnData& other) {
    return rows > 1 && one.Count() == 1 && other.Count() >= 2 &&
           static_cast<double>(MainPassDetail::Width(one)) > 0.7 * MainPassDetail::Width(other);
  };
  return !wideSingle(a, rowsA, b) && !wideSingle(b, rowsB, a);
}

void ForecastStructCalc::FoldOutputColumnSet(int kept, int removed, std::vector<ColumnData>& sets,
                                             std::vector<TableSegment>& tables, std::vector<ColumnData>& colSets) {
  if (kept == removed || !MainPassDetail::Valid(kept, colSets.size()) ||
      !MainPassDetail::Valid(removed, colSets.size()))
    return;
  auto renumber = [&](int32_t ref) -> int32_t {
    if (ref == removed)
      ref = kept;
    if (ref > removed)
      --ref;
    return ref;
  };
  colSets[static_cast<size_t>(kept)].LineCount += colSets[static_cast<size_t>(removed)].LineCount;
  colSets.erase(colSets.begin() + removed);
  for (size_t i = 0; i < colSets.size(); ++i) {
    ColumnData& c = colSets[i];
    c.TwinSet = renumber(c.TwinSet);
    // A set is never its own partner: the partner was folded into it.
    if (c.TwinSet == static_cast<int32_t>(i))
      c.TwinSet = -1;
  }
  for (TableSegment& t : tables)
    t.ColSet = renumber(t.ColSet);
  for (TableSegment& t : TablesByBottom)
    t.ColSet = renumber(t.ColSet);
  for (ColumnData& c : sets)
    c.LinkedSet = renumber(c.LinkedSet);
}

bool ForecastStructCalc::JoinsAcrossAreaEdge(int first, int last, int set, int other,
                                             const std::vector<TableSegment>& ranges) {
  if (first < 0 || last < first || static_cast<size_t>(last) >= ranges.size())
    return false;
  bool inside[2] = {false, false};
  for (int k = first; k <= last; ++k) {
    inside[0] = inside[0] || ranges[static_cast<size_t>(k)].ColSet == set;
    inside[1] = inside[1] || ranges[static_cast<size_t>(k)].ColSet == other;
  }
  for (int k : {first - 1, last + 1}) {
    if (!MainPassDetail::Valid(k, ranges.size()) ||
        ranges[static_cast<size_t>(k)].PageNo != ranges[static_cast<size_t>(first)].PageNo)
      continue;
    const int c = ranges[static_cast<size_t>(k)].ColSet;
    if ((c == set && inside[1]) || (c == other && inside[0]))
      return true;
  }
  return false;
}

void ForecastStructCalc::JoinTablesAcrossPages(std::vector<ColumnData>& sets, size_t callerSets,
                                               std::vector<TableSegment>& tables, std::vector<ColumnData>& colSets,
                                               const std::vector<TableSegment>& picked,
                                               const std::vector<ColumnData>& candidateSets,
                                               const std::vector<TableSegment>& candidateGroups) {
  const int tol = XTolerance;
  // Pairs of sets already weighed, ordered for the lookup: a long run
  // weighs many thousands of pairs.
  std::set<std::pair<int, int>> pairsSeen;
  // The candidate sets are the pass's own working list: a fold renumbers
  // their output sets there, or the passes after this one would follow
  // candidate sets into the wrong tables.
  std::vector<ColumnData>& work = sets;
  for (size_t i = 0; i < tables.size(); ++i) {
    for (size_t j = i + 1; j < tables.size() && tables[j].PageNo <= static_cast<int64_t>(tables[i].PageNo) + 1;
         ++j) {
      const TableSegment &ri = tables[i], &rj = tables[j];
      if (ri.PageNo == rj.PageNo || ri.ColSet == rj.ColSet || !MainPassDetail::Valid(ri.ColSet, colSets.size()) ||
          !MainPassDetail::Valid(rj.ColSet, colSets.size()))
        continue;
      // i's table already goes on on j's page under its own set.
      bool continues = false;
      for (size_t k = i + 1; k < tables.size() && !continues; ++k)
        continues = k != j && tables[k].PageNo == rj.PageNo && tables[k].ColSet == ri.ColSet;
      if (continues)
        continue;
      const int a = std::min(ri.ColSet, rj.ColSet), b = std::max(ri.ColSet, rj.ColSet);
      if (!pairsSeen.emplace(a, b).second)
        continue;
      const ColumnData &sa = colSets[static_cast<size_t>(a)], &sb = colSets[static_cast<size_t>(b)];
      if (sa.Zone != sb.Zone)
        continue;
      const bool partnersOk = (sa.TwinSet == -1 || sa.TwinSet != b) &&
                              (sb.TwinSet == -1 || (sb.TwinSet != a && (sa.TwinSet < 0 || sb.TwinSet == sa.TwinSet)));
      if (!partnersOk)
        continue;
      if (SearchTarget && !picked.empty() && ForecastPairSeen(0, a, b, tables, picked))
        continue;
      const int rule =
          (!ListLayout && sa.Count() == 2 && sb.Count() == 2 && ri.LineCount > 5 && rj.LineCount > 5) ? 122 : 12;
      ColumnData A = sa, B = sb;
      bool join = MatchColSets(rule, B, A, tol, false);
      if (!join && sb.Count() >= 3 && sa.Count() >= 2) {
        // The vote of the candidate sets behind b: each must find a partner
        // behind a, and single columns and two-column pairs may hold at
        // most a third of b's rows.
        int64_t total = 0, singleRows = 0, twoColumnRows = 0;
        bool refused = false;
        const size_t recB = ri.ColSet == b ? i : j;
        // A range of a right beside b's on its page lets looser matches
        // count.
        auto isA = [&](size_t n) {
          return n < tables.size() && tables[n].PageNo == tables[recB].PageNo && tables[n].ColSet == a;
        };
        const bool besideA = (recB > 0 && isA(recB - 1)) || isA(recB + 1);
        for (size_t ci = 0; ci < work.size(); ++ci) {
          const ColumnData& c = work[ci];
          if (c.LinkedSet != b)
            continue;
          total += c.LineCount;
          if (c.Count() == 1) {
            singleRows += c.LineCount;
            continue;
          }
          bool partner = false;
          for (const ColumnData& d : work) {
            if (d.LinkedSet != a || d.Count() < c.Count())
              continue;
            ColumnData dc = d, cc = c;
            if (MatchColSets(12, cc, dc, tol, false)) {
              partner = true;
              break;
            }
            dc = d;
            cc = c;
            if (besideA && MatchColSets(121, cc, dc, tol, false)) {
              partner = true;
              break;
            }
            dc = d;
            cc = c;
            if (d.Count() == 2 && MatchColSets(122, cc, dc, tol, false)) {
              twoColumnRows += c.LineCount;
              partner = true;
              break;
            }
          }
          if (!partner && ci >= callerSets) {
            // Rows split off during growth count for a when the one
            // candidate set behind b's ranges went into a.
            std::vector<int> behind;
            FindOverlappingColSets(1, b, behind, candidateSets, candidateGroups, TablesByBottom, -1);
            partner = behind.size() == 1 && MainPassDetail::Valid(behind[0], work.size()) &&
                      work[static_cast<size_t>(behind[0])].LinkedSet == a;
          }
          if (!partner) {
            refused = true;
            break;
          }
        }
        join = !refused && twoColumnRows + singleRows <= total / 3;
      }
      if (!join)
        continue;
      // The join itself: a merge of fresh copies under a's partner, or b's,
      // or a itself; when it does not make one set, the candidate sets
      // behind one side merged one by one into the other side may.
      const bool aPartner = MainPassDetail::Valid(sa.TwinSet, colSets.size());
      const bool bPartner = MainPassDetail::Valid(sb.TwinSet, colSets.size());
      A = sa;
      B = sb;
      int outcome = 1;
      if (aPartner)
        MergeColumnSets(A, B, outcome, false, !bPartner, colSets[static_cast<size_t>(sa.TwinSet)], true, rj.PageNo,
                        -1, 0, 0);
      else if (!bPartner)
        MergeColumnSets(A, B, outcome, true, true, A, true, rj.PageNo, -1, 0, 0);
      else
        MergeColumnSets(A, B, outcome, true, false, colSets[static_cast<size_t>(sb.TwinSet)], true, rj.PageNo, -1,
                        0, 0);
      bool series = false;
      if (outcome != 1) {
        if (bPartner)
          continue;
        auto mergeSeries = [&](const ColumnData& start, int from, bool firstFree, ColumnData& X) {
          X = start;
          int merges = 0;
          for (const ColumnData& c : work) {
            if (c.LinkedSet != from)
              continue;
            ColumnData C = c;
            int each = 1;
            MergeColumnSets(X, C, each, firstFree, true, X, true, rj.PageNo, -1, 0, 0);
            if (each != 1)
              return false;
            ++merges;
          }
          return merges > 0;
        };
        ColumnData X;
        if (mergeSeries(sa, b, !aPartner, X) || (!aPartner && mergeSeries(sb, a, true, X))) {
          A = X;
          series = true;
        } else {
          continue;
        }
      }
      if (SearchTarget) {
        // A table in the search area is not joined to one just outside it.
        int first = -1, last = -1;
        SegmentsInSearchTarget(first, last, tables);
        if (JoinsAcrossAreaEdge(first, last, a, b, tables))
          continue;
      }
      ColumnData merged = series || A.Count() >= B.Count() ? A : B;
      merged.LinkedSet = -1;
      merged.TwinSet = sa.TwinSet >= 0 ? sa.TwinSet : sb.TwinSet;
      merged.LineCount = sa.LineCount;
      merged.Zone = sa.Zone;
      colSets[static_cast<size_t>(a)] = merged;
      FoldOutputColumnSet(a, b, work, tables, colSets);
      std::set<std::pair<int, int>> renumbered;
      for (std::pair<int, int> p : pairsSeen) {
        if (p.first == b)
          p.first = a;
        else if (p.first > b)
          --p.first;
        if (p.second == b)
          p.second = a;
        else if (p.second > b)
          --p.second;
        renumbered.insert(p);
      }
      pairsSeen.swap(renumbered);
    }
  }
}

} // namespace WRT
} // namespace Brevanteclor

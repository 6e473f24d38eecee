// Band passes of a whole-range chunk: repeated lines that are really rows
// of a data table are dropped, column sets that one band group puts on
// different segments are merged, and a lone two-column line under a long
// table is taken into it.
#include "engine/FullForecast.h"

#include <algorithm>
#include <cstdlib>

namespace Brevanteclor {
namespace WRT {

namespace FullForecastBandPassesDetail {

// Only the band's bottom is tested, and both limits count: a bottom of 100 lies in a segment from
// 50 to 100 and also in one from 100 to 200.
bool LiesIn(const TableSegment& band, const TableSegment& segment) {
  return band.PageNo == segment.PageNo && band.Bottom >= segment.Top && band.Bottom <= segment.Bottom;
}
bool ValidSet(int s, const std::vector<ColumnData>& sets) { return s >= 0 && s < static_cast<int>(sets.size()); }
bool LeftOrUndetermined(int a) { return a == 1 || a == -1; }
bool RightOrUndetermined(int a) { return a == 3 || a == -1; }

} // namespace FullForecastBandPassesDetail

// In bands, ColSet holds an index into groups, not a column set. Groups that no band refers to are
// erased and higher indexes drop by one: with bands in groups 0 and 2 of three, group 1 goes and 2
// becomes 1. Returns the number of groups left.
int FullForecast::CompactBandGroups(std::vector<int>& groups, std::vector<TableSegment>& bands) {
  for (int g = 0; g < static_cast<int>(groups.size());) {
    const bool used = std::any_of(bands.begin(), bands.end(), [g](const TableSegment& b) { return b.ColSet == g; });
    if (used) {
      ++g;
      continue;
    }
    // g is not advanced, because the next group has just slid into this place.
    groups.erase(groups.begin() + g);
    for (TableSegment& b : bands)
      if (b.ColSet > g)
        --b.ColSet;
  }
  return static_cast<int>(groups.size());
}

// Drops a band when the segment around its bottom looks like part of a table with three or more
// columns, judged either by that segment alone or by how its columns line up with the segment just
// before it.
void FullForecast::PruneBands(std::vector<int>& groups, std::vector<TableSegment>& bands, int gridFactor,
                              const std::vector<TableSegment>& segments, const std::vector<ColumnData>& sets) {
  namespace D = FullForecastBandPassesDetail;
  const int64_t G = gridFactor;
  for (size_t i = 0; i < bands.size();) {
    const TableSegment& band = bands[i];
    bool drop = false;
    for (size_t k = 0; k < segments.size() && !drop; ++k) {
      const TableSegment& s = segments[k];
      if (!D::LiesIn(band, s) || !D::ValidSet(s.ColSet, sets))
        continue;
      const ColumnData& S = sets[static_cast<size_t>(s.ColSet)];
      const size_t n = S.Count();
      if (n < 3 || !S.IsConsistent())
        continue;
      const size_t flagged = static_cast<size_t>(std::count_if(S.Flags.begin(), S.Flags.end(), [](int f) { return f != 0; }));
      // At most one column may be unflagged: 3 flagged of 4 are enough. The first line must lie
      // above the band's bottom, so a band on the segment's opening line is not dropped by this
      // test.
      if (s.LineCount > 1 && s.FirstLineY < band.Bottom && flagged + 1 >= n) {
        drop = true;
        break;
      }
      if (k == 0 || segments[k - 1].PageNo != s.PageNo || !D::ValidSet(segments[k - 1].ColSet, sets))
        continue;
      const TableSegment& prev = segments[k - 1];
      const ColumnData& P = sets[static_cast<size_t>(prev.ColSet)];
      // The gap is scaled by the grid factor before it meets the line height: factor 10 and height
      // 100 allow gaps below 25.
      if (!P.IsConsistent() || !(2.5 * S.LineHeight > G * (static_cast<int64_t>(s.FirstLineY) - prev.Bottom)))
        continue;
      if (P.Count() != n && P.Count() + 1 != n)
        continue;
      // When the earlier segment has one column fewer, the first column here is left out and the
      // rest are paired, its column 0 with column 1 and so on.
      const size_t offset = P.Count() == n ? 0 : 1;
      bool all = true;
      for (size_t c = 0; c < P.Count() && all; ++c) {
        const size_t sc = c + offset;
        // A pair of columns agrees by its left edges or by its right edges; the second case also
        // asks for a nonzero flag in both. One pair that fails both tests clears the whole match.
        const bool left = D::LeftOrUndetermined(S.Aligns[sc]) && D::LeftOrUndetermined(P.Aligns[c]) &&
                          G * std::llabs(static_cast<int64_t>(S.Lefts[sc]) - P.Lefts[c]) < 2 * S.LineHeight;
        const bool right = D::RightOrUndetermined(S.Aligns[sc]) && D::RightOrUndetermined(P.Aligns[c]) &&
                           G * std::llabs(static_cast<int64_t>(S.Rights[sc]) - P.Rights[c]) < 2 * S.LineHeight &&
                           S.Flags[sc] != 0 && P.Flags[c] != 0;
        all = left || right;
      }
      drop = all;
    }
    if (drop)
      bands.erase(bands.begin() + static_cast<std::ptrdiff_t>(i));
    else
      ++i;
  }
  CompactBandGroups(groups, bands);
}

// Merges the first two different column sets with equally many columns that one group's bands
// touch. The merge renumbers sets and segments under the running loops, so the method returns at
// once; true means another pair may remain.
bool FullForecast::MergeBandSets(std::vector<TableSegment>& bands, std::vector<int>& groups,
                                 std::vector<ColumnData>& sets, std::vector<TableSegment>& segments) {
  namespace D = FullForecastBandPassesDetail;
  for (int g = 0; g < static_cast<int>(groups.size()); ++g) {
    int groupSet = -1;
    for (const TableSegment& band : bands) {
      if (band.ColSet != g)
        continue;
      for (const TableSegment& s : segments) {
        if (!D::LiesIn(band, s) || !D::ValidSet(s.ColSet, sets))
          continue;
        if (groupSet < 0) {
          // The first set found is the group's reference. A set with another column count is
          // passed over and does not replace it.
          groupSet = s.ColSet;
        } else if (s.ColSet != groupSet && sets[static_cast<size_t>(s.ColSet)].Count() ==
                                               sets[static_cast<size_t>(groupSet)].Count()) {
          // With sets 5 and 2, set 2 survives and 5 is erased, whichever was met first.
          const int lower = std::min(groupSet, s.ColSet);
          const int higher = std::max(groupSet, s.ColSet);
          // The lower set takes both sets' lines; every reference to a set
          // above the erased one, the sets' links among them, drops by one.
          std::vector<ColumnData> noLinks;
          ForecastStructCalc::MergeColSets(lower, higher, noLinks, segments, sets);
          // The two renumbering calls take the set indexes in opposite order.
          ForecastStructCalc::RenumberLinkedSets(higher, lower, sets);
          ForecastStructCalc::RenumberTwinSets(lower, higher, sets);
          return true;
        }
      }
    }
  }
  return false;
}

// Works upward through neighbouring pairs of the last page, Q above S. An absorbed S keeps its own
// entry in segments and just changes to Q's column set; its former set stays in sets.
void FullForecast::AbsorbSingleLineSegments(std::vector<TableSegment>& segments, std::vector<ColumnData>& sets,
                                            std::vector<TableSegment>& bands, std::vector<int>& groups) {
  namespace D = FullForecastBandPassesDetail;
  if (segments.size() < 2)
    return;
  const int64_t G = GridFactor;
  const int lastPage = segments.back().PageNo;
  for (int q = static_cast<int>(segments.size()) - 2; q >= 0 && segments[q].PageNo == lastPage; --q) {
    TableSegment& Q = segments[q];
    TableSegment& S = segments[q + 1];
    if (S.LineCount != 1 || Q.LineCount <= 1 || !D::ValidSet(S.ColSet, sets) || !D::ValidSet(Q.ColSet, sets))
      continue;
    const ColumnData& s = sets[static_cast<size_t>(S.ColSet)];
    const ColumnData& qs = sets[static_cast<size_t>(Q.ColSet)];
    const int64_t h = s.LineHeight;
    // The whole two-column line must fit within Q's first column. With h 100, columns 0-150 and
    // 250-600 and Q's second column at 700, the inner gap of 100 is below 200 and 600 lies left of
    // 700.
    if (!(G * (static_cast<int64_t>(S.Bottom) - Q.Bottom) < 2 * h) || s.Count() != 2 ||
        !(s.Lefts[1] - s.Rights[0] < 2 * h) || qs.Count() < 2 || !(std::llabs(s.Lefts[0] - qs.Lefts[0]) < h) ||
        !(s.Rights[1] < qs.Lefts[1]))
      continue;
    int total = Q.LineCount;
    if (q + 2 < static_cast<int>(segments.size())) {
      const TableSegment& N = segments[q + 2];
      // A following segment this close must itself look like a continuation of the table,
      // otherwise the line is left alone. One farther away is ignored and adds no lines.
      if (G * (static_cast<int64_t>(N.FirstLineY) - S.Bottom) <= 4 * h) {
        if (N.LineCount < 2 || !D::ValidSet(N.ColSet, sets))
          continue;
        const ColumnData& ns = sets[static_cast<size_t>(N.ColSet)];
        if (ns.Count() < 2 || !(std::llabs(ns.Lefts[0] - s.Lefts[0]) < h) || !(ns.Lefts[1] > s.Rights[1]))
          continue;
        total += N.LineCount;
      }
    }
    // Ten table lines are the least: 6 above and 4 below pass, 9 above alone do not.
    if (total <= 9)
      continue;
    S.ColSet = Q.ColSet;
    for (const TableSegment& band : bands)
      if (band.PageNo == S.PageNo && band.Bottom >= S.Top && band.Bottom <= S.Bottom) {
        // Copied, because band lives in the vector being erased from. The group loses its bands on
        // all pages, and the break below is required since the loop's iterators are no longer
        // valid.
        const int group = band.ColSet;
        if (group >= 0) {
          bands.erase(std::remove_if(bands.begin(), bands.end(),
                                     [group](const TableSegment& b) { return b.ColSet == group; }),
                      bands.end());
          CompactBandGroups(groups, bands);
        }
        break;
      }
  }
}

} // namespace WRT
} // namespace Brevanteclor

namespace Brevanteclor {
namespace WRT {

// Tells whether a band exists at yB on pageB, and sets group to that of the band at yA on pageA if
// there is one. If there is none, a negative group gets a new group and a band for A, while a
// nonnegative one is kept and nothing is added.
bool FullForecast::FindOrAddBand(int& group, int pageA, int pageB, int yA, int yB, int height,
                                 std::vector<TableSegment>& bands, std::vector<int>& groups) {
  // Taken before the loop, which may overwrite group.
  const bool negative = group < 0;
  bool foundA = false, foundB = false;
  for (const TableSegment& b : bands) {
    if (!foundA && b.PageNo == pageA && b.Bottom == yA) {
      group = b.ColSet;
      foundA = true;
    }
    if (b.PageNo == pageB && b.Bottom == yB)
      foundB = true;
  }
  if (!foundA && negative) {
    groups.push_back(1);
    group = static_cast<int>(groups.size()) - 1;
    bands.push_back(TableSegment{yA - height, yA, 1, yA, group, pageA});
    if (pageB == pageA && yB == yA)
      foundB = true;
  }
  return foundB;
}

// Accepts four ASCII digits from 1991 to 2029, both included, so "1990" and "2030" fail.
bool IsYearText(const std::u16string& text) {
  if (text.size() != 4 || (text[0] != u'1' && text[0] != u'2'))
    return false;
  int value = 0;
  for (char16_t c : text) {
    if (c < u'0' || c > u'9')
      return false;
    value = value * 10 + (c - u'0');
  }
  return value >= 1991 && value <= 2029;
}

} // namespace WRT
} // namespace Brevanteclor

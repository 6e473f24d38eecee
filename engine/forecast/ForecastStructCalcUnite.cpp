// One table split into segments (by a caption, a page break, a totals row)
// may still carry two column sets for one structure: a segment that its
// neighbours do not confirm takes the set of an earlier segment it folds
// into.
#include "engine/forecast/ForecastStructCalc.h"

#include "engine/tokens/Tokenizer.h"

#include <algorithm>
#include <cstdlib>

namespace Brevanteclor {
namespace WRT {

namespace UniteDetail {

// Merges the column sets of table segments that turn out to describe the same columns. The two
// walkers at the end pick segments outside the bands and pass each index to UniteSegmentColSet,
// which stops if a close neighbour already shares several columns. Otherwise it walks back over
// candidates, folds its own set into a copy of theirs and, if the result passes the tests, stores
// that copy in sets. Segments refer to sets by index, so each merge renumbers those references
// together with the erase.
bool Valid(int i, size_t n) { return i >= 0 && static_cast<size_t>(i) < n; }

// (v.FirstLineY - u.Bottom) in grid units.
int64_t Distance(const TableSegment& u, const TableSegment& v, int grid) {
  return (static_cast<int64_t>(v.FirstLineY) - u.Bottom) * grid;
}

} // namespace UniteDetail

bool ForecastStructCalc::IsTextLikeSet(const ColumnData& set) {
  if (set.Count() != 2 || set.Rights.size() != 2 || set.Flags.size() != 2)
    return false;
  const int64_t W = set.TextWidth;
  if (W == 0)
    return false;
  const int64_t w0 = static_cast<int64_t>(set.Rights[0]) - set.Lefts[0];
  const int64_t w1 = static_cast<int64_t>(set.Rights[1]) - set.Lefts[1];
  const int64_t G = w0 + w1;
  const int64_t H = static_cast<int64_t>(0.2 * static_cast<double>(W));
  const int64_t I = H / 2;
  if (set.Flags[0] == 0 && set.Flags[1] == 0) {
    if (W >= G && W - G < H && std::llabs(G / 2 - w0) <= I && std::llabs(W / 2 - w0) <= I &&
        std::llabs(G / 2 - w1) <= I && std::llabs(W / 2 - w1) <= I)
      return true;
    if (std::llabs(W / 2 - w0) < I || std::llabs(W / 2 - w1) < I)
      return true;
  }
  return 0.1 * static_cast<double>(W) > static_cast<double>(w0) && static_cast<double>(w1) > 0.7 * static_cast<double>(W);
}

void ForecastStructCalc::UniteSegmentColSet(int header, int footer, int gap, int a, std::vector<ColumnData>& sets,
                                            std::vector<TableSegment>& segs) const {
  namespace D = UniteDetail;
  const int n = static_cast<int>(segs.size());
  if (!D::Valid(a, segs.size()))
    return;
  int own = segs[static_cast<size_t>(a)].ColSet;
  if (!D::Valid(own, sets.size()))
    return;
  const int grid = GridUnitsPerPoint;
  // O and s are copies because a merge below overwrites and erases entries of sets; both are
  // reloaded after each merge.
  ColumnData O = sets[static_cast<size_t>(own)];
  TableSegment s = segs[static_cast<size_t>(a)];
  const double LH = sets[static_cast<size_t>(own)].LineHeight;
  // 1.
  const bool T = IsTextLikeSet(O);
  auto seg = [&](int i) -> const TableSegment& { return segs[static_cast<size_t>(i)]; };
  // A one-column line next to s whose column starts at s's first column.
  auto alignedTextLine = [&](int i) {
    const int c = seg(i).ColSet;
    if (!D::Valid(c, sets.size()) || sets[static_cast<size_t>(c)].Count() != 1 || O.Count() == 0)
      return false;
    const ColumnData& q = sets[static_cast<size_t>(c)];
    return std::llabs(static_cast<int64_t>(q.Lefts[0]) - O.Lefts[0]) < O.LineHeight && q.Flags[0] == 0 &&
           O.Flags[0] == 0;
  };
  auto count = [&](int target, int i, bool several, bool lone) {
    return CountSegmentSharedColumns(target, i, header, footer, gap, sets, segs, several, lone);
  };
  // 2. Upper neighbours.
  int c1 = 0;
  if (a > 0 && D::Distance(seg(a - 1), s, grid) < 2.5 * LH) {
    c1 = count(own, a - 1, true, true);
    // With one shared column and only an aligned single-column line in between, the comparison
    // reaches past that line to the segment above it.
    if (c1 == 1 && a > 1 && alignedTextLine(a - 1))
      c1 = count(own, a - 2, true, false);
    if (c1 > 1)
      return;
    if (a >= 2 && seg(a - 2).PageNo == s.PageNo && D::Distance(seg(a - 2), s, grid) < 2.0 * LH) {
      c1 = count(own, a - 2, false, false);
      if (c1 > 1)
        return;
    }
  }
  // 3. Lower neighbours.
  int c2 = 0;
  if (a + 1 < n && D::Distance(s, seg(a + 1), grid) < 2.5 * LH) {
    c2 = count(own, a + 1, true, true);
    if (c2 == 1 && a + 2 < n && alignedTextLine(a + 1))
      c2 = count(own, a + 2, true, false);
    if (c2 > 1)
      return;
    if (a + 2 < n && seg(a + 2).PageNo == s.PageNo && D::Distance(s, seg(a + 2), grid) < 2.0 * LH) {
      c2 = count(own, a + 2, false, false);
      if (c2 > 1)
        return;
    }
  }
  // 4. Candidates from the segment after s back to two pages before it.
  const bool lineS = EndsAtTotalsRow(a, segs, true);
  // d stays equal to a - k: it is -1 for the segment after s and grows as k falls. The last
  // segment has no successor and starts at a - 1.
  int k = a + 1 < n ? a + 1 : a - 1;
  int d = a - k;
  // The fold's working copies, refilled per candidate (their storage kept).
  ColumnData C, src;
  std::vector<bool> tried;
  for (; k >= 0 && static_cast<int64_t>(seg(k).PageNo) + 2 >= s.PageNo; --k, ++d) {
    if (k == a)
      continue;
    // 4.1-4.4
    if (T && k < a - 1)
      continue;
    const int o = seg(k).ColSet;
    if (o == own || !D::Valid(o, sets.size()))
      continue;
    // A text-like set, whether the candidate's or the segment's own, pairs only with the direct
    // neighbours a + 1 and a - 1.
    if (IsTextLikeSet(sets[static_cast<size_t>(o)]) && k < a - 1)
      continue;
    if (EndsAtTotalsRow(k, segs, true) || lineS)
      continue;
    C = sets[static_cast<size_t>(o)];
    // 4.5 The fold.
    tried.assign(sets.size(), false);
    int shared = 0, rightMerges = 0;
    TableSegment source = s;
    source.ColSet = own;
    src = O;
    const int minimum = seg(k).PageNo != s.PageNo ? 5 : 4;
    const bool folded = FoldColSetIntoSet(true, o, shared, rightMerges, n, header, footer, gap, 0, tried, sets, segs,
                                          source, src, C, false, false, false, minimum);
    // 4.6
    const size_t ownCols = sets[static_cast<size_t>(own)].Count(), oCols = sets[static_cast<size_t>(o)].Count();
    // c1 and c2 are at most 1 here, so once a neighbour shares one column the fold must share two.
    // More than two segments away it must also cover over half of the candidate's columns: of 6,
    // sharing 3 fails and 4 passes.
    if (!folded || (shared == 1 && std::max(ownCols, oCols) > 2) || shared <= std::max(c1, c2) ||
        (std::abs(d) > 2 && !(shared > 0.5 * static_cast<double>(oCols))))
      continue;
    // 4.7 The candidate's own neighbours confirm its set.
    const double LHo = sets[static_cast<size_t>(o)].LineHeight;
    bool skip = false;
    // A candidate that agrees with a segment above it in two columns keeps its set. The k != 1
    // test keeps seg(k - 2) from reaching index -1.
    if (k >= 1 && k < a - 1 && D::Distance(seg(k - 1), seg(k), grid) < 2.0 * LHo) {
      if (count(o, k - 1, false, false) > 1)
        skip = true;
      else if (std::abs(d) >= 3 && k != 1 && seg(k - 2).PageNo == seg(k).PageNo &&
               D::Distance(seg(k - 2), seg(k), grid) < 2.0 * LHo && count(o, k - 2, false, false) > 1)
        skip = true;
    }
    // k < a - 2 keeps both segments looked at here above s. For the one two below, a single shared
    // column is enough to refuse, while the other checks need two.
    if (!skip && k < a - 2 && k + 1 < n && D::Distance(seg(k), seg(k + 1), grid) < 2.0 * LHo) {
      if (count(o, k + 1, false, false) > 1)
        skip = true;
      else if (std::abs(d) > 2 && k + 2 < n && seg(k + 2).PageNo == seg(k).PageNo &&
               D::Distance(seg(k), seg(k + 2), grid) < 2.0 * LHo && count(o, k + 2, false, false) > 0)
        skip = true;
    }
    if (skip)
      continue;
    // 4.8 Two-column sets on different pages need more evidence.
    if (seg(k).PageNo != s.PageNo && ownCols == 2 && C.Count() == 2) {
      if (shared < 2)
        continue;
      // Two single lines are weak evidence, so the segments following them must agree as well: the
      // larger set needs more than 3 columns and 80% of them shared, so with 6 columns 5 must
      // match.
      if (s.LineCount == 1 && seg(k).LineCount == 1) {
        if (!(a + 1 < n && k + 1 < n && seg(a + 1).PageNo == s.PageNo && seg(k + 1).PageNo == seg(k).PageNo))
          continue;
        const int p = seg(a + 1).ColSet, q = seg(k + 1).ColSet;
        if (!D::Valid(p, sets.size()) || !D::Valid(q, sets.size()))
          continue;
        const size_t mx = std::max(sets[static_cast<size_t>(p)].Count(), sets[static_cast<size_t>(q)].Count());
        if (!(mx > 3 && static_cast<double>(count(p, k + 1, false, false)) >= 0.8 * static_cast<double>(mx)))
          continue;
      }
    }
    // 4.9 The merge; a narrow number column the fold added right after a
    // column of either set is no column of the table.
    if (std::min(ownCols, oCols) < C.Count()) {
      bool refused = false;
      for (size_t i = 0; i < C.Count() && !refused; ++i) {
        if (!(static_cast<int64_t>(C.Rights[i]) - C.Lefts[i] < C.LineHeight && C.Flags[i] > 0))
          continue;
        for (int which : {o, own}) {
          const ColumnData& X = sets[static_cast<size_t>(which)];
          // The narrow column must lie in the gap after column j of X. With a line height of 200,
          // one from 1100 to 1250 after a column ending at 1000 stops the merge if the next column
          // starts at 1500.
          for (size_t j = 0; j < X.Count() && !refused; ++j)
            if (X.Rights[j] < C.Lefts[i] && static_cast<int64_t>(C.Lefts[i]) - X.Rights[j] < C.LineHeight &&
                (j + 1 == X.Count() || C.Rights[i] < X.Lefts[j + 1]))
              refused = true;
        }
      }
      if (refused)
        continue;
    }
    // The lower index survives, so erasing the higher one cannot move it. With o = 2 and own = 5,
    // references to 5 become 2, those to 6 become 5, and entry 5 is erased.
    const int keep = std::min(o, own), drop = std::max(o, own);
    sets[static_cast<size_t>(keep)] = C;
    segs[static_cast<size_t>(k)].ColSet = keep;
    segs[static_cast<size_t>(a)].ColSet = keep;
    // Only the segments' references move; the sets' links and twins are
    // left as they stand.
    for (TableSegment& g : segs) {
      if (g.ColSet == drop)
        g.ColSet = keep;
      else if (g.ColSet > drop)
        --g.ColSet;
    }
    sets.erase(sets.begin() + drop);
    // The walk goes on with the merged set as the segment's own, so it can still fold into sets of
    // earlier segments; candidates that now have the same index are skipped.
    own = keep;
    O = sets[static_cast<size_t>(own)];
    s = segs[static_cast<size_t>(a)];
  }
}

void ForecastStructCalc::UniteColSetsFromPage(int header, int footer, int gap, std::vector<ColumnData>& sets,
                                              std::vector<TableSegment>& segs) const {
  const int page = PageNumber();
  for (size_t i = 1; i < segs.size(); ++i)
    if (segs[i].PageNo >= page && FindBandAtLine(segs[i].PageNo, segs[i].Bottom) == -1)
      UniteSegmentColSet(header, footer, gap, static_cast<int>(i), sets, segs);
}

void ForecastStructCalc::UniteColSetsByPage(const std::vector<int>& headerLimits, const std::vector<int>& footerLimits,
                                            int gap, std::vector<ColumnData>& sets,
                                            std::vector<TableSegment>& segs) const {
  size_t ordinal = 0;
  for (size_t i = 0; i < segs.size(); ++i) {
    // ordinal counts page changes among the segments, not page numbers: segments on pages 3, 3 and
    // 5 use limits 0, 0 and 1.
    if (i > 0 && segs[i].PageNo != segs[i - 1].PageNo)
      ++ordinal;
    if (ordinal >= headerLimits.size() || ordinal >= footerLimits.size())
      return;
    if (FindBandAtLine(segs[i].PageNo, segs[i].Bottom) == -1)
      UniteSegmentColSet(headerLimits[ordinal], footerLimits[ordinal], gap, static_cast<int>(i), sets, segs);
  }
}

} // namespace WRT
} // namespace Brevanteclor

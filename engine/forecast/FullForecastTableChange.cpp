// Whether the next page of a sequential run starts a different table: the
// set that holds most table lines of the page against the one of the run's
// pages, compared column by column.
#include "engine/FullForecast.h"

#include "engine/Geometry.h"
#include "engine/tokens/Tokenizer.h"

#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace WRT {

namespace FullForecastTableChangeDetail {

// Tally of table lines for one side of the comparison. sets and lines run in parallel, one line
// count per set, and total is filled along with them. The ranking fields are valid only after
// RankSetsByCount, and best stays -1 when no set was ranked.
struct Side {
  std::vector<int> sets;
  std::vector<int> lines;
  int total = 0;
  int best = -1, bestCount = 0, second = -1, secondCount = 0, wide = 0;
};

// Lines of the best set, of a second set the best set's layout widens to
// take in, and of the sets nested in it (the layout is left widened).
int LayoutLines(const ForecastStructCalc& calc, const Side& side, double secondShare, std::vector<int32_t>& lefts,
                std::vector<int32_t>& rights) {
  // Needs a ranked side: best is used as an index unchecked, so callers first rule out -1.
  const ColumnData& B = calc.ColSets[static_cast<size_t>(side.best)];
  lefts = B.Lefts;
  rights = B.Rights;
  int e = side.bestCount;
  int merged = -1;
  // MergeLayoutWithSet comes last in the condition because it changes lefts and rights. It must
  // not run for a second set that is too small or has another column count.
  if (side.second >= 0 && side.secondCount > secondShare * side.total &&
      calc.ColSets[static_cast<size_t>(side.second)].Count() == B.Count() &&
      calc.MergeLayoutWithSet(lefts, rights, side.second)) {
    e += side.secondCount;
    merged = side.second;
  }
  int nested = 0;
  calc.SumCountsOfNestedSets(side.sets, side.lines, nested, side.best, merged, lefts, rights);
  return e + nested;
}

// Both limits are strict. With 100 lines, 75 in the best set and 16 wide pass (91 and 75), while
// 65 and 30 fail on the second limit although they add up to 95.
bool Dominates(const Side& s) {
  return s.bestCount + s.wide > 0.9 * s.total && s.bestCount > 0.7 * s.total;
}

} // namespace FullForecastTableChangeDetail

// True means the page starts a different table. Both sides must first be well represented by one
// layout; where that can't be shown the answer is false, so the run goes on. Only then are the two
// best sets compared by column.
bool FullForecast::DiffersFromRun(const std::shared_ptr<Tokenizer>& runTokenizer, int firstPage, int page,
                                  const ForecastStructCalc& calc) const {
  namespace D = FullForecastTableChangeDetail;
  D::Side run, pg;
  // Asked at every page of a run over the document's whole list: where the
  // list is in page order (as the assembled tables are) only the pages
  // firstPage..page are walked, in the same order.
  const std::vector<TableSegment>& all = calc.Segments;
  const auto byPage = [](const TableSegment& a, const TableSegment& b) { return a.PageNo < b.PageNo; };
  size_t from = 0, to = all.size();
  // The binary searches are valid only on a list sorted by page. Otherwise the whole list is
  // walked, and the page tests in the loop give the same tallies.
  if (std::is_sorted(all.begin(), all.end(), byPage)) {
    TableSegment key;
    key.PageNo = std::min(firstPage, page);
    from = static_cast<size_t>(std::lower_bound(all.begin(), all.end(), key, byPage) - all.begin());
    key.PageNo = std::max(page, firstPage);
    to = static_cast<size_t>(std::upper_bound(all.begin(), all.end(), key, byPage) - all.begin());
  }
  for (size_t i = from; i < to; ++i) {
    const TableSegment& s = calc.Segments[i];
    if (s.ColSet < 0 || static_cast<size_t>(s.ColSet) >= calc.ColSets.size())
      continue;
    // The page itself never counts towards the run: with firstPage 3 and page 6, pages 3 to 5 are
    // the run and 6 is the other side.
    if (s.PageNo >= firstPage && s.PageNo <= page - 1)
      calc.AddSegmentLines(run.sets, run.lines, static_cast<int>(i), run.total);
    else if (s.PageNo == page)
      calc.AddSegmentLines(pg.sets, pg.lines, static_cast<int>(i), pg.total);
  }
  for (D::Side* s : {&run, &pg})
    calc.RankSetsByCount(s->sets, s->lines, s->best, s->bestCount, s->second, s->secondCount, s->wide);
  if (run.best < 0 || pg.best < 0)
    return false;

  bool pageOk = D::Dominates(pg);
  if (!pageOk) {
    std::vector<int32_t> L, R;
    const int e = D::LayoutLines(calc, pg, 0.1, L, R);
    pageOk = e + pg.wide > 0.9 * pg.total && e > 0.7 * pg.total;
  }
  if (!D::Dominates(run)) {
    if (!pageOk)
      return false;
    // Longer runs may hold a few more stray lines: a run of 40 lines needs more than 36 covered,
    // one of 100 more than 85.
    const double ratio = run.total <= 50 ? 0.9 : 0.85;
    std::vector<int32_t> L, R;
    const int g = D::LayoutLines(calc, run, 0.1, L, R);
    bool runOk = g + run.wide > ratio * run.total && g > 0.7 * run.total;
    // Last attempt for a run whose layout covers over half its lines: the lines are counted again
    // from the token chain against L and R, which must still hold the layout widened by
    // LayoutLines.
    if (!runOk && g > 0.5 * run.total && runTokenizer) {
      const double h = runTokenizer->pageSize[1];
      // Clamped before the cast, since an out-of-range double can't be converted to int; a NaN or
      // negative height becomes 0.
      const int bottom = h > 1.0e9 ? 1000000000 : (h > 0 ? static_cast<int>(h) : 0);
      int count = 0;
      calc.CountFittingLines(runTokenizer->sequentialTokens, 0, bottom, count, L, R);
      runOk = count + run.wide > ratio * run.total && count > 0.7 * run.total;
    }
    if (!runOk)
      return false;
  }
  if (!pageOk)
    return false;

  // The two dominant sets column by column.
  const ColumnData& A = calc.ColSets[static_cast<size_t>(run.best)];
  const ColumnData& B = calc.ColSets[static_cast<size_t>(pg.best)];
  const int na = static_cast<int>(A.Count()), nb = static_cast<int>(B.Count());
  const int G = GridFactor;
  auto align = [](const ColumnData& S, int i) {
    return static_cast<size_t>(i) < S.Aligns.size() ? S.Aligns[static_cast<size_t>(i)] : -1;
  };
  auto flag = [](const ColumnData& S, int i) {
    return static_cast<size_t>(i) < S.Flags.size() && S.Flags[static_cast<size_t>(i)] != 0;
  };
  // sum collects the overlap of columns paired one to one, missed the run columns that meet
  // nothing. previous keeps the last partner so that it isn't counted twice.
  double sum = 0;
  int missed = 0;
  int previous = -1;
  for (int ia = 0; ia < na; ++ia) {
    const int a1 = A.Lefts[static_cast<size_t>(ia)], a2 = A.Rights[static_cast<size_t>(ia)];
    const double wa = static_cast<double>(a2) - a1;
    double current = 0, columnOverlap = 0;
    int candidate = -1, assigned = -1;
    for (int ib = 0; ib < nb; ++ib) {
      const int b1 = B.Lefts[static_cast<size_t>(ib)], b2 = B.Rights[static_cast<size_t>(ib)];
      double r = GetOverlapRatio(a1, a2, b1, b2);
      if (r > 0.001) {
        // The page column is already taken, or this run column spans two page columns. Leaving
        // here keeps columnOverlap at 0, so the pair neither scores nor counts as missed.
        if (ib == previous || current > 0.001) {
          assigned = ib;
          break;
        }
        // Left edges too far apart cancel the score despite the overlap: for a column 100 to 200
        // wide-set at width 100, a partner starting at 125 is off by more than 20.
        if (align(A, ia) == 1 && align(B, ib) == 1 && std::abs(static_cast<double>(a1) - b1) > 0.2 * wa) {
          assigned = ib;
          break;
        }
        if (na > 1 && nb > 1) {
          bool raised = false;
          if (r < 0.99) {
            // The gap around both columns: from past the nearer of the
            // previous columns to before the farther of the next ones.
            const bool hasPrev = ia > 0 || ib > 0;
            const double lo =
                hasPrev ? std::max(ia > 0 ? static_cast<double>(A.Rights[static_cast<size_t>(ia) - 1]) : -1e18,
                                   ib > 0 ? static_cast<double>(B.Rights[static_cast<size_t>(ib) - 1]) : -1e18) +
                              G
                        : -1e18;
            const bool hasNext = ia + 1 < na || ib + 1 < nb;
            const double hi =
                hasNext ? std::max(ia + 1 < na ? static_cast<double>(A.Lefts[static_cast<size_t>(ia) + 1]) : -1e18,
                                   ib + 1 < nb ? static_cast<double>(B.Lefts[static_cast<size_t>(ib) + 1]) : -1e18) -
                              G
                        : 1e18;
            // Edges that agree within a tenth of the width lift the ratio halfway to 1, for
            // example 0.8 to 0.9, provided both columns fit in the common gap.
            if (lo <= std::min(a1, b1) && std::max(a2, b2) <= hi) {
              if (align(A, ia) == 1 && align(B, ib) != 3 && std::abs(static_cast<double>(a1) - b1) < 0.1 * wa) {
                r += (1 - r) * 0.5;
                raised = true;
              } else if (align(A, ia) == 3 && align(B, ib) != 1 &&
                         std::abs(static_cast<double>(a2) - b2) < 0.1 * wa) {
                r = flag(A, ia) && flag(B, ib) ? 1.0 : r + (1 - r) * 0.5;
                raised = true;
              }
            }
          }
          if (!raised && r < 0.7)
            RaiseIsolatedOverlap(r, calc, ia, ib, na, nb, run.best, pg.best, a1, a2, b1, b2);
        }
        current = r;
        candidate = ib;
        // An overlap is normally committed on the next page column, once that one proves not to
        // overlap too. The last column has no successor, so it commits at once.
        if (ib == nb - 1)
          columnOverlap = current;
      } else {
        columnOverlap = current;
        current = r;
        if (a2 < b1) {
          assigned = candidate;
          break;
        }
      }
      if (ib == nb - 1)
        assigned = candidate;
    }
    // A column without a partner is missed wherever it stands; one sharing
    // the previous column's partner adds nothing.
    if (assigned < 0) {
      if (columnOverlap < 0.001)
        ++missed;
    } else if (assigned != previous) {
      if (columnOverlap > 0.001) {
        // A partner that also reaches the next run column is no one-to-one match and adds nothing.
        const bool nextShares =
            ia + 1 < na && GetOverlapRatio(A.Lefts[static_cast<size_t>(ia) + 1], A.Rights[static_cast<size_t>(ia) + 1],
                                           B.Lefts[static_cast<size_t>(assigned)],
                                           B.Rights[static_cast<size_t>(assigned)]) > 0.001;
        if (!nextShares)
          sum += columnOverlap;
      }
    }
    previous = assigned;
  }
  // A missed column still earns 0.75, so one lost column doesn't make a new table. With four
  // columns each, three overlaps of 0.9 and one miss give 3.45 against 3.0: same table. Overlaps
  // of 0.5 give 2.25: different.
  const double s = sum + 0.75 * missed;
  const double t = 0.75 * std::max(na, nb);
  if (nb <= na)
    return s <= t;
  // On a page with more columns, the score must pass without the credit for missed run columns.
  if (s > t)
    return sum <= t;
  // Page columns the run lacks get the credit instead. Two run columns with sum 1.9 against three
  // on the page give 2.65 over 2.25, so an added column alone keeps the table.
  int missedB = 0;
  for (int ib = 0; ib < nb; ++ib) {
    bool met = false;
    for (int ia = 0; ia < na && !met; ++ia)
      met = GetOverlapRatio(A.Lefts[static_cast<size_t>(ia)], A.Rights[static_cast<size_t>(ia)],
                            B.Lefts[static_cast<size_t>(ib)], B.Rights[static_cast<size_t>(ib)]) > 0.001;
    missedB += met ? 0 : 1;
  }
  return sum + 0.75 * missedB <= t;
}

// Lifts a weak overlap when both columns stand far from their neighbours. The smaller of the two
// gaps decides, and it must exceed twice the wider column: for width 50, gaps of 200 and 180 pass
// with 180 over 100.
void FullForecast::RaiseIsolatedOverlap(double& ratio, const ForecastStructCalc& calc, int ia, int ib, int na, int nb,
                                        int setA, int setB, int leftA, int rightA, int leftB, int rightB) {
  if (setA < 0 || setB < 0 || static_cast<size_t>(setA) >= calc.ColSets.size() ||
      static_cast<size_t>(setB) >= calc.ColSets.size())
    return;
  const int64_t w = std::max(static_cast<int64_t>(rightA) - leftA, static_cast<int64_t>(rightB) - leftB);
  // The distance to the neighbouring column on the column's free side; -1
  // without a neighbour there.
  auto freeGap = [](const ColumnData& S, int i, int n, int left, int right) -> int64_t {
    const int64_t toRight = i + 1 < n && static_cast<size_t>(i) + 1 < S.Count()
                                ? static_cast<int64_t>(S.Lefts[static_cast<size_t>(i) + 1]) - right
                                : -1;
    const int64_t toLeft =
        i > 0 && static_cast<size_t>(i) <= S.Count() ? left - static_cast<int64_t>(S.Rights[static_cast<size_t>(i) - 1]) : -1;
    // An outer column is judged by its inner side only, a middle one by its tighter side. A single
    // column yields -1, which never passes the test below.
    if (i == 0)
      return toRight;
    if (i == n - 1)
      return toLeft;
    return std::min(toLeft, toRight);
  };
  const int64_t gA = freeGap(calc.ColSets[static_cast<size_t>(setA)], ia, na, leftA, rightA);
  const int64_t gB = freeGap(calc.ColSets[static_cast<size_t>(setB)], ib, nb, leftB, rightB);
  const int64_t g = std::min(gA, gB);
  // The differences are taken in 64 bits, and the bounds keep both casts to int in range; w above
  // 0 keeps the second argument of ScaleByRatio from being zero.
  if (g > 2 * w && w > 0 && 3 * w < INT32_MAX && g - 2 * w < INT32_MAX)
    ratio += (1 - ratio) * 0.5 * ScaleByRatio(static_cast<int>(g - 2 * w), static_cast<int>(3 * w), 1);
}

} // namespace WRT
} // namespace Brevanteclor

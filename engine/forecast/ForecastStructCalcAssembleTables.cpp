// The page-run assembly of tables: one main set at a time grows over its
// page and takes in the continuations found on other pages.
#include "engine/forecast/ForecastStructCalc.h"

#include "common/ProgressReporter.h"
#include "engine/Raise.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

namespace Brevanteclor {
namespace WRT {

namespace AssembleTablesDetail {

// Builds the output tables from working copies of the segments and sets, one main set per pass. A
// pass copies its set to the output list, moves its segments there, grows it down and up over the
// page, and then links segments beyond that run until no link succeeds. The index o of the open
// output set is shared by these steps and must be taken anew after each merge, since removing an
// output set shifts the indexes above it. LinkedSet in the working sets records which output set
// took them in. When the working segments are used up, the final joins run over the output list.
template <class V> bool Has(const V& v, int i) { return i >= 0 && static_cast<size_t>(i) < v.size(); }

// Set drop goes into set keep of the output list; the working sets'
// links follow, those above drop too, as the link attempts compare them
// with the open output set. The index keep has after the removal.
int MergeOutput(int keep, int drop, std::vector<TableSegment>& outSegs, std::vector<ColumnData>& outSets,
                std::vector<ColumnData>& WS) {
  // With equal or invalid indexes nothing is merged and keep comes back unchanged, so callers can
  // assign the result without a test.
  if (keep == drop || !Has(outSets, keep) || !Has(outSets, drop))
    return keep;
  ForecastStructCalc::MergeColSets(keep, drop, WS, outSegs, outSets);
  // Links hold plain indexes into the output list, so with drop = 2 a link to 5 must become 4 or
  // it would point at the wrong set.
  for (ColumnData& c : WS)
    if (c.LinkedSet > drop)
      --c.LinkedSet;
  // With keep = 5 and drop = 2 the kept set ends at 4; with keep = 2 and drop = 5 it stays at 2.
  return keep > drop ? keep - 1 : keep;
}

// o merged with x at the lower index, with Y as o's new contents; the
// index the merged set ends at.
int MergeKeepingLower(int o, int x, const ColumnData& Y, std::vector<TableSegment>& outSegs,
                      std::vector<ColumnData>& outSets, std::vector<ColumnData>& WS) {
  if (o == x || !Has(outSets, o) || !Has(outSets, x))
    return o;
  if (x < o) {
    // Y replaces the whole entry, so the line count of the slot is saved and put back; otherwise
    // it would be overwritten by the one Y carries.
    const int32_t lines = outSets[static_cast<size_t>(x)].LineCount;
    outSets[static_cast<size_t>(x)] = Y;
    outSets[static_cast<size_t>(x)].LineCount = lines;
    outSets[static_cast<size_t>(x)].LinkedSet = -1;
    return MergeOutput(x, o, outSegs, outSets, WS);
  }
  const int32_t lines = outSets[static_cast<size_t>(o)].LineCount;
  outSets[static_cast<size_t>(o)] = Y;
  outSets[static_cast<size_t>(o)].LineCount = lines;
  return MergeOutput(o, x, outSegs, outSets, WS);
}

} // namespace AssembleTablesDetail

void ForecastStructCalc::AssembleTables(const std::vector<ColumnData>& inSets, const std::vector<TableSegment>& inSegs,
                                        std::vector<ColumnData>& outSets, std::vector<TableSegment>& outSegs,
                                        KOB::ProgressReporter* reporter, int progressRange, bool samePageLinks) {
  namespace D = AssembleTablesDetail;
  using D::Has;
  // The inputs stay untouched; W loses segments as they are assembled and WS receives the links.
  std::vector<TableSegment> W = inSegs;
  std::vector<ColumnData> WS = inSets;
  const size_t N = W.size();
  const int XT = XTolerance;
  // Line heights are in grid units, segment positions in a unit G times coarser. Heights are
  // therefore divided by G, or distances multiplied by it, before the two are compared.
  const int64_t G = GridUnitsPerPoint;
  const bool bandTest = !BandGroups.empty();
  auto inBand = [&](int page, int y) { return bandTest && FindBandAtLine(page, y) >= 0; };
  // The range test is included, so an index before the start or past the end simply counts as not
  // on the page.
  auto onPage = [](const std::vector<TableSegment>& L, int i, int page) {
    return Has(L, i) && L[static_cast<size_t>(i)].PageNo == page;
  };
  // An invalid set gives height 0, which makes the distance limits derived from it zero.
  auto lh = [&](int set) { return Has(outSets, set) ? outSets[static_cast<size_t>(set)].LineHeight : 0; };
  // Each pass takes one set out of W for good; the cap only guards
  // against a set that never leaves.
  size_t steps = 0;
  // With 10 segments and 4 sets the cap is 4 * 14 + 16 = 72 passes; going beyond it throws instead
  // of looping forever.
  const size_t stepCap = 4 * (N + WS.size()) + 16;

  while (!W.empty()) {
    if (++steps > stepCap)
      WRT_THROW(inconsistency, "AssembleTables");
    // 3. Progress.
    if (progressRange > 0 && reporter && N > 0) {
      // The part still to do is 35 percent of the range, scaled by the segments left. With a range
      // of 100 and 10 segments, the first pass reports 100 - 5 - 35 = 60 and a pass with one
      // segment left reports 100 - 5 - 3 = 92.
      const uint64_t part = (static_cast<uint64_t>(W.size()) * 7u * static_cast<uint64_t>(progressRange)) /
                            (20u * static_cast<uint64_t>(N));
      reporter->SetProgress(static_cast<int64_t>(progressRange) - progressRange / 20 - static_cast<int64_t>(part));
    }
    // 4. Main set.
    std::vector<int> counters(WS.size(), 0);
    int k = 0, bestMulti = -1, mostColumns = -1, columnCount = 0, m = -1;
    ChooseMainSet(k, bestMulti, mostColumns, columnCount, m, false, WS, W, counters, 2);
    // An unusable choice falls back to the first segment, and below to that segment's own set, so
    // each pass has something to remove.
    if (!Has(W, k))
      k = 0;
    if (!Has(WS, m))
      m = W[static_cast<size_t>(k)].ColSet;
    if (!Has(WS, m)) {
      // A segment without a valid set can never be assembled.
      W.erase(W.begin() + k);
      continue;
    }
    // The three values come back from ChooseMainSet. A single-column main set gets the extra
    // sandwich and direction tests below; other sets may grow both ways.
    const bool singleColumn = mostColumns < 0 && bestMulti < 0 && columnCount == 1;
    outSets.push_back(WS[static_cast<size_t>(m)]);
    // The output copy starts unlinked, while the working set points at it. That link is how
    // attempt recognises sets already belonging to o.
    outSets.back().LinkedSet = -1;
    int o = static_cast<int>(outSets.size()) - 1;
    WS[static_cast<size_t>(m)].LinkedSet = o;
    // Taken by value because MoveSetSegments changes W. T, B, F and P go on describing the main
    // segment for the rest of the pass.
    const TableSegment main = W[static_cast<size_t>(k)];
    const int T = main.Top, B = main.Bottom, F = main.FirstLineY, P = main.PageNo;
    const int32_t mainHeight = WS[static_cast<size_t>(m)].LineHeight;
    // p is the largest line distance still taken as regular. Four lines from 100 to 148 give 48 /
    // 3 + 1 = 17; a single line has no distance to measure, so one and a half line heights plus
    // one stand in.
    int p = main.LineCount >= 2 ? (B - F) / (main.LineCount - 1) + 1
                                : static_cast<int>(1.5 * mainHeight / static_cast<double>(G) + 1.0);
    int prevB = -1, nextT = -1;
    // The neighbours must be read before the segments move, since k no longer denotes the same
    // place in W afterwards. A value of -1 means no neighbour on this page.
    if (singleColumn) {
      if (k > 0 && W[static_cast<size_t>(k) - 1].PageNo == P)
        prevB = W[static_cast<size_t>(k) - 1].Bottom;
      if (onPage(W, k + 1, P))
        nextT = W[static_cast<size_t>(k) + 1].FirstLineY - static_cast<int>(mainHeight / G);
    }
    const int pos = MoveSetSegments(outSegs, W, m, o, k, false, false);

    // The link attempt of a scan step; true when the scan goes on.
    auto attempt = [&](int s, int mode, bool ambiguous, int s2, int f, int L) {
      // Nothing is left to link when the segment belongs to the open set already, so the scan may
      // pass over it. A set linked to another output set, or an invalid one, ends the scan
      // instead.
      if (s < 0 || s == m || (Has(WS, s) && WS[static_cast<size_t>(s)].LinkedSet == o))
        return true;
      if (!Has(WS, s) || WS[static_cast<size_t>(s)].LinkedSet >= 0)
        return false;
      const bool numbers = L >= MinSegmentLines;
      // Without a rival the link is tried directly. With one, acceptance is asked first, then the
      // fit to the rival's set s2 is compared with the fit to o; a refusal leaves s unlinked for a
      // later pass.
      if (!ambiguous || !Has(WS, s2))
        return LinkColSets(mode, WS, W, outSets, outSegs, o, s, XT, numbers, true, f) != 0;
      {
        // Asking must not link.
        ColumnData X, Y2;
        if (!LinkColSetsAccepts(mode, WS, W, outSets, o, s, XT, numbers, false, f, X, Y2))
          return false;
      }
      ColumnData S = WS[static_cast<size_t>(s)], T1 = WS[static_cast<size_t>(s2)], T2 = outSets[static_cast<size_t>(o)];
      if (FitsFirstSetBetter(mode, S, T1, T2, XT))
        return false;
      return LinkColSets(mode, WS, W, outSets, outSegs, o, s, XT, numbers, true, f) != 0;
    };

    // With no position in the output list there is nothing to grow from, so the pass goes straight
    // to the link search.
    bool skipToLinks = pos < 0;
    bool finished = false;
    if (!skipToLinks) {
      // 5. In-page start.
      bool down = true, up = true;
      // Stays the main segment's own line count while the set grows, so later link attempts judge
      // by the same figure.
      const int L = outSegs[static_cast<size_t>(pos)].LineCount;
      if (singleColumn) {
        // 6. Sandwich and direction.
        const int lho = static_cast<int>(lh(o) / G);
        int pb = -1, nt = -1;
        if (pos > 0 && outSegs[static_cast<size_t>(pos) - 1].PageNo == P)
          pb = outSegs[static_cast<size_t>(pos) - 1].Bottom;
        if (onPage(outSegs, pos + 1, P))
          nt = outSegs[static_cast<size_t>(pos) + 1].FirstLineY -
               static_cast<int>(lh(outSegs[static_cast<size_t>(pos) + 1].ColSet) / G);
        const int Bp = outSegs[static_cast<size_t>(pos)].Bottom, Fp = outSegs[static_cast<size_t>(pos)].FirstLineY;
        bool sandwiched = false;
        // prevB starts at -1, so a larger pb means there is an output segment above on this page,
        // nearer than the working one. In the same way nt must have been set to lie below Bp.
        if (Bp < nt && prevB < pb) {
          const TableSegment& above = outSegs[static_cast<size_t>(pos) - 1];
          const TableSegment& below = outSegs[static_cast<size_t>(pos) + 1];
          int a = above.ColSet, b = below.ColSet;
          // Both output neighbours must be close, in one zone and outside bands. With a line
          // height of 12, each gap must stay under 36.
          if (Has(outSets, a) && Has(outSets, b) && Fp - above.Bottom < 3 * lho && below.FirstLineY - Fp < 3 * lho &&
              outSets[static_cast<size_t>(a)].Zone == outSets[static_cast<size_t>(b)].Zone &&
              !inBand(P, above.Bottom) && !inBand(P, below.Bottom)) {
            bool sameNow = a == b;
            if (!sameNow) {
              ColumnData Y = outSets[static_cast<size_t>(b)];
              bool refused = false;
              // Two sets are kept apart when just one of them has a line in the search target's
              // range, as joining them would pull foreign lines into the searched table.
              if (SearchTarget) {
                bool inA = false, inB = false;
                for (const TableSegment& g : outSegs)
                  if (g.PageNo == SearchTarget->PageNo && InRange(g.FirstLineY, SearchTarget->Top, SearchTarget->Bottom)) {
                    inA = inA || g.ColSet == a;
                    inB = inB || g.ColSet == b;
                  }
                refused = inA != inB;
              }
              ColumnData A = outSets[static_cast<size_t>(a)];
              // The match works on copies, so a refusal leaves the output sets as they were; on
              // success Y becomes the contents of b.
              if (!refused && MatchColSets(4, A, Y, XT, true)) {
                outSegs[static_cast<size_t>(pos) - 1].ColSet = b;
                outSets[static_cast<size_t>(b)] = Y;
                const int b2 = D::MergeOutput(b, a, outSegs, outSets, WS);
                // Removing a shifts the open set down by one if it stood above a.
                if (a < o)
                  --o;
                b = b2;
                sameNow = true;
              }
            }
            if (sameNow) {
              // Read again from the segment, since the merge above may have moved the set to
              // another index.
              b = outSegs[static_cast<size_t>(pos) + 1].ColSet;
              if (Has(outSets, b) && b != o) {
                ColumnData X = outSets[static_cast<size_t>(b)], Oc = outSets[static_cast<size_t>(o)],
                           ref = outSets[static_cast<size_t>(b)];
                int status = 1;
                AlignColSets(X, Oc, status, true, true, ref, false, P, -1, 0, 0, 0, 0);
                // The alignment is also tried on copies and taken only if it leaves the column
                // count of b unchanged: the line in the middle may adjust the table's columns but
                // not add or remove any.
                if (status == 1 && X.Count() == outSets[static_cast<size_t>(b)].Count()) {
                  outSegs[static_cast<size_t>(pos)].ColSet = b;
                  outSets[static_cast<size_t>(b)] = X;
                  // The main set is dissolved into b here, so o now names the surrounding table
                  // and the link search goes on for that one.
                  o = D::MergeOutput(b, o, outSegs, outSets, WS);
                  down = false;
                  sandwiched = true;
                }
              }
            }
          }
        }
        if (sandwiched) {
          up = down = false;
        } else {
          // The nearest edges on both sides, whether from the output or the working list: the
          // larger bottom above and the smaller top below.
          const int e = std::max(pb, prevB);
          int t = -1;
          if (nt >= 0 && nextT >= 0)
            t = std::min(nt, nextT);
          else if (nt >= 0)
            t = nt;
          else if (nextT >= 0)
            t = nextT;
          up = e >= 0 ? down : false;
          if (t < 0) {
            down = false;
          } else if (up && down) {
            // A single column grows towards the nearer side, upwards on a tie. With Fp = 200, lho
            // = 12 and e = 170 the gap above is 18; with Bp = 200 and t = 220 the one below is 20,
            // so it grows upwards.
            const int d1 = (Fp - lho) - e;
            up = d1 <= t - Bp;
            down = t - Bp < d1;
          }
        }
      }
      // A main segment ending in a band is complete as it is: it neither grows nor looks for
      // links.
      if (inBand(P, B)) {
        finished = true;
      } else {
        // cur is the lowest line reached so far, top and topY the upper edge and first line of the
        // highest segment reached.
        int cur = B, top = T, topY = F;
        // 7. Downward extension.
        size_t guard = 0;
        while (down) {
          if (++guard > 4 * (N + outSegs.size()) + 16)
            WRT_THROW(inconsistency, "AssembleTables downward scan");
          int i = static_cast<int>(W.size());
          FindSegmentInsertPos(cur, i, P, W);
          bool toWorking = true;
          int q = -1;
          // Looks for an output segment that comes before the next working one. Segments of the
          // open set are stepped over by moving cur, another zone ends the scan, and a foreign set
          // is remembered in q.
          for (size_t j = static_cast<size_t>(std::max(pos, 0)) + 1; j < outSegs.size(); ++j) {
            const TableSegment& g = outSegs[j];
            if (g.PageNo > P)
              break;
            if (g.PageNo < P)
              continue;
            if (Has(W, i) && W[static_cast<size_t>(i)].Bottom > cur && W[static_cast<size_t>(i)].Bottom < g.Top)
              break;
            if (g.FirstLineY > cur && (!Has(W, i) || g.FirstLineY <= W[static_cast<size_t>(i)].Bottom)) {
              if (!Has(outSets, g.ColSet) || outSets[static_cast<size_t>(g.ColSet)].Zone != outSets[static_cast<size_t>(o)].Zone) {
                down = false;
                toWorking = false;
                break;
              }
              if (g.ColSet == o) {
                cur = g.Bottom;
                continue;
              }
              q = static_cast<int>(j);
              toWorking = false;
              break;
            }
          }
          if (!down)
            break;
          if (q >= 0) {
            // 7.3 Output merge with q.
            const TableSegment qs = outSegs[static_cast<size_t>(q)];
            const int x = qs.ColSet;
            int mode = 1;
            if (qs.FirstLineY <= cur + p) {
              mode = 5;
            } else if (outSegs[static_cast<size_t>(pos)].LineCount == 1 && outSegs[static_cast<size_t>(pos)].ColSet == o) {
              int pn = -1;
              if (qs.LineCount >= 2) {
                pn = std::max((qs.Bottom - qs.FirstLineY) / (qs.LineCount - 1), p) + 1;
              } else if (Has(outSegs, q + 1) && outSegs[static_cast<size_t>(q) + 1].ColSet == x &&
                         outSegs[static_cast<size_t>(q) + 1].Top == qs.Bottom + 1) {
                const int g = outSegs[static_cast<size_t>(q) + 1].FirstLineY - qs.Bottom;
                if (g < 2 * p)
                  pn = g + 1;
              } else {
                for (int j = pos; j >= 0 && outSegs[static_cast<size_t>(j)].PageNo == P; --j) {
                  const TableSegment& g = outSegs[static_cast<size_t>(j)];
                  if (g.ColSet == x && g.LineCount > 1) {
                    pn = std::max((g.Bottom - g.FirstLineY) / (g.LineCount - 1), p) + 1;
                    break;
                  }
                }
              }
              if (pn > 0) {
                p = pn;
                mode = qs.FirstLineY <= cur + pn ? 5 : 1;
              }
            }
            if (!inBand(P, qs.Bottom) && Has(outSets, x)) {
              ColumnData Sx = outSets[static_cast<size_t>(x)], Y = outSets[static_cast<size_t>(o)];
              if (MatchColSets(mode, Sx, Y, XT, true)) {
                // Even with matching columns the sets stay separate if q is long enough and mostly
                // numbers while the matched result has no number column left.
                if (!(qs.LineCount >= MinSegmentLines && HasNoNumberColumns(Y) &&
                      IsMostlyNumbers(outSets[static_cast<size_t>(x)])))
                  o = D::MergeKeepingLower(o, x, Y, outSegs, outSets, WS);
                cur = qs.Bottom;
              }
            }
            // Downwards an output segment is tried once and ends the scan whether or not it
            // merged; the upward scan goes on after a successful merge.
            down = false;
            break;
          }
          (void)toWorking;
          // 7.4 Working segment below.
          if (!onPage(W, i, P) ||
              4LL * lh(o) < static_cast<int64_t>(W[static_cast<size_t>(i)].FirstLineY - cur) * G ||
              inBand(P, W[static_cast<size_t>(i)].Bottom)) {
            down = false;
            break;
          }
          const TableSegment wi = W[static_cast<size_t>(i)];
          const int s = wi.ColSet;
          int s2 = -1;
          bool ambiguous = false;
          if (onPage(W, i + 1, P)) {
            s2 = W[static_cast<size_t>(i) + 1].ColSet;
            // The segment is contested when it lies closer to the next one than to the table. With
            // cur = 100, lines from 130 to 150 and the next first line at 170, 20 + 2 is less than
            // 30.
            ambiguous = W[static_cast<size_t>(i) + 1].FirstLineY - wi.Bottom + 2 < wi.FirstLineY - cur && Has(WS, s) &&
                        Has(WS, s2) && WS[static_cast<size_t>(s2)].Zone == WS[static_cast<size_t>(s)].Zone;
          }
          // The mode follows the gap: with p = 20, up to 20 gives 5, 21 to 23 gives 2, and more
          // gives 1.
          const int mode = wi.FirstLineY - p <= cur ? 5 : (cur > wi.FirstLineY - 1.2 * p ? 2 : 1);
          if (!Has(WS, s) || outSets[static_cast<size_t>(o)].Zone != WS[static_cast<size_t>(s)].Zone) {
            down = false;
            break;
          }
          // Moved on before the attempt, which can also succeed without taking anything out of W;
          // otherwise the same segment would be found again in the next round.
          cur = wi.Bottom;
          if (!attempt(s, mode, ambiguous, s2, i, L))
            down = false;
        }
        // 8. Upward extension.
        guard = 0;
        while (up) {
          if (++guard > 4 * (N + outSegs.size()) + 16)
            WRT_THROW(inconsistency, "AssembleTables upward scan");
          int a = -1;
          FindSegmentAboveLine(top, a, P, W);
          int q = -1;
          bool ended = false;
          // Mirrors the downward search, walking the output list from its end and stopping once
          // the working segment above turns out to be the nearer one.
          for (int j = static_cast<int>(outSegs.size()) - 1; j >= 0; --j) {
            const TableSegment& g = outSegs[static_cast<size_t>(j)];
            if (g.PageNo > P)
              continue;
            if (g.PageNo < P)
              break;
            if (onPage(W, a, P) && g.Top < W[static_cast<size_t>(a)].Top)
              break;
            if (g.Top < top && (!Has(W, a) || g.Top >= W[static_cast<size_t>(a)].Top)) {
              if (!Has(outSets, g.ColSet) || outSets[static_cast<size_t>(g.ColSet)].Zone != outSets[static_cast<size_t>(o)].Zone) {
                ended = true;
                break;
              }
              if (g.ColSet == o) {
                topY = g.FirstLineY;
                top = g.Top;
                continue;
              }
              q = j;
              break;
            }
          }
          if (ended)
            break;
          if (q >= 0) {
            // 8.3 Output merge with q.
            const TableSegment qs = outSegs[static_cast<size_t>(q)];
            const int x = qs.ColSet;
            const int mode = qs.Bottom >= topY - p ? 5 : (qs.Bottom > topY - 1.2 * p ? 2 : 1);
            bool merged = false;
            if (!inBand(P, qs.Bottom) && Has(outSets, x)) {
              ColumnData Sx = outSets[static_cast<size_t>(x)], Y = outSets[static_cast<size_t>(o)];
              if (MatchColSets(mode, Sx, Y, XT, true)) {
                bool refused = false;
                // Applies when the upper set has fewer columns than the result. The first band in
                // the search target's range is looked up, and the merge is refused if a band of
                // the same set lies above q on this page.
                if (SearchTarget && outSets[static_cast<size_t>(x)].Count() < Y.Count()) {
                  const TableSegment* Z = nullptr;
                  for (const TableSegment& b : Bands)
                    if (b.PageNo == SearchTarget->PageNo &&
                        InRange(b.FirstLineY, SearchTarget->Top, SearchTarget->Bottom)) {
                      Z = &b;
                      break;
                    }
                  if (Z)
                    for (const TableSegment& b : Bands)
                      if (b.ColSet == Z->ColSet && b.PageNo == P && b.FirstLineY < qs.FirstLineY)
                        refused = true;
                }
                if (!refused) {
                  // o may change here, and the next round compares zones and sets with the new
                  // index.
                  o = D::MergeKeepingLower(o, x, Y, outSegs, outSets, WS);
                  topY = qs.FirstLineY;
                  top = qs.Top;
                  merged = true;
                }
              }
            }
            if (!merged)
              up = false;
            continue;
          }
          // 8.4 Working segment above.
          if (!onPage(W, a, P) || 4LL * lh(o) < static_cast<int64_t>(topY - W[static_cast<size_t>(a)].Bottom) * G ||
              inBand(P, W[static_cast<size_t>(a)].Bottom))
            break;
          const TableSegment wa = W[static_cast<size_t>(a)];
          const int s = wa.ColSet;
          int s2 = -1;
          bool ambiguous = false;
          if (a > 0 && W[static_cast<size_t>(a) - 1].PageNo == P) {
            s2 = W[static_cast<size_t>(a) - 1].ColSet;
            ambiguous = wa.FirstLineY - W[static_cast<size_t>(a) - 1].Bottom + 2 < topY - wa.Bottom && Has(WS, s) &&
                        Has(WS, s2) && WS[static_cast<size_t>(s2)].Zone == WS[static_cast<size_t>(s)].Zone;
          }
          // The middle mode reaches a little further than in the other scans: with p = 20 it
          // covers gaps from 21 to 25.
          const int mode = wa.Bottom >= topY - p ? 5 : (wa.Bottom > topY - 1.3 * p ? 2 : 1);
          if (!Has(WS, s) || outSets[static_cast<size_t>(o)].Zone != WS[static_cast<size_t>(s)].Zone)
            break;
          top = wa.Top;
          topY = wa.FirstLineY;
          if (!attempt(s, mode, ambiguous, s2, a, L))
            up = false;
        }
      }
    }
    if (finished)
      continue;

    // 9. Links to other segments.
    // What TryLinkSegment refuses from the candidate's set alone, before it
    // looks at anything around the segment: a set tried already, one linked,
    // a single column, more columns than the table's or another zone. Until
    // a link ends the search nothing changes, so every segment of such a set
    // is refused alike, and a long run's search passes over most candidates
    // here instead of asking the band list and the link for each.
    auto refusedAtOnce = [&](const TableSegment& cs, const std::vector<bool>& tried) {
      const int s = cs.ColSet;
      if (!Has(WS, s) || !Has(outSets, o))
        return true;
      const ColumnData& own = WS[static_cast<size_t>(s)];
      const ColumnData& target = outSets[static_cast<size_t>(o)];
      return (static_cast<size_t>(s) < tried.size() && tried[static_cast<size_t>(s)]) || own.LinkedSet >= 0 ||
             own.Count() < 2 || target.Count() < own.Count() || target.Zone != own.Zone;
    };
    // Worked out once per main set, in the first round of the link search, and kept while later
    // links change the lists.
    bool totals = false, totalsKnown = false;
    size_t linkGuard = 0;
    while (!W.empty()) {
      if (++linkGuard > 4 * (N + WS.size()) + 16)
        WRT_THROW(inconsistency, "AssembleTables links");
      int sp = 0, prev = -1, prevOut = -1, next = -1, nextOut = -1;
      GetBandNeighbours(T, B, o, sp, prev, prevOut, next, nextOut, P, W, outSets, outSegs);
      // Clamped to the list, so the backward search starts at the last segment at most and the
      // forward one may find nothing to visit.
      sp = std::max(0, std::min(sp, static_cast<int>(W.size())));
      if (!totalsKnown) {
        totalsKnown = true;
        if (SearchTarget) {
          auto inTB = [&](int u) {
            return onPage(outSegs, u, P) && InRange(outSegs[static_cast<size_t>(u)].FirstLineY, T, B);
          };
          // Finds an output segment that starts within the main segment's lines: the position from
          // the move if it still fits, else the one after prevOut or before nextOut.
          int u = -1;
          if (inTB(pos))
            u = pos;
          else if (prevOut >= 0 && inTB(prevOut + 1))
            u = prevOut + 1;
          else if (nextOut > 0 && nextOut < static_cast<int>(outSegs.size()) && inTB(nextOut - 1))
            u = nextOut - 1;
          // A table ending at a totals row is treated as closed below: the backward search looks
          // at one candidate and the forward search is left out.
          totals = u >= 0 && EndsAtTotalsRow(u, outSegs, true);
        }
      }
      const int limit = TextLayout ? MaxPagesBackShort : MaxPagesBack;
      const int64_t reach = 10LL * lh(o);
      bool linked = false;
      // Renewed for each search, because a successful link can change the table and thus what it
      // accepts.
      std::vector<bool> tried(WS.size(), false);
      for (int c = sp - 1, n = 0; c >= 0 && !linked; --c, ++n) {
        const TableSegment& cs = W[static_cast<size_t>(c)];
        // Computed in 64 bits so that the sum cannot overflow for large page numbers.
        if (static_cast<int64_t>(cs.PageNo) + MaxPagesBack < P)
          break;
        if (totals && n >= 1)
          break;
        if (SearchTarget && EndsAtTotalsRow(c, W, true))
          continue;
        // Normally the distance in pages decides. With samePageLinks the candidate must be on the
        // main page, with at most ten line heights between its bottom and the segment at sp.
        if (!samePageLinks ? P - cs.PageNo > limit
                           : (cs.PageNo != P || !Has(W, sp) ||
                              static_cast<int64_t>(W[static_cast<size_t>(sp)].FirstLineY - cs.Bottom) * G > reach))
          break;
        if (refusedAtOnce(cs, tried) || inBand(cs.PageNo, cs.Bottom))
          continue;
        linked = TryLinkSegment(c, o, tried, XT, prev, prevOut, next, nextOut, WS, W, outSets, outSegs);
      }
      // A link changes the lists, so the neighbours are determined again and the backward search
      // gets the first chance once more.
      if (linked)
        continue;
      if (totals || W.empty())
        break;
      sp = 0, prev = -1, prevOut = -1, next = -1, nextOut = -1;
      GetBandNeighbours(T, B, o, sp, prev, prevOut, next, nextOut, P, W, outSets, outSegs);
      sp = std::max(0, std::min(sp, static_cast<int>(W.size())));
      std::vector<bool> tried2(WS.size(), false);
      for (int c = sp; c < static_cast<int>(W.size()) && !linked; ++c) {
        const TableSegment& cs = W[static_cast<size_t>(c)];
        if (static_cast<int64_t>(cs.PageNo) > static_cast<int64_t>(P) + MaxPagesBack)
          break;
        // The first segment after the table is exempt from the totals test; later ones ending at a
        // totals row are passed over.
        if (SearchTarget && c > sp && EndsAtTotalsRow(c, W, true))
          continue;
        if (!samePageLinks ? cs.PageNo - P > limit
                           : (cs.PageNo != P ||
                              static_cast<int64_t>(cs.FirstLineY - W[static_cast<size_t>(sp)].Bottom) * G > reach))
          break;
        if (refusedAtOnce(cs, tried2) || inBand(cs.PageNo, cs.Bottom))
          continue;
        linked = TryLinkSegment(c, o, tried2, XT, prev, prevOut, next, nextOut, WS, W, outSets, outSegs);
      }
      // Neither direction gave a link, so this table is finished and the next main set can be
      // chosen.
      if (!linked)
        break;
    }
  }

  // 10. Final joins.
  JoinNeighbourSegments(outSegs, outSets, WS, XT, false, false, true, false);
  JoinNeighbourSegments(outSegs, outSets, WS, XT, false, true, true, false);
  MergeSamePageColSets(outSegs, outSets, WS, XT);
  // Repeated because merging sets on a page can leave neighbouring segments in the same set that
  // were in different ones before.
  JoinNeighbourSegments(outSegs, outSets, WS, XT, false, true, true, false);
  AbsorbOneLineSegments(outSets, outSegs);
  // Another join is needed only if lines were absorbed, as that changes which segments are
  // neighbours.
  if (AbsorbSandwichedLines(outSegs, outSets, static_cast<int>(G)))
    JoinNeighbourSegments(outSegs, outSets, WS, XT, false, true, true, false);
}

} // namespace WRT
} // namespace Brevanteclor

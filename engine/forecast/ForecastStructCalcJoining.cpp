// Joining the segments of one table that the row build left apart:
// neighbours of a page whose sets agree, a repeated header band over its
// body, a footer band closing the table above, a segment cut off by a
// loose totals row, and a set that must be split before two sets align.
#include "engine/forecast/ForecastStructCalc.h"

#include <algorithm>

namespace Brevanteclor {
namespace WRT {

namespace ForecastJoiningDetail {

// Joins neighbouring segments and the column sets behind them. Alignments are tried on copies, and
// their result counts when the status stays 1. Segments name sets by index, so a merge is
// MergeColSets followed by RenumberLinkedSets, with the lower index surviving.
// JoinNeighbourSegments merges sets and segments together, the header and footer passes merge sets
// and leave the segments apart, and JoinAcrossTotalsRows points a segment at another set. The
// passes rely on segments listed by ascending page and from top to bottom.
typedef int64_t I;

bool Valid(int i, size_t n) { return i >= 0 && static_cast<size_t>(i) < n; }

// Segment i takes segment i + 1's lines.
void JoinSegments(std::vector<TableSegment>& segs, size_t i) {
  // Needs i + 1 < segs.size(). Segment i keeps its own Top, FirstLineY and ColSet, so both
  // segments must refer to one set before they are joined.
  segs[i].Bottom = segs[i + 1].Bottom;
  segs[i].LineCount += segs[i + 1].LineCount;
  segs.erase(segs.begin() + static_cast<std::ptrdiff_t>(i) + 1);
}

// Sets d and c become one at the lower index with d's columns and both
// line counts; every reference follows.
void MergeKeepingUpper(int d, int c, std::vector<TableSegment>& segs, std::vector<ColumnData>& sets,
                       std::vector<ColumnData>& linked) {
  if (d == c)
    return;
  if (d < c) {
    ForecastStructCalc::MergeColSets(d, c, linked, segs, sets);
    ForecastStructCalc::RenumberLinkedSets(c, d, linked);
    return;
  }
  // The lower slot c has to survive, so it takes over d's data but keeps its own line count,
  // because the merge brings in d's. With d = 5 of 10 lines and c = 2 of 4, slot 2 enters the
  // merge with set 5's columns and 4 lines.
  const int32_t lines = sets[static_cast<size_t>(c)].LineCount;
  sets[static_cast<size_t>(c)] = sets[static_cast<size_t>(d)];
  sets[static_cast<size_t>(c)].LineCount = lines;
  ForecastStructCalc::MergeColSets(c, d, linked, segs, sets);
  ForecastStructCalc::RenumberLinkedSets(d, c, linked);
}

// Unlike MergeKeepingUpper, this moves no columns between the slots beforehand; JoinHeaderZoneSets
// therefore writes its aligned columns into both sets first.
void MergeSets(int a, int b, std::vector<TableSegment>& segs, std::vector<ColumnData>& sets,
               std::vector<ColumnData>& linked) {
  const int lo = std::min(a, b), hi = std::max(a, b);
  ForecastStructCalc::MergeColSets(lo, hi, linked, segs, sets);
  ForecastStructCalc::RenumberLinkedSets(hi, lo, linked);
}

// The target keeps its Zone, LineCount, LineHeight and TwinSet. The six per-column lists change
// together so that their lengths agree.
void CopyColumns(ColumnData& to, const ColumnData& from) {
  to.Lefts = from.Lefts;
  to.Rights = from.Rights;
  to.Aligns = from.Aligns;
  to.Flags = from.Flags;
  to.Lows = from.Lows;
  to.Highs = from.Highs;
}

} // namespace ForecastJoiningDetail

// One forward pass testing segment i against i + 1. After a join i stays put, so the grown segment
// meets its next neighbour and a run of pieces collapses into one; a refusal moves i on. For a
// list that was not empty, the result is the number of segments left.
int ForecastStructCalc::JoinNeighbourSegments(std::vector<TableSegment>& segs, std::vector<ColumnData>& sets,
                                              std::vector<ColumnData>& linked, int gap, bool allowLooseGap,
                                              bool sameSetOnly, bool checkHeights, bool guardTarget) const {
  namespace D = ForecastJoiningDetail;
  // Sets of segments whose first line falls in the search target are not merged with another set.
  // Without a SearchTarget the list stays empty, yet guardTarget still tightens the same-set test
  // below.
  std::vector<int> guarded;
  const bool guarding = guardTarget && SearchTarget;
  if (guarding)
    for (const TableSegment& g : segs)
      if (g.PageNo == SearchTarget->PageNo && InRange(g.FirstLineY, SearchTarget->Top, SearchTarget->Bottom) &&
          std::find(guarded.begin(), guarded.end(), g.ColSet) == guarded.end())
        guarded.push_back(g.ColSet);
  auto isGuarded = [&](int x) { return std::find(guarded.begin(), guarded.end(), x) != guarded.end(); };
  size_t r = 0, i = 0;
  while (i + 1 < segs.size()) {
    const TableSegment& A = segs[i];
    const TableSegment& B = segs[i + 1];
    if (A.PageNo != B.PageNo) {
      // r marks the first segment of the current page, where the pitch search below starts.
      r = i + 1;
      ++i;
      continue;
    }
    const int d = A.ColSet, c = B.ColSet;
    if (!D::Valid(d, sets.size()) || !D::Valid(c, sets.size())) {
      ++i;
      continue;
    }
    if (d == c) {
      if (!guardTarget || B.Top == A.Bottom + 1)
        D::JoinSegments(segs, i);
      else
        ++i;
      continue;
    }
    if (sameSetOnly || FindBandAtLine(A.PageNo, A.Bottom) >= 0 || FindBandAtLine(B.PageNo, B.Bottom) >= 0 ||
        (guarding && (isGuarded(d) || isGuarded(c)))) {
      ++i;
      continue;
    }
    // The table's own line pitch, from its longest segment on the page.
    D::I t = 3 * D::I(sets[static_cast<size_t>(d)].LineHeight) / GridUnitsPerPoint;
    // LineHeight is in grid units and segment positions are in points, hence the division above.
    size_t best = i;
    for (size_t x = r; x < segs.size() && segs[x].PageNo == A.PageNo; ++x)
      if ((segs[x].ColSet == d || segs[x].ColSet == c) && segs[x].LineCount > segs[best].LineCount)
        best = x;
    const int m = segs[best].LineCount;
    // m lines have m - 1 steps between them: 11 lines from 100 to 250 give 150 / 10 + 1 = 16. A
    // single line would divide by zero, so the line-height estimate stands.
    if (m > 1)
      t = std::max<D::I>(t, (D::I(segs[best].Bottom) - segs[best].FirstLineY) / (m - 1) + 1);
    const D::I v = D::I(B.FirstLineY) - A.Bottom;
    const bool vetoed =
        (HasNoNumberColumns(sets[static_cast<size_t>(d)]) && IsMostlyNumbers(sets[static_cast<size_t>(c)])) ||
        sets[static_cast<size_t>(d)].Zone != sets[static_cast<size_t>(c)].Zone;
    bool joined = false;
    // With a pitch of 16 the close test accepts gaps up to 17, and the loose one below gaps up to
    // 31.
    if (static_cast<double>(v) < 1.1 * static_cast<double>(t)) {
      if (!vetoed) {
        if (MatchColSetsInList(2, sets, d, c, gap, checkHeights)) {
          joined = true;
        } else if (sets[static_cast<size_t>(d)].Count() >= 3 && sets[static_cast<size_t>(c)].Count() >= 3) {
          // The page's own segments ending here may show both layouts as
          // one table.
          size_t e = 0;
          // Looks in the member list Segments for the entry ending exactly where A ends. Its sets
          // come from ColSets, not from the list passed in.
          while (e < Segments.size() && !(Segments[e].PageNo >= A.PageNo && Segments[e].Bottom >= A.Bottom))
            ++e;
          if (e < Segments.size() && Segments[e].PageNo == A.PageNo && Segments[e].Bottom == A.Bottom) {
            for (size_t x = e;; --x) {
              const TableSegment& E = Segments[x];
              if (E.PageNo < A.PageNo || E.Top < A.Top)
                break;
              if (D::Valid(E.ColSet, ColSets.size())) {
                ColumnData own = ColSets[static_cast<size_t>(E.ColSet)], other = sets[static_cast<size_t>(c)];
                const size_t n = other.Count();
                // The match may change both sets, so it runs on copies and counts when the column
                // numbers stay equal. The caller's sets are then matched in their own right, and
                // that result is final.
                if (own.Count() == n && n >= 3 && MatchColSets(2, own, other, gap, checkHeights) &&
                    own.Count() == other.Count() && other.Count() == n) {
                  joined = MatchColSetsInList(0, sets, d, c, gap, checkHeights);
                  break;
                }
              }
              // x is unsigned, so the walk has to stop before --x wraps round.
              if (x == 0)
                break;
            }
          }
        }
      }
    } else if (allowLooseGap && static_cast<double>(v) < 2.0 * static_cast<double>(t) && !vetoed) {
      ColumnData dc = sets[static_cast<size_t>(d)], cc = sets[static_cast<size_t>(c)];
      if (MatchColSets(10, dc, cc, gap, checkHeights)) {
        // Fresh copies, because the match above may have altered dc and cc. The stored sets are
        // overwritten after the alignment succeeds, not before.
        ColumnData first = sets[static_cast<size_t>(d)], second = sets[static_cast<size_t>(c)], ref = first;
        int status = 1;
        AlignColSets(first, second, status, true, true, ref, false, -1, -1, 0, 0, 0, 0);
        if (status == 1) {
          sets[static_cast<size_t>(d)] = first;
          sets[static_cast<size_t>(c)] = second;
          joined = true;
        }
      }
    }
    if (!joined) {
      ++i;
      continue;
    }
    // Sets go first: renumbering gives both segments the same ColSet, so the one JoinSegments
    // keeps is right.
    D::MergeKeepingUpper(d, c, segs, sets, linked);
    D::JoinSegments(segs, i);
  }
  return static_cast<int>(i + 1);
}

// All or nothing: a return inside the loop leaves sets and segments untouched. The pass looks on a
// page for a segment with Zone below 0 directly above one with Zone 0, and every pair found must
// use the same two sets before the single merge at the end.
void ForecastStructCalc::JoinHeaderZoneSets(std::vector<ColumnData>& sets, std::vector<TableSegment>& segs,
                                            std::vector<ColumnData>& linked, int gap) const {
  namespace D = ForecastJoiningDetail;
  if (segs.empty())
    return;
  int g = segs[0].PageNo;
  int h = -1, b = -1;
  for (size_t k = 1; k < segs.size(); ++k) {
    // g is the next page to examine, so segments after a page's pair are skipped. Pages must
    // follow one another: after a pair on page 1, a pair on page 3 arrives while g is 2 and ends
    // the pass.
    if (segs[k - 1].PageNo < g)
      continue;
    if (segs[k].PageNo > g)
      return;
    const int hp = segs[k - 1].ColSet, bp = segs[k].ColSet;
    if (!D::Valid(hp, sets.size()) || !D::Valid(bp, sets.size()))
      return;
    const ColumnData& H = sets[static_cast<size_t>(hp)];
    const ColumnData& B = sets[static_cast<size_t>(bp)];
    if (H.Zone >= 0)
      return;
    if (B.Zone != 0)
      continue;
    ++g;
    if (H.Count() != 2 || B.Count() != 2 || H.TwinSet >= 0 || B.TwinSet >= 0)
      return;
    if (h < 0) {
      h = hp;
      b = bp;
    } else if (!(hp == h && bp == b && h != b)) {
      return;
    }
    ColumnData hc = H, bc = B;
    if (!MatchColSets(122, hc, bc, gap, false) || hc.Count() != H.Count() || bc.Count() != B.Count())
      return;
  }
  if (h < 0)
    return;
  ColumnData A = sets[static_cast<size_t>(h)], B = sets[static_cast<size_t>(b)], ref = B;
  int status = 1;
  AlignColSets(A, B, status, false, false, ref, false, -1, -1, 0, 0, 0, 0);
  if (status != 1)
    return;
  // Both slots get the same aligned columns, so it does not matter which index survives the merge.
  const ColumnData& kept = B.Count() > A.Count() ? B : A;
  D::CopyColumns(sets[static_cast<size_t>(b)], kept);
  D::CopyColumns(sets[static_cast<size_t>(h)], kept);
  D::MergeSets(h, b, segs, sets, linked);
}

void ForecastStructCalc::JoinFooterZoneSets(std::vector<ColumnData>& sets, std::vector<TableSegment>& segs,
                                            std::vector<ColumnData>& linked) const {
  namespace D = ForecastJoiningDetail;
  // l is the body set a page ended in, h a footer set found right below l on a later page, and q
  // that page. The merge waits until a further page ends in a body set; a page-ending segment that
  // breaks the sequence clears all three.
  int l = -1, h = -1, q = -1;
  for (size_t i = 0; i < segs.size(); ++i) {
    if (!(i + 1 == segs.size() || segs[i + 1].PageNo == segs[i].PageNo + 1))
      continue;
    const int c = segs[i].ColSet;
    if (!D::Valid(c, sets.size())) {
      l = h = q = -1;
      continue;
    }
    const ColumnData& C = sets[static_cast<size_t>(c)];
    if (C.Zone == 0) {
      if (q >= 0) {
        if (D::Valid(l, sets.size()) && D::Valid(h, sets.size()) && l != h) {
          ColumnData A = sets[static_cast<size_t>(l)], B = sets[static_cast<size_t>(h)], ref = A;
          int status = 1;
          // The alignment is just a test here: its copies are dropped and the stored sets are
          // merged, provided the body set kept its column count.
          AlignColSets(A, B, status, false, true, ref, false, -1, -1, 0, 0, 0, 0);
          if (status == 1 && A.Count() == sets[static_cast<size_t>(l)].Count())
            D::MergeSets(l, h, segs, sets, linked);
        }
        // A merge renumbers sets, so the remembered indices must not be used again.
        l = h = q = -1;
      } else {
        l = c;
      }
    } else if (C.Zone == 1 && l >= 0 && i > 0 && segs[i - 1].ColSet == l && (c == h || q < 0) &&
               (static_cast<double>(segs[i].FirstLineY) - segs[i - 1].Bottom) * GridUnitsPerPoint <
                   3.0 * C.LineHeight) {
      if (q < 0) {
        h = c;
        q = segs[i].PageNo;
      }
    } else {
      l = h = q = -1;
    }
  }
}

// A candidate is a segment whose first line is the bottom line of a loose totals segment. It takes
// over the set of the body above it; the segments stay separate and set c stays in the list.
// Returns true if at least one segment changed.
bool ForecastStructCalc::JoinAcrossTotalsRows(std::vector<TableSegment>& segs, std::vector<ColumnData>& sets,
                                              const std::vector<TableSegment>& otherSegs,
                                              const std::vector<ColumnData>& otherSets) const {
  namespace D = ForecastJoiningDetail;
  if (LooseTotalsSegments.empty() || segs.size() < 2)
    return false;
  const std::vector<TableSegment>& T = LooseTotalsSegments;
  auto zone = [&](size_t e) {
    const int x = segs[e].ColSet;
    return D::Valid(x, sets.size()) ? sets[static_cast<size_t>(x)].Zone : 0;
  };
  bool any = false;
  size_t pos = 0;
  for (size_t s = 0; s + 1 < segs.size(); ++s) {
    const int P = segs[s + 1].PageNo;
    while (pos < T.size() && T[pos].PageNo < P)
      ++pos;
    bool endsHere = false;
    for (size_t x = pos; x < T.size() && T[x].PageNo == P && !endsHere; ++x)
      endsHere = T[x].Bottom == segs[s + 1].FirstLineY;
    const int c = segs[s + 1].ColSet;
    if (!endsHere || !D::Valid(c, sets.size()))
      continue;
    // Steps over header segments of page P, then over footer segments of page P - 1. An invalid
    // set index counts as Zone 0 and ends the walk.
    size_t e = s;
    while (zone(e) == -1 && e > 0 && segs[e].PageNo == P)
      --e;
    if (zone(e) == 1 && e > 0 && segs[e].PageNo == P - 1) {
      do
        --e;
      while (e > 0 && zone(e) == 1 && segs[e].PageNo == P - 1);
    }
    const double limit = 8.0 * sets[static_cast<size_t>(c)].LineHeight;
    if (e == s) {
      if (segs[e].PageNo != P ||
          !((static_cast<double>(segs[s + 1].FirstLineY) - segs[e].Bottom) * GridUnitsPerPoint < limit))
        continue;
    } else {
      if (segs[e].PageNo != P - 1)
        continue;
      // Across a page break the body must reach close to the first footer line, or to the page
      // height if no footer follows. A body ending at 740 on a page of 800 leaves 60, which passes
      // for a line height of 10 points (limit 80).
      const int y = segs[e + 1].PageNo == P - 1 ? segs[e + 1].FirstLineY : PageHeight();
      if (y < 1 || !((static_cast<double>(y) - segs[e].Bottom) * GridUnitsPerPoint < limit))
        continue;
    }
    const int d = segs[e].ColSet;
    if (d == c || !D::Valid(d, sets.size()))
      continue;
    const int lineHeight = sets[static_cast<size_t>(c)].LineHeight;
    int count = CountEdgesOnNumberColumns(sets, sets[static_cast<size_t>(c)], d, lineHeight);
    // Without evidence in the set itself, the other list is asked for a segment with the same page
    // and bottom. Stopping at a later page relies on that list being in page order.
    if (count == 0)
      for (const TableSegment& o : otherSegs) {
        if (o.PageNo > segs[e].PageNo)
          break;
        if (o.PageNo == segs[e].PageNo && o.Bottom == segs[e].Bottom) {
          if (D::Valid(o.ColSet, otherSets.size()))
            count = CountEdgesOnNumberColumns(otherSets, sets[static_cast<size_t>(c)], o.ColSet, lineHeight);
          break;
        }
      }
    if (count <= 0)
      continue;
    ColumnData A = sets[static_cast<size_t>(d)], C = sets[static_cast<size_t>(c)], ref = A;
    int status = 1;
    AlignColSets(A, C, status, false, true, ref, false, -1, -1, 0, 0, 0, 0);
    if (status == 1) {
      segs[s + 1].ColSet = d;
      sets[static_cast<size_t>(d)] = A;
      any = true;
    }
  }
  return any;
}

bool ForecastStructCalc::SplitAtNeighbourColumn(int s, int t, int& status, bool growSecond, ColumnData& X,
                                                ColumnData& Y, const std::vector<ColumnData>& sets,
                                                const std::vector<TableSegment>& segments) const {
  namespace D = ForecastJoiningDetail;
  if (!D::Valid(s, sets.size()) || !D::Valid(t, sets.size()))
    return false;
  // s and t take turns as c, the set whose column is carried over into its neighbour r. X and Y
  // are written after a successful alignment, while status may hold a failed value when the result
  // is false.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const int c = attempt == 0 ? s : t, r = attempt == 0 ? t : s;
    int j = -1, i = -1;
    if (!FindSplitEvidence(c, r, X, j, i, sets, segments) || !D::Valid(j, X.Count()))
      continue;
    const ColumnData& Sc = sets[static_cast<size_t>(c)];
    const ColumnData& Sr = sets[static_cast<size_t>(r)];
    if (!Sc.IsConsistent() || !Sr.IsConsistent() || !D::Valid(i, Sr.Count()))
      continue;
    const size_t ui = static_cast<size_t>(i), uj = static_cast<size_t>(j);
    // Column k must start inside X's column j and lie in the neighbour's free space between
    // columns i - 1 and i.
    for (size_t k = 0; k < X.Count() && k < Sc.Count(); ++k) {
      if (!(InRange(Sc.Lows[k], X.Lows[uj], X.Highs[uj]) && D::I(Sc.Highs[k]) + GridUnitsPerPoint < Sr.Lefts[ui] &&
            (ui == 0 || D::I(Sr.Rights[ui - 1]) + 1 < Sc.Lefts[k])))
        continue;
      ColumnData C1 = Sc;
      // The column grows to two units short of column i, because edges one unit apart count as
      // touching. If column i starts at 1500, a column from 1000 to 1300 becomes 1000 to 1498 in
      // both trial sets.
      C1.Rights[k] = Sr.Lefts[ui] - 2;
      ColumnData C2 = Sr;
      C2.Lefts.insert(C2.Lefts.begin() + static_cast<std::ptrdiff_t>(ui), C1.Lefts[k]);
      C2.Rights.insert(C2.Rights.begin() + static_cast<std::ptrdiff_t>(ui), C1.Rights[k]);
      InsertColumnAttributes(C2, C1, ui, k);
      ColumnData a = C1, b = C2, ref = sets[static_cast<size_t>(s)];
      status = 1;
      AlignColSets(a, b, status, true, growSecond, ref, false, -1, -1, 0, 0, 0, 0);
      if (status == 1) {
        X = a;
        Y = b;
        return true;
      }
      // The same pair with the roles exchanged, so X would receive the neighbour's version.
      a = C2;
      b = C1;
      status = 1;
      AlignColSets(a, b, status, true, growSecond, ref, false, -1, -1, 0, 0, 0, 0);
      if (status == 1) {
        X = a;
        Y = b;
        return true;
      }
      break;
    }
  }
  return false;
}

} // namespace WRT
} // namespace Brevanteclor

// Linking a table's column set on one page to the set of the same table on
// another: shapes that only look alike (two halves of running text, a
// marker column, label and text) never link, a table right above or below
// the segment claims it first, and another table on the page that cuts the
// target's column where the source cuts it vetoes.
#include "engine/forecast/ForecastStructCalc.h"

#include "engine/Geometry.h"

#include <algorithm>
#include <cstdlib>

namespace Brevanteclor {
namespace WRT {

namespace ForecastLinkingDetail {

typedef int64_t I;

bool Valid(int i, size_t n) { return i >= 0 && static_cast<size_t>(i) < n; }

I Width(const ColumnData& X, size_t c) { return I(X.Rights[c]) - X.Lefts[c]; }

// Two text columns halving the text width: running text in two columns.
bool IsHalves(const ColumnData& X) {
  if (X.Count() != 2 || X.Flags[0] != 0 || X.Flags[1] != 0)
    return false;
  const I W = X.TextWidth, w0 = Width(X, 0), w1 = Width(X, 1), G = w0 + w1;
  const I H = static_cast<I>(0.2 * static_cast<double>(W)), half = H / 2;
  return G <= W && W - G < H && std::llabs(G / 2 - w0) <= half && std::llabs(W / 2 - w0) <= half &&
         std::llabs(G / 2 - w1) <= half && std::llabs(W / 2 - w1) <= half;
}

// A narrow marker column before a wide one.
bool IsMarker(const ColumnData& X) {
  return X.Count() == 2 &&
         static_cast<double>(Width(X, 0))<0.1 * X.TextWidth&& static_cast<double>(Width(X, 1))> 0.7 * X.TextWidth;
}

bool IsLabelAndText(const ColumnData& X) {
  const I LH = X.LineHeight;
  return X.Count() == 2 && Width(X, 0) < LH * 30 / 10 && Width(X, 1) > 7 * LH && I(X.Lefts[1]) - X.Rights[0] < 5 * LH;
}

bool IsCaption(const ColumnData& X) { return X.Count() == 1 && X.Flags[0] == 0; }

} // namespace ForecastLinkingDetail

bool ForecastStructCalc::LinkColSetsAccepts(int mode, const std::vector<ColumnData>& SA,
                                            const std::vector<TableSegment>& GA, const std::vector<ColumnData>& SB,
                                            int t, int s, int gap, bool numbers, bool crossing, int f, ColumnData& X,
                                            ColumnData& Y2) const {
  namespace D = ForecastLinkingDetail;
  if (!D::Valid(t, SB.size()) || !D::Valid(s, SA.size()))
    return false;
  const ColumnData& target = SB[static_cast<size_t>(t)];
  const ColumnData& Y = SA[static_cast<size_t>(s)];
  if (!target.IsConsistent() || !Y.IsConsistent())
    return false;
  // Every refusal before the placement reads the two sets as they stand, so
  // the copies are made only for a pair that gets as far as placing: the
  // link search asks this of a great many pairs.
  if (target.Count() == 1 && Y.Count() == 1 &&
      GetOverlapRatio(target.Lefts[0], target.Rights[0], Y.Lefts[0], Y.Rights[0]) == 0)
    return false;
  if (Y.FirstPageNo != target.FirstPageNo && Y.FirstPageNo > 0 && target.FirstPageNo > 0 &&
      (D::IsHalves(Y) || D::IsHalves(target) || D::IsMarker(Y) || D::IsMarker(target)))
    return false;
  if (D::IsLabelAndText(target) || D::IsLabelAndText(Y))
    return false;
  if (!LineHeightsAgree(Y, target))
    return false;
  X = target;
  Y2 = Y;
  if (!MatchColSets(mode, Y2, X, gap, false))
    return false;
  if (numbers && HasNoNumberColumns(Y2) && IsMostlyNumbers(target))
    return false;
  if (crossing && X.Count() > 0 && X.IsConsistent()) {
    const D::I L = X.LineHeight;
    size_t k = 0;
    for (size_t h = 0; h < X.Count(); ++h) {
      while (k < Y.Count() && Y.Rights[k] < X.Lefts[h])
        ++k;
      if (k == Y.Count())
        break;
      if (Y.Lefts[k] > X.Rights[h])
        continue;
      size_t j = 0;
      while (j < target.Count() && target.Lefts[j] < X.Lefts[h])
        ++j;
      if (j == target.Count())
        break;
      const D::I B = std::max(target.Lefts[j], Y.Lefts[k]);
      if (!(B < X.Rights[h] && B >= X.Lefts[h] + 2 * L && D::Valid(f, GA.size())))
        continue;
      const int page = GA[static_cast<size_t>(f)].PageNo;
      for (const TableSegment& z : Segments) {
        if (z.PageNo > page)
          break;
        if (z.PageNo != page || !D::Valid(z.ColSet, ColSets.size()))
          continue;
        const ColumnData& Z = ColSets[static_cast<size_t>(z.ColSet)];
        if (Z.Count() < 2 || !Z.IsConsistent())
          continue;
        for (size_t m = 0; m + 1 < Z.Count(); ++m) {
          if (!(X.Lefts[h] < Z.Lefts[m] + L && X.Lefts[h] < Z.Rights[m] && B - L <= Z.Lefts[m + 1] &&
                Z.Lefts[m + 1] <= B + L && Z.Rights[m + 1] > X.Lefts[h] + L))
            continue;
          // The columns of X that this table confirms.
          size_t count = 0;
          bool twice = false;
          for (size_t u = 0; u < X.Count() && !twice; ++u) {
            bool confirmed = false;
            for (size_t v = 0; v < Z.Count() && Z.Lefts[v] <= X.Rights[u]; ++v) {
              const bool confirms = (X.Lefts[u] < Z.Lefts[v] + L && Z.Rights[v] < X.Rights[u] + L) ||
                                    (X.Aligns[u] == 1 && std::llabs(D::I(Z.Lefts[v]) - X.Lefts[u]) < L / 2);
              if (!confirms)
                continue;
              if (confirmed) {
                twice = true;
                break;
              }
              confirmed = true;
              ++count;
            }
          }
          if (count >= X.Count() / 2)
            return false;
        }
      }
    }
  }
  return true;
}

int ForecastStructCalc::LinkColSets(int mode, std::vector<ColumnData>& SA, std::vector<TableSegment>& GA,
                                    std::vector<ColumnData>& SB, std::vector<TableSegment>& GB, int t, int s, int gap,
                                    bool numbers, bool crossing, int f) {
  ColumnData X, Y2;
  if (!LinkColSetsAccepts(mode, SA, GA, SB, t, s, gap, numbers, crossing, f, X, Y2))
    return 0;
  CommitLink(SA, GA, SB, GB, t, s, X, Y2);
  return 1;
}

void ForecastStructCalc::CommitLink(std::vector<ColumnData>& SA, std::vector<TableSegment>& GA,
                                    std::vector<ColumnData>& SB, std::vector<TableSegment>& GB, int t, int s,
                                    const ColumnData& X, const ColumnData& Y2) {
  SA[static_cast<size_t>(s)] = Y2;
  SB[static_cast<size_t>(t)] = X;
  SB[static_cast<size_t>(t)].LineCount += SA[static_cast<size_t>(s)].LineCount;
  SA[static_cast<size_t>(s)].LinkedSet = t;
  MoveSetSegments(GB, GA, s, t, -1, false, false);
}

bool ForecastStructCalc::TryLinkSegment(int a, int t, std::vector<bool>& tried, int gap, int aboveA, int aboveB,
                                        int belowA, int belowB, std::vector<ColumnData>& SA,
                                        std::vector<TableSegment>& GA, std::vector<ColumnData>& SB,
                                        std::vector<TableSegment>& GB) {
  namespace D = ForecastLinkingDetail;
  if (!D::Valid(a, GA.size()) || !D::Valid(t, SB.size()))
    return false;
  const TableSegment seg = GA[static_cast<size_t>(a)];
  const int s = seg.ColSet;
  if (!D::Valid(s, SA.size()))
    return false;
  if (static_cast<size_t>(s) >= tried.size())
    tried.resize(SA.size(), false);
  if (tried[static_cast<size_t>(s)])
    return false;
  tried[static_cast<size_t>(s)] = true;
  // What the link itself needs, asked first: the neighbour tests below
  // only refuse, and over a long run most candidates fail here.
  const ColumnData& own = SA[static_cast<size_t>(s)];
  const ColumnData& target = SB[static_cast<size_t>(t)];
  if (target.Count() < own.Count() || own.LinkedSet >= 0 || own.Count() < 2 || target.Zone != own.Zone)
    return false;
  // The link's own tests come before the neighbours': these only refuse and
  // read nothing the link's tests write, and over a long run nearly every
  // candidate that gets this far fails the link's own tests.
  ColumnData X, Y2;
  if (!LinkColSetsAccepts(3, SA, GA, SB, t, s, gap, false, true, a, X, Y2))
    return false;
  const int p = seg.PageNo;
  const double LHt = SB[static_cast<size_t>(t)].LineHeight;
  const double grid = GridUnitsPerPoint;
  int ia = -1, ib = -1;
  const int above = GetPrevBottom(seg.Top, a - 1, p, t, &ia, GA, GB, SB);
  const int below = GetNextFirstLine(seg.Bottom, a + 1, p, t, &ib, GA, GB, SB);
  // The set of a GB segment (or else of a GA one); null without.
  auto setOf = [&](int inA, int inB) -> const ColumnData* {
    if (D::Valid(inB, GB.size()) && D::Valid(GB[static_cast<size_t>(inB)].ColSet, SB.size()))
      return &SB[static_cast<size_t>(GB[static_cast<size_t>(inB)].ColSet)];
    if (inB < 0 && D::Valid(inA, GA.size()) && D::Valid(GA[static_cast<size_t>(inA)].ColSet, SA.size()))
      return &SA[static_cast<size_t>(GA[static_cast<size_t>(inA)].ColSet)];
    return nullptr;
  };
  // Asked on copies, which keep their storage from one question to the
  // next: the link search asks this many times per candidate.
  ColumnData sourceCopy, targetCopy;
  auto matches = [&](int mode, const ColumnData* source, const ColumnData* target) {
    if (!source || !target || source->Count() == 0 || target->Count() == 0)
      return false;
    // The height test MatchColSets starts with, before anything is copied.
    if (!LineHeightsAgree(*source, *target))
      return false;
    sourceCopy = *source;
    targetCopy = *target;
    return MatchColSets(mode, sourceCopy, targetCopy, gap, false);
  };
  const bool nextToTarget =
      (ia >= 0 && GB[static_cast<size_t>(ia)].ColSet == t) || (ib >= 0 && GB[static_cast<size_t>(ib)].ColSet == t);
  if (!nextToTarget) {
    if (EndsAtTotalsRow(a, GA, false)) {
      int v = -1;
      for (size_t g = 0; g < GB.size() && v < 0; ++g)
        if (GB[g].ColSet == t)
          v = static_cast<int>(g);
      if (v < 0 || !EndsAtTotalsRow(v, GB, false))
        return false;
    }
    if (above >= 0 && 2.5 * LHt > (static_cast<double>(seg.FirstLineY) - above) * grid) {
      const ColumnData* N = setOf(a - 1, ia);
      if (matches(8, &own, N)) {
        const bool refInB = aboveB != -1;
        const ColumnData* ref = refInB ? setOf(-1, aboveB) : setOf(aboveA, -1);
        if (!(aboveB != -1 || aboveA != -1) || !matches(3, N, ref))
          return false;
        if (SearchTarget) {
          const TableSegment* refSeg = refInB
                                           ? (D::Valid(aboveB, GB.size()) ? &GB[static_cast<size_t>(aboveB)] : nullptr)
                                           : (D::Valid(aboveA, GA.size()) ? &GA[static_cast<size_t>(aboveA)] : nullptr);
          const TableSegment* up =
              ia >= 0 ? &GB[static_cast<size_t>(ia)] : (a >= 1 ? &GA[static_cast<size_t>(a - 1)] : nullptr);
          if (refSeg && up && refSeg->LineCount == 1 && up->LineCount == 1) {
            const int b1 = FindBandAtLine(refSeg->PageNo, refSeg->Bottom);
            const int b2 = FindBandAtLine(up->PageNo, up->Bottom);
            if (b1 >= 0 && b2 >= 0) {
              const int g1 = Bands[static_cast<size_t>(b1)].ColSet, g2 = Bands[static_cast<size_t>(b2)].ColSet;
              if (g1 != g2 && D::Valid(g1, BandGroups.size()) && D::Valid(g2, BandGroups.size()))
                return false;
            }
          }
        }
      } else if (a >= 2 && D::Valid(GA[static_cast<size_t>(a - 1)].ColSet, SA.size()) &&
                 D::IsCaption(SA[static_cast<size_t>(GA[static_cast<size_t>(a - 1)].ColSet)]) &&
                 GA[static_cast<size_t>(a - 2)].PageNo == p &&
                 3.5 * LHt > (static_cast<double>(seg.FirstLineY) - GA[static_cast<size_t>(a - 2)].Bottom) * grid &&
                 matches(8, &own, setOf(a - 2, -1))) {
        return false;
      }
    }
    if (below >= 0 && 2.5 * LHt > (static_cast<double>(below) - seg.Bottom) * grid) {
      const ColumnData* N = setOf(a + 1, ib);
      if (matches(8, &own, N)) {
        const ColumnData* ref = belowB != -1 ? setOf(-1, belowB) : setOf(belowA, -1);
        if (!(belowB != -1 || belowA != -1) || !matches(3, N, ref))
          return false;
      } else if (static_cast<size_t>(a) + 2 < GA.size() && D::Valid(GA[static_cast<size_t>(a + 1)].ColSet, SA.size()) &&
                 D::IsCaption(SA[static_cast<size_t>(GA[static_cast<size_t>(a + 1)].ColSet)]) &&
                 GA[static_cast<size_t>(a + 2)].PageNo == p &&
                 3.5 * LHt > (static_cast<double>(GA[static_cast<size_t>(a + 2)].FirstLineY) - seg.Bottom) * grid &&
                 matches(8, &own, setOf(a + 2, -1))) {
        return false;
      }
    }
  }
  CommitLink(SA, GA, SB, GB, t, s, X, Y2);
  return true;
}

} // namespace WRT
} // namespace Brevanteclor

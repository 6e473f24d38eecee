// Whether two column sets describe the same table in the sense of a mode:
// the columns of one are placed into the other and the mode's rule judges
// the placement counts.
#include "engine/forecast/ForecastStructCalc.h"

#include <algorithm>
#include <cstdlib>

namespace Brevanteclor {
namespace WRT {

namespace MatchingDetail {

int PlacementMode(int mode) {
  if (mode == 121 || mode == 122 || mode == 16)
    return 12;
  if (mode == 101)
    return 10;
  return mode;
}

// The count rule of the trimming modes 10 and 12.
bool CountRule(int M, int L, int U, int e) {
  if (U + L < 0.8 * e)
    return false;
  if (M > 0.4 * e && M >= 5)
    return true;
  if (e >= 11)
    return L >= e / 2;
  if (e == 10)
    return L > 5;
  if (e == 9)
    return L >= 7;
  if (e >= 6)
    return L >= e - 1 || M >= e - 2;
  return false;
}

} // namespace MatchingDetail

bool ForecastStructCalc::AcceptPlacement(int mode, const PlacementCounts& n, int e, int sourceColumns) {
  const int M = n.Matched, C = n.Contained, Z = n.Centred, U = n.Unmatched, FM = n.FlagMatched, FL = n.FlagLoose,
            A = n.Adjusted, K = n.Shrunk, L = M + C + Z;
  switch (mode) {
  case 0: return true;
  case 1: return (C + Z) * 0.5 + M >= 0.8 * e || (M > 0.6 * e && M == e - U && M > 5);
  case 2: return M >= e / 2 && C / 2 + M + U + Z >= (4 * e) / 5;
  case 3: return M + 0.5 * C >= 0.8 * e && U == 0;
  case 4: return C / 2 + M >= std::max(sourceColumns, e) / 2;
  case 5: return FL < 2;
  case 8: return M > 1 && (FM >= 1 || M == e);
  case 9: return FM >= 1 && M >= 2 && M >= std::max(sourceColumns, e) / 2;
  case 10: return MatchingDetail::CountRule(M, L, U, e) && A < 2 && K < 2;
  case 11: return L + U >= 0.8 * e && M >= 0.5 * e;
  case 12:
    if (MatchingDetail::CountRule(M, L, U, e) &&
        ((A < 2 && K < 2) || (K == 0 && (A == 2 || (A == 3 && e > 10) || (A == 4 && e > 13)))))
      return true;
    return (M == e && e > 3) || (L == e && C + Z == 1 && e > 5);
  case 13: return M == e && e > 4;
  case 14: return (M == e && e > 1) || (M + C == e && C == 1 && e >= 4);
  case 15: return L + U == e && e >= 3 && U <= 1;
  case 16: return L + U > 0.8 * e && L >= e / 2 && U <= e / 2;
  case 17: return (M == e && e > 2) || (L == e && C + Z == 1 && e > 4);
  case 101: return M == 1;
  case 121: return M == e && e >= 3;
  case 122: return M == e && e > 1;
  default: return false;
  }
}

bool ForecastStructCalc::LineHeightsAgree(const ColumnData& S, const ColumnData& T) {
  const int64_t a = S.LineHeight, b = T.LineHeight;
  return !(static_cast<double>(std::llabs(static_cast<long long>(a - b))) > 0.25 * static_cast<double>(std::max(a, b)));
}

bool ForecastStructCalc::MatchColSets(int mode, ColumnData& S, ColumnData& T, int g, bool checkHeights) const {
  if (checkHeights && !LineHeightsAgree(S, T))
    return false;
  PlacementCounts n;
  if (!PlaceColumns(MatchingDetail::PlacementMode(mode), S, T, g, n))
    return false;
  return AcceptPlacement(mode, n, static_cast<int>(T.Count()), static_cast<int>(S.Count()));
}

bool ForecastStructCalc::MatchColSetsInList(int mode, std::vector<ColumnData>& sets, int a, int b, int g,
                                            bool checkHeights) const {
  if (a < 0 || b < 0 || static_cast<size_t>(a) >= sets.size() || static_cast<size_t>(b) >= sets.size())
    return false;
  ColumnData target = sets[static_cast<size_t>(a)], source = sets[static_cast<size_t>(b)];
  if (!MatchColSets(mode, source, target, g, checkHeights))
    return false;
  sets[static_cast<size_t>(a)] = std::move(target);
  sets[static_cast<size_t>(b)] = std::move(source);
  return true;
}

bool ForecastStructCalc::FitsFirstSetBetter(int mode, ColumnData& S, ColumnData& T1, ColumnData& T2, int g) const {
  PlacementCounts second, first;
  if (!PlaceColumns(mode, S, T2, g, second))
    return false;
  if (!PlaceColumns(mode, S, T1, g, first))
    return false;
  return first.Matched + first.Contained > second.Matched + second.Contained && first.Matched > second.Matched;
}

bool ForecastStructCalc::AreColSetsDistinct(int c, ColumnData& S, ColumnData& T, int g) const {
  if (static_cast<int64_t>(c) - static_cast<int64_t>(std::max(S.Count(), T.Count())) < 3 || S.Count() < 2 ||
      T.Count() < 2)
    return false;
  return !MatchColSets(16, S, T, g, false);
}

bool ForecastStructCalc::MatchSmallSegmentSet(int q, int i, int k, int g, const std::vector<TableSegment>& segments,
                                              const std::vector<ColumnData>& sets) const {
  if (i < 0 || static_cast<size_t>(i) >= segments.size())
    return false;
  const TableSegment& seg = segments[static_cast<size_t>(i)];
  if (FindBandAtLine(q, seg.FirstLineY) < 0)
    return true;
  int64_t lines = 0;
  for (size_t j = static_cast<size_t>(i); j < segments.size() && segments[j].PageNo <= static_cast<int64_t>(q) + 2;
       ++j) {
    if (segments[j].ColSet != seg.ColSet)
      continue;
    lines += segments[j].LineCount;
    if (lines > 9)
      return false;
  }
  for (size_t j = static_cast<size_t>(i); j-- > 0;) {
    if (segments[j].ColSet != seg.ColSet)
      continue;
    lines += segments[j].LineCount;
    if (lines > 9)
      return false;
  }
  if (seg.ColSet < 0 || static_cast<size_t>(seg.ColSet) >= sets.size() || k < 0 ||
      static_cast<size_t>(k) >= sets.size())
    return false;
  ColumnData source = sets[static_cast<size_t>(seg.ColSet)], target = sets[static_cast<size_t>(k)];
  return MatchColSets(11, source, target, g, false);
}

} // namespace WRT
} // namespace Brevanteclor

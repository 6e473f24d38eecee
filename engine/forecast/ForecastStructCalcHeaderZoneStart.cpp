// Where a table whose first rows stand in a page's header zone begins: the
// header-zone segment right over a body segment, of the most columns, whose
// table then goes on with the most lines.
#include "engine/forecast/ForecastStructCalc.h"

#include <algorithm>

namespace Brevanteclor {
namespace WRT {

namespace ForecastHeaderZoneStartDetail {

bool Valid(int i, size_t n) { return i >= 0 && static_cast<size_t>(i) < n; }

// A page still open for the search (its mark below 0).
bool IsOpen(const std::vector<int>& marks, int page) {
  return page >= 1 && static_cast<size_t>(page) <= marks.size() && marks[static_cast<size_t>(page) - 1] < 0;
}

} // namespace ForecastHeaderZoneStartDetail

int ForecastStructCalc::ScoreSetContinuation(int& position, int s, int a, const std::vector<int>& weights,
                                             const std::vector<int>& marks, int t, const std::vector<ColumnData>& S1,
                                             const std::vector<TableSegment>& G1, const std::vector<ColumnData>& S2,
                                             const std::vector<TableSegment>& G2, const std::vector<ColumnData>& S3,
                                             const std::vector<TableSegment>& G3) const {
  namespace D = ForecastHeaderZoneStartDetail;
  if (!D::Valid(s, S1.size()))
    return 0;
  std::vector<int> W;
  std::vector<bool> tried(S2.size(), false);
  int best = 1, result = 0;
  const double grid = GridUnitsPerPoint;
  const ColumnData& own = S1[static_cast<size_t>(s)];
  for (size_t k = 0; k < G1.size(); ++k) {
    const TableSegment& seg = G1[k];
    if (seg.PageNo < a || !D::IsOpen(marks, seg.PageNo) || seg.ColSet != s ||
        HeaderZoneRunsOn(static_cast<int>(k), S1, G1))
      continue;
    if (k + 1 < G1.size()) {
      const TableSegment& next = G1[k + 1];
      const int e = next.ColSet;
      if (next.PageNo == seg.PageNo && e != s && D::Valid(e, S1.size()) && next.Top <= seg.Bottom + 2 &&
          (static_cast<double>(next.FirstLineY) - seg.Bottom) * grid < 4.0 * own.LineHeight &&
          S1[static_cast<size_t>(e)].Zone == own.Zone) {
        if (D::Valid(e, weights.size()) && weights[static_cast<size_t>(e)] > best) {
          best = result = weights[static_cast<size_t>(e)];
          position = static_cast<int>(k);
        }
        continue;
      }
    }
    const bool pageEnds = k + 1 == G1.size() || G1[k + 1].PageNo != seg.PageNo ||
                          (own.Zone == -1 && D::Valid(G1[k + 1].ColSet, S1.size()) &&
                           S1[static_cast<size_t>(G1[k + 1].ColSet)].Zone == 1);
    if (!pageEnds)
      continue;
    const int ni = FindNextSegment(-1, seg.Bottom, seg.PageNo, -1, G1, G2, S2);
    if (ni < 0)
      continue;
    const int g = G2[static_cast<size_t>(ni)].ColSet;
    if (!D::Valid(g, S2.size()) || S2[static_cast<size_t>(g)].Zone != 0 || tried[static_cast<size_t>(g)])
      continue;
    const ColumnData& body = S2[static_cast<size_t>(g)];
    ColumnData mine = own, theirs = body;
    bool holds = MatchColSets(10, theirs, mine, t, false);
    if (!holds) {
      // The sets of list 3 over the body set may show it as the same table
      // once a full-width line that cuts across it is left out.
      std::vector<int> found;
      if (FindOverlappingColSets(50, g, found, S3, G3, G2, -1) >= 0 && !found.empty() && body.Count() >= 3) {
        std::vector<int> kept;
        size_t removed = 0;
        for (int f : found) {
          const bool across = D::Valid(f, S3.size()) && S3[static_cast<size_t>(f)].Count() == 1 &&
                              S3[static_cast<size_t>(f)].Lefts[0] < body.Rights[0] &&
                              S3[static_cast<size_t>(f)].Rights[0] > body.Lefts[2];
          if (across)
            ++removed;
          else if (D::Valid(f, S3.size()))
            kept.push_back(f);
        }
        if (!kept.empty() && removed > 0) {
          ColumnData merged = S3[static_cast<size_t>(kept[0])];
          int status = 1;
          for (size_t x = 1; x < kept.size() && status == 1; ++x) {
            ColumnData other = S3[static_cast<size_t>(kept[x])], reference = own;
            AlignColSets(merged, other, status, true, true, reference, false, -1, -1, 0, 0, 0, 0);
          }
          if (status == 1) {
            ColumnData mineAgain = own;
            holds = MatchColSets(10, merged, mineAgain, t, false);
          }
        }
      }
    }
    if (!holds) {
      tried[static_cast<size_t>(g)] = true;
      continue;
    }
    if (W.empty()) {
      W.assign(S2.size(), 0);
      CountLinesPerSet(S2, G2, W, -1);
    }
    if (W[static_cast<size_t>(g)] > best) {
      position = static_cast<int>(k);
      result = W[static_cast<size_t>(g)];
      break;
    }
  }
  return result;
}

int ForecastStructCalc::FindHeaderZoneTableSet(int& bestPosition, int& bestSet, int t, const std::vector<int>& marks,
                                               const std::vector<ColumnData>& S1, const std::vector<TableSegment>& G1,
                                               const std::vector<ColumnData>& S2, const std::vector<TableSegment>& G2,
                                               const std::vector<ColumnData>& S3,
                                               const std::vector<TableSegment>& G3) const {
  namespace D = ForecastHeaderZoneStartDetail;
  if (G1.empty())
    return 0;
  const double grid = GridUnitsPerPoint;
  const int lastPage = G1.back().PageNo;
  int p = 0, bestColumns = 1, result = 0;
  while (p < lastPage) {
    int cols = -1, pos = -1;
    for (size_t k = 0; k < G1.size(); ++k) {
      const TableSegment& seg = G1[k];
      if (seg.PageNo < p || !D::IsOpen(marks, seg.PageNo) || !D::Valid(seg.ColSet, S1.size()) ||
          S1[static_cast<size_t>(seg.ColSet)].Zone != -1 || HeaderZoneRunsOn(static_cast<int>(k), S1, G1))
        continue;
      const int ni = FindNextSegment(-1, seg.Bottom, seg.PageNo, -1, G1, G2, S2);
      if (ni < 0 || G2[static_cast<size_t>(ni)].PageNo != seg.PageNo)
        continue;
      const TableSegment& n = G2[static_cast<size_t>(ni)];
      if (!D::Valid(n.ColSet, S2.size()))
        continue;
      const ColumnData& s2 = S2[static_cast<size_t>(n.ColSet)];
      const int h = SumSmallHeaderSets(static_cast<int>(k), S1, G1).first;
      const bool near =
          (h * 1.5 + GapLinesAllowance) * s2.LineHeight > (static_cast<double>(n.FirstLineY) - seg.Bottom) * grid &&
          s2.Zone == 0;
      // The lines of list 1 between the header segment and the body.
      int m = 0;
      size_t x = k + 1;
      if (x < G1.size() && G1[x].PageNo == seg.PageNo && G1[x].Bottom <= n.FirstLineY) {
        m += G1[x].LineCount;
        for (++x; x < G1.size() && G1[x].PageNo == seg.PageNo; ++x) {
          m += G1[x].LineCount;
          if (G1[x].Bottom > n.FirstLineY)
            break;
        }
      }
      if (!(m <= h + SegmentLookAhead && near))
        continue;
      p = seg.PageNo;
      cols = static_cast<int>(S1[static_cast<size_t>(seg.ColSet)].Count());
      pos = static_cast<int>(k);
      for (size_t y = k + 1; y <= k + 2 && y < G1.size(); ++y)
        if (G1[y].PageNo == seg.PageNo && D::Valid(G1[y].ColSet, S1.size()) &&
            S1[static_cast<size_t>(G1[y].ColSet)].Zone == -1 &&
            static_cast<int>(S1[static_cast<size_t>(G1[y].ColSet)].Count()) > cols) {
          cols = static_cast<int>(S1[static_cast<size_t>(G1[y].ColSet)].Count());
          pos = static_cast<int>(y);
        }
      if (cols > 1)
        break;
    }
    if (cols > bestColumns && pos >= 0) {
      std::vector<int> weights(S1.size(), 0);
      CountLinesPerSet(S1, G1, weights, -1);
      int position = -1;
      const int set = G1[static_cast<size_t>(pos)].ColSet;
      result = ScoreSetContinuation(position, set, p, weights, marks, t, S1, G1, S2, G2, S3, G3);
      if (result > 0) {
        bestSet = set;
        bestPosition = position;
        bestColumns = cols;
      }
    }
    ++p;
  }
  return result;
}

} // namespace WRT
} // namespace Brevanteclor

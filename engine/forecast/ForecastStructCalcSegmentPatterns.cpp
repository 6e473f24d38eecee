// How the segments of two column sets stand to each other before they are
// merged or let run on over a page break: alternating on nearby pages,
// ruled across by the same vertical lines, meeting at a marker record, a
// lone one-line segment at a page edge.
#include "engine/forecast/ForecastStructCalc.h"

#include "engine/page/Page.h"
#include "engine/tokens/Tokenizer.h"

#include <algorithm>
#include <cstdlib>

namespace Brevanteclor {
namespace WRT {

namespace ForecastSegmentPatternsDetail {

// A run of one set on one page: consecutive segments of it.
struct Run {
  size_t first = 0, last = 0;
  int top = 0, bottom = 0, lines = 0;
};

// The runs of set s on page p in R, from index start on.
std::vector<Run> RunsOf(int s, int p, size_t start, const std::vector<TableSegment>& R,
                        const std::vector<ColumnData>& S, int grid) {
  std::vector<Run> out;
  for (size_t i = start; i < R.size(); ++i) {
    if (R[i].PageNo != p || R[i].ColSet != s)
      continue;
    Run r;
    r.first = i;
    // The inner loop leaves i on the run's last segment and the outer ++i steps past it, so no
    // segment lands in two runs. A start in the middle of a run yields only the part from there
    // on.
    while (i + 1 < R.size() && R[i + 1].PageNo == p && R[i + 1].ColSet == s)
      ++i;
    r.last = i;
    for (size_t j = r.first; j <= r.last; ++j)
      r.lines += R[j].LineCount;
    r.top = R[r.first].FirstLineY;
    // A run of fewer than two lines gets its top raised by half a line in page units: LineHeight
    // 240 with grid 20 gives 240 / 20 / 2 = 6. The grid test also prevents a division by zero.
    if (r.lines < 2 && s >= 0 && static_cast<size_t>(s) < S.size() && grid > 0)
      r.top -= S[static_cast<size_t>(s)].LineHeight / grid / 2;
    r.bottom = R[r.last].Bottom;
    out.push_back(r);
  }
  return out;
}

bool IndexOf(int i, const std::vector<TableSegment>& M) { return i >= 0 && static_cast<size_t>(i) < M.size(); }

} // namespace ForecastSegmentPatternsDetail

// Apart from a k out of range, the answer is false only when the set of segment k recurs within
// two pages of p and v does not; a set of k that never recurs there gives true. For p = 7 the
// pages that count are 5, 6, 8 and 9. Both lists must be in page order, as the walks stop at the
// first page out of reach.
bool ForecastStructCalc::SetSeenOnNearPages(int k, int v, int p, const std::vector<TableSegment>& R,
                                            const std::vector<TableSegment>& M) {
  if (k < 0 || static_cast<size_t>(k) >= R.size())
    return false;
  const int c = R[static_cast<size_t>(k)].ColSet;
  int back = 0, forward = 0;
  for (size_t i = static_cast<size_t>(k) + 1; i-- > 0;) {
    if (static_cast<int64_t>(R[i].PageNo) + 2 < p)
      break;
    back += R[i].PageNo != p && R[i].ColSet == c ? 1 : 0;
  }
  for (size_t i = static_cast<size_t>(k); i < R.size(); ++i) {
    if (R[i].PageNo > static_cast<int64_t>(p) + 2)
      break;
    forward += R[i].PageNo != p && R[i].ColSet == c ? 1 : 0;
  }
  if (back == 0 && forward == 0)
    return true;
  if (M.empty() || M.front().PageNo > static_cast<int64_t>(p) + 2)
    return false;
  for (const TableSegment& m : M) {
    if (m.PageNo > static_cast<int64_t>(p) + 2)
      break;
    if (m.ColSet == v && std::llabs(static_cast<int64_t>(m.PageNo) - p) <= 2 && m.PageNo != p)
      return true;
  }
  return false;
}

// Counts the vertical lines that span both a run of u and a run of v on page p, and needs at least
// four. The count carries over from pair to pair, so two lines that each span two pairs are
// enough.
bool ForecastStructCalc::RuledAcrossSets(int p, int u, int v, const std::vector<std::shared_ptr<Tokenizer>>& tokenizers,
                                         const std::vector<ColumnData>& Su, const std::vector<ColumnData>& Sv,
                                         const std::vector<TableSegment>& Ru,
                                         const std::vector<TableSegment>& Rv) const {
  namespace D = ForecastSegmentPatternsDetail;
  const Tokenizer* tz = nullptr;
  for (const std::shared_ptr<Tokenizer>& t : tokenizers) {
    if (!t)
      return false;
    if (t->GetPage() && static_cast<int64_t>(t->GetPage()->GetNo()) == p) {
      tz = t.get();
      break;
    }
  }
  if (!tz || Ru.empty())
    return false;
  const int G = GridUnitsPerPoint;
  const std::vector<D::Run> uRuns = D::RunsOf(u, p, 0, Ru, Su, G);
  std::vector<D::Run> vRuns = D::RunsOf(v, p, 0, Rv, Sv, G);
  int count = 0;
  for (size_t ui = 0; ui < uRuns.size(); ++ui) {
    // From the second run of u on, the runs of v are gathered again from the last segment of v's
    // first run, so that run shrinks to its final segment. This happens once; later runs of u use
    // the same list.
    if (ui == 1 && !vRuns.empty())
      vRuns = D::RunsOf(v, p, vRuns.front().last, Rv, Sv, G);
    const D::Run& a = uRuns[ui];
    for (const D::Run& b : vRuns) {
      const int64_t t = a.top, tb = a.bottom, g = a.lines, c = b.top, cb = b.bottom, w = b.lines;
      int64_t E = 0;
      if (cb < tb) {
        // A line must reach down to E, which is never above the middle of the run. With t = 100,
        // tb = 200 and 6 lines, F = 100 + 100 * 5 / 5 = 200, so E is 200; with 21 lines F is 125
        // and the middle, 150, wins. Under five lines the whole run has to be crossed.
        int64_t F = tb;
        if (g >= 5)
          F = std::min(F, t + (tb - t) * 5 / (g - 1));
        E = std::max(F, (t + tb) / 2);
      } else {
        int64_t F = tb;
        if (w >= 5)
          F = std::min(cb, c + (cb - c) * 5 / (w - 1));
        E = std::max(F, (c + cb) / 2);
      }
      const double from = static_cast<double>(std::min(t, c));
      for (const GraphicLine& line : tz->vLines)
        if (std::min(line.from, line.to) <= from && std::max(line.from, line.to) >= static_cast<double>(E))
          ++count;
      if (count > 3)
        return true;
    }
  }
  return false;
}

// Looks for two runs of u in A and two of v in B, within ten pages of p. B is scanned only when a
// run of u opens, and only records on that segment's page count. With u at A[0] and A[2], another
// set at A[1] and v at B[0], all on one page, the second run of u meets B[0] again and the answer
// is true.
bool ForecastStructCalc::SetsInterleave(int p, int u, int v, const std::vector<TableSegment>& A,
                                        const std::vector<TableSegment>& B) {
  const int64_t last = static_cast<int64_t>(p) + 10;
  if (A.empty() || A.front().PageNo > last)
    return false;
  int ku = 0, kv = 0;
  // With -1 here, a segment at index 0 would pass for the continuation of a run and never open
  // one.
  int previousU = -2;
  int matched = -1;
  for (size_t i = 0; i < A.size() && A[i].PageNo <= last; ++i) {
    const TableSegment& a = A[i];
    if (a.ColSet != u || std::llabs(static_cast<int64_t>(a.PageNo) - p) > 10)
      continue;
    const bool opens = static_cast<int>(i) != previousU + 1;
    previousU = static_cast<int>(i);
    if (opens) {
      ++ku;
      for (size_t j = matched >= 0 ? static_cast<size_t>(matched) : 0; j < B.size() && B[j].PageNo <= a.PageNo; ++j) {
        const TableSegment& b = B[j];
        // The last matched record is looked at again: a new run of u that
        // meets it counts it as a further run of v.
        if (b.PageNo != a.PageNo || b.ColSet != v)
          continue;
        // A record right after the matched one continues the same run of v and is not counted
        // again. The matched >= 0 test keeps B[0] from passing for a continuation while nothing is
        // matched yet.
        if (matched >= 0 && static_cast<int>(j) == matched + 1) {
          if (kv > 1 && ku > 1)
            return true;
        } else {
          const int64_t gap = static_cast<int64_t>(b.Top) - a.Bottom;
          if (kv == 1 && (gap == 0 || gap == 1))
            return true;
          ++kv;
          if (kv > 1 && ku > 1)
            return true;
        }
        matched = static_cast<int>(j);
      }
    }
    if (kv > 1 && ku > 1)
      return true;
  }
  return kv > 1 && ku > 1;
}

// Looks after index k for two consecutive segments, one of u and one of v in either order, where a
// record of M has its first line inside the lower one. The upper one may be on an earlier page. R
// must be in page order for the break to hold.
bool ForecastStructCalc::PairHoldsMark(int k, int u, int v, const std::vector<TableSegment>& R,
                                       const std::vector<TableSegment>& M) {
  for (const TableSegment& m : M)
    for (size_t j = static_cast<size_t>(std::max(k + 1, 1)); j < R.size(); ++j) {
      if (R[j - 1].PageNo > m.PageNo)
        break;
      const int a = R[j - 1].ColSet, b = R[j].ColSet;
      if (R[j].PageNo == m.PageNo && R[j].FirstLineY <= m.FirstLineY && m.FirstLineY <= R[j].Bottom &&
          ((a == u && b == v) || (a == v && b == u)))
        return true;
    }
  return false;
}

// The set after k needs at least four more columns than that of k: 3 against 7 passes, 3 against 6
// does not. The record's first line may lie on either end of segment k.
bool ForecastStructCalc::MarkBeforeWiderSet(int k, const std::vector<TableSegment>& M,
                                            const std::vector<TableSegment>& R, const std::vector<ColumnData>& S) {
  if (k < 0 || static_cast<size_t>(k) + 1 >= R.size())
    return false;
  const TableSegment& a = R[static_cast<size_t>(k)];
  const TableSegment& b = R[static_cast<size_t>(k) + 1];
  auto valid = [&](int s) { return s >= 0 && static_cast<size_t>(s) < S.size(); };
  if (!valid(a.ColSet) || !valid(b.ColSet) ||
      !(S[static_cast<size_t>(b.ColSet)].Count() > S[static_cast<size_t>(a.ColSet)].Count() + 3))
    return false;
  for (const TableSegment& m : M)
    if (m.PageNo == a.PageNo && a.FirstLineY <= m.FirstLineY && m.FirstLineY <= a.Bottom)
      return true;
  return false;
}

// One of the sets b and u must be just outside the range a..z and the other inside it. With b = 2
// and u = 5, a neighbour of set 2 needs a 5 in the range; another 2 is not enough. Neighbours on a
// page other than that of a are ignored.
bool ForecastStructCalc::RangeHoldsNeighbourSet(int a, int z, int b, int u, const std::vector<TableSegment>& R) {
  if (z < a || a < 0 || static_cast<size_t>(z) >= R.size())
    return false;
  const int page = R[static_cast<size_t>(a)].PageNo;
  bool hasB = false, hasU = false;
  auto note = [&](const TableSegment& n) {
    if (n.PageNo != page)
      return;
    hasB = hasB || n.ColSet == b;
    hasU = hasU || n.ColSet == u;
  };
  if (a > 0)
    note(R[static_cast<size_t>(a) - 1]);
  if (static_cast<size_t>(z) + 1 < R.size())
    note(R[static_cast<size_t>(z) + 1]);
  if (!hasB && !hasU)
    return false;
  for (int i = a; i <= z; ++i) {
    const int s = R[static_cast<size_t>(i)].ColSet;
    if ((hasB && s == u) || (hasU && s == b))
      return true;
  }
  return false;
}

// Tries two one-line segments of s: the last one up to the next page, then the last one before the
// page of k. Each also depends on the position that FindSegmentInsertPos gives in M, where an
// index out of range counts as no record in the way.
bool ForecastStructCalc::OneLineSetAtPageEdge(int k, int s, const std::vector<TableSegment>& M,
                                              const std::vector<TableSegment>& R) {
  namespace D = ForecastSegmentPatternsDetail;
  if (k < 0 || static_cast<size_t>(k) + 1 >= R.size())
    return false;
  const size_t K = static_cast<size_t>(k);
  const int P = R[K].PageNo;
  int i = -1;
  FindSegmentInsertPos(R[K + 1].Bottom, i, P, M);
  if (D::IndexOf(i, M) && M[static_cast<size_t>(i)].PageNo <= P)
    return false;
  // The last segment on the next page or earlier, from k + 2 on.
  size_t d = K + 1;
  for (size_t j = K + 2; j < R.size() && R[j].PageNo <= static_cast<int64_t>(P) + 1; ++j)
    d = j;
  if (d > K + 1 && R[d].ColSet == s && R[d].LineCount == 1) {
    i = -1;
    FindSegmentInsertPos(R[d].Bottom, i, P + 1, M);
    if (!D::IndexOf(i, M) || M[static_cast<size_t>(i)].PageNo > static_cast<int64_t>(P) + 1)
      return true;
  }
  // Steps back to the last segment of an earlier page. The test for 0 comes before the decrement
  // because q is unsigned and would wrap.
  size_t q = K;
  while (R[q].PageNo >= P) {
    if (q == 0)
      return false;
    --q;
  }
  if (R[q].ColSet != s || R[q].LineCount != 1)
    return false;
  i = -1;
  FindSegmentInsertPos(R[q].Bottom, i, P - 1, M);
  if (D::IndexOf(i, M))
    return M[static_cast<size_t>(i)].PageNo == P;
  return true;
}

} // namespace WRT
} // namespace Brevanteclor

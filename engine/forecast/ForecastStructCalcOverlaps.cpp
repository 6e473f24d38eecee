// Column sets of one segmentation that stand over the rows of a set of
// another: found, tested, adopted and compared.
#include "engine/forecast/ForecastStructCalc.h"

#include <algorithm>
#include <cstdlib>

namespace Brevanteclor {
namespace WRT {

namespace OverlapsDetail {

bool Overlaps(const TableSegment& c, const TableSegment& a) {
  return c.PageNo == a.PageNo &&
         (ForecastStructCalc::InRange(c.Top, a.Top, a.Bottom) || ForecastStructCalc::InRange(c.Bottom, a.Top, a.Bottom));
}

bool Valid(int i, size_t n) { return i >= 0 && static_cast<size_t>(i) < n; }

bool SingleBlank(const ColumnData& s) { return s.Count() == 1 && !s.Flags.empty() && s.Flags[0] == 0; }

bool Near(int64_t a, int64_t b, int64_t t) { return std::llabs(static_cast<long long>(a - b)) < t; }

} // namespace OverlapsDetail

bool ForecastStructCalc::ColumnsAgreeByAlignment(const ColumnData& A, const ColumnData& B) {
  if (A.Count() != B.Count() || !A.IsConsistent() || !B.IsConsistent())
    return false;
  const int64_t t = A.LineHeight;
  auto right = [](int a) { return a == 3 || a == 13; };
  for (size_t k = 0; k < A.Count(); ++k) {
    const int a = A.Aligns[k], b = B.Aligns[k];
    const bool leftNear = OverlapsDetail::Near(A.Lefts[k], B.Lefts[k], t);
    const bool rightNear = OverlapsDetail::Near(A.Rights[k], B.Rights[k], t);
    bool agree;
    if (a == -1 && b == -1)
      agree = leftNear || rightNear;
    else if ((a == 1 && (b == -1 || b == 1)) || (a == -1 && b == 1))
      agree = leftNear;
    else if ((right(a) && (b == -1 || right(b))) || (a == -1 && right(b)))
      agree = rightNear;
    else
      agree = false;
    if (!agree)
      return false;
  }
  return true;
}

bool ForecastStructCalc::IsColSetAmongOverlaps(int k, int m, std::vector<ColumnData>& sets,
                                               const std::vector<TableSegment>& A, const std::vector<TableSegment>& B,
                                               bool strict, int p) const {
  for (const TableSegment& r : B) {
    if (r.ColSet != m)
      continue;
    for (const TableSegment& s : A) {
      if (s.PageNo < r.PageNo)
        continue;
      if (s.PageNo > r.PageNo)
        break;
      if (!OverlapsDetail::Overlaps(s, r))
        continue;
      if (s.ColSet == k)
        return true;
      if (!strict || r.PageNo != p || !OverlapsDetail::Valid(s.ColSet, sets.size()) ||
          !OverlapsDetail::Valid(k, sets.size()))
        continue;
      const size_t cols = sets[static_cast<size_t>(k)].Count();
      if (cols < 2 || sets[static_cast<size_t>(s.ColSet)].Count() != cols)
        continue;
      // A match that holds writes both matched sets back into the list.
      if (MatchColSetsInList(14, sets, s.ColSet, k, 2, false))
        return true;
    }
  }
  return false;
}

bool ForecastStructCalc::CandidateSetsMatch(int rule, const std::vector<ColumnData>& callerSets,
                                            const std::vector<TableSegment>&, int set, int other, int tolerance,
                                            bool compareFonts) const {
  if (!OverlapsDetail::Valid(set, callerSets.size()) || !OverlapsDetail::Valid(other, callerSets.size()))
    return false;
  return ColumnSetsMatch(rule, callerSets[static_cast<size_t>(set)], callerSets[static_cast<size_t>(other)], tolerance,
                         compareFonts);
}

bool ForecastStructCalc::AreOverlapSetsShared(int a, int m, const std::vector<TableSegment>& S1,
                                              const std::vector<ColumnData>& sets, const std::vector<TableSegment>& S2,
                                              const std::vector<TableSegment>& S3) const {
  if (!OverlapsDetail::Valid(a, S1.size()))
    return false;
  std::vector<int> collected;
  for (const TableSegment& s : S2) {
    if (!OverlapsDetail::Overlaps(s, S1[static_cast<size_t>(a)]) || !OverlapsDetail::Valid(s.ColSet, sets.size()))
      continue;
    if (OverlapsDetail::SingleBlank(sets[static_cast<size_t>(s.ColSet)]))
      continue;
    if (std::find(collected.begin(), collected.end(), s.ColSet) == collected.end())
      collected.push_back(s.ColSet);
  }
  if (collected.empty())
    return false;
  // The lenient question only compares indices and never writes; it is
  // lent a copy because the strict one may.
  std::vector<ColumnData> working = sets;
  bool answer = false;
  for (int d : collected) {
    answer = IsColSetAmongOverlaps(d, m, working, S2, S3, false, 0);
    if (!answer)
      break;
  }
  return answer;
}

int ForecastStructCalc::FindOverlappingColSets(int n, int g, std::vector<int>& found,
                                               const std::vector<ColumnData>& sets,
                                               const std::vector<TableSegment>& candidates,
                                               const std::vector<TableSegment>& anchors, int w) {
  std::vector<int64_t> weights;
  int blanks = 0;
  bool full = false;
  for (const TableSegment& a : anchors) {
    if (a.ColSet != g)
      continue;
    if (static_cast<int>(found.size()) >= n)
      break;
    for (const TableSegment& c : candidates) {
      if (c.PageNo < a.PageNo)
        continue;
      if (c.PageNo > a.PageNo)
        break;
      if (!OverlapsDetail::Overlaps(c, a))
        continue;
      const int e = c.ColSet;
      if (!OverlapsDetail::Valid(e, sets.size()))
        continue;
      if (w > 0 && sets[static_cast<size_t>(e)].Count() != static_cast<size_t>(w))
        continue;
      auto at = std::find(found.begin(), found.end(), e);
      if (at != found.end()) {
        weights[static_cast<size_t>(at - found.begin())] += c.LineCount;
        continue;
      }
      if (static_cast<int>(found.size()) >= n) {
        if (w <= 0)
          return -1;
        full = true;
        break;
      }
      found.push_back(e);
      weights.push_back(c.LineCount);
      if (OverlapsDetail::SingleBlank(sets[static_cast<size_t>(e)]))
        ++blanks;
    }
    if (full)
      break;
  }
  if (blanks == static_cast<int>(found.size())) {
    found.clear();
    return -1;
  }
  int best = -1;
  for (size_t i = 0; i < weights.size(); ++i)
    if (weights[i] > 0 && (best < 0 || weights[i] > weights[static_cast<size_t>(best)]))
      best = static_cast<int>(i);
  return best;
}

bool ForecastStructCalc::CheckOverlappingColSets(int n, int g, int h, int p, const std::vector<ColumnData>& sets,
                                                 const std::vector<TableSegment>& candidates,
                                                 const std::vector<TableSegment>& anchors) const {
  std::vector<int> found;
  if (FindOverlappingColSets(n, g, found, sets, candidates, anchors, -1) < 0 || found.empty())
    return false;
  // The check only reads the caller's list; the matches it makes are kept in
  // a working list, where the later found sets meet them.
  std::vector<ColumnData> working = sets;
  for (int e : found)
    if (!IsColSetAmongOverlaps(e, h, working, candidates, anchors, false, p) &&
        !IsColSetAmongOverlaps(e, h, working, candidates, anchors, true, p))
      return false;
  return true;
}

void ForecastStructCalc::AdoptOverlappingColSet(ColumnData& target, int n, int g,
                                                const std::vector<TableSegment>& anchors,
                                                const std::vector<ColumnData>& sets,
                                                const std::vector<TableSegment>& candidates) {
  if (std::count_if(target.Flags.begin(), target.Flags.end(), [](int32_t f) { return f != 0; }) > 2)
    return;
  std::vector<int> found;
  const int at = FindOverlappingColSets(n, g, found, sets, candidates, anchors, -1);
  if (at >= 0)
    target = sets[static_cast<size_t>(found[static_cast<size_t>(at)])];
}

bool ForecastStructCalc::MatchOverlappingColSets(int n, int g, int h, ColumnData& A, ColumnData& B,
                                                 const std::vector<ColumnData>& sets,
                                                 const std::vector<TableSegment>& candidates,
                                                 const std::vector<TableSegment>& anchors) {
  std::vector<int> found;
  if (FindOverlappingColSets(n, g, found, sets, candidates, anchors, -1) < 0 || found.size() != 1)
    return false;
  A = sets[static_cast<size_t>(found[0])];
  std::vector<int> second;
  const int at =
      FindOverlappingColSets(n, h, second, sets, candidates, anchors, static_cast<int>(A.Count()));
  if (at < 0)
    return false;
  B = sets[static_cast<size_t>(second[static_cast<size_t>(at)])];
  return ColumnsAgreeByAlignment(A, B);
}

bool ForecastStructCalc::AreColSetsRelated(int n, int g, int h, const std::vector<ColumnData>& sets,
                                           const std::vector<TableSegment>& candidates,
                                           const std::vector<ColumnData>& anchorSets,
                                           const std::vector<TableSegment>& anchors) {
  if (!OverlapsDetail::Valid(g, anchorSets.size()) || !OverlapsDetail::Valid(h, anchorSets.size()))
    return false;
  ColumnData G = anchorSets[static_cast<size_t>(g)], H = anchorSets[static_cast<size_t>(h)];
  if (ColumnsAgreeByAlignment(G, H))
    return false;
  if (G.Count() < H.Count())
    return MatchOverlappingColSets(n, g, h, G, H, sets, candidates, anchors);
  return MatchOverlappingColSets(n, h, g, H, G, sets, candidates, anchors);
}

void ForecastStructCalc::MergeSamePageColSets(std::vector<TableSegment>& segs, std::vector<ColumnData>& sets,
                                              std::vector<ColumnData>& refs, int gap) const {
  // Every merge removes a set, so the scan restarts at most once per set it
  // started with; the bound is taken before the list shrinks, or a run of
  // merges would stop halfway.
  const size_t maxRounds = sets.size();
  for (size_t rounds = 0; segs.size() >= 3 && rounds <= maxRounds; ++rounds) {
    bool merged = false;
    for (size_t k = 0; k < segs.size() && !merged; ++k) {
      const TableSegment X = segs[k];
      if (FindBandAtLine(X.PageNo, X.Bottom) >= 0 || !OverlapsDetail::Valid(X.ColSet, sets.size()))
        continue;
      for (size_t j = k + 2; j < segs.size() && !merged; ++j) {
        const TableSegment& Y = segs[j];
        if (Y.PageNo < X.PageNo)
          continue;
        if (Y.PageNo > X.PageNo)
          break;
        const int l = X.ColSet, h = Y.ColSet;
        if (FindBandAtLine(Y.PageNo, Y.Bottom) >= 0 || !OverlapsDetail::Valid(h, sets.size()) || h == l ||
            sets[static_cast<size_t>(h)].Zone != sets[static_cast<size_t>(l)].Zone)
          continue;
        if (!MatchColSetsInList(13, sets, l, h, gap, false))
          continue;
        if (l < h) {
          MergeColSets(l, h, refs, segs, sets);
        } else {
          // The matched columns go to the surviving lower index, which keeps
          // its own line count until the merge adds l's.
          ColumnData moved = sets[static_cast<size_t>(l)];
          moved.LineCount = sets[static_cast<size_t>(h)].LineCount;
          sets[static_cast<size_t>(h)] = moved;
          MergeColSets(h, l, refs, segs, sets);
        }
        merged = true;
      }
    }
    if (!merged)
      return;
  }
}

bool ForecastStructCalc::CanFoldOverlappingColSets(int n, int g, ColumnData& target,
                                                   const std::vector<ColumnData>& sets,
                                                   const std::vector<TableSegment>& candidates,
                                                   const std::vector<TableSegment>& anchors) const {
  std::vector<int> found;
  if (FindOverlappingColSets(n, g, found, sets, candidates, anchors, -1) < 0 || found.empty())
    return false;
  for (int e : found) {
    if (e < 0 || static_cast<size_t>(e) >= sets.size())
      return false;
    ColumnData copy = sets[static_cast<size_t>(e)];
    // The target is its own reference; the reference is not updated, so a
    // copy of it stands in.
    ColumnData reference = target;
    int status = 1;
    AlignColSets(target, copy, status, true, true, reference, false, -1, -1, 0, 0, 0, 0);
    if (status != 1)
      return false;
  }
  return true;
}

} // namespace WRT
} // namespace Brevanteclor

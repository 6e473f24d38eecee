// Segment lists kept in order: a set's line tally, a table's segments moved
// from one list to another, and the set that holds a segment's first line.
#include "engine/forecast/ForecastStructCalc.h"

#include <algorithm>

namespace Brevanteclor {
namespace WRT {

void ForecastStructCalc::AddSegmentLines(std::vector<int>& tallySets, std::vector<int>& tallyLines, int a,
                                         int& total) const {
  if (a < 0 || static_cast<size_t>(a) >= Segments.size())
    return;
  const TableSegment& g = Segments[static_cast<size_t>(a)];
  total += g.LineCount;
  const size_t n = std::min(tallySets.size(), tallyLines.size());
  tallySets.resize(n);
  tallyLines.resize(n);
  const auto at = std::lower_bound(tallySets.begin(), tallySets.end(), g.ColSet);
  const size_t i = static_cast<size_t>(at - tallySets.begin());
  if (i < n && tallySets[i] == g.ColSet) {
    tallyLines[i] += g.LineCount;
    return;
  }
  tallySets.insert(at, g.ColSet);
  tallyLines.insert(tallyLines.begin() + static_cast<std::ptrdiff_t>(i), g.LineCount);
}

int ForecastStructCalc::MoveSetSegments(std::vector<TableSegment>& out, std::vector<TableSegment>& S, int a, int v,
                                        int k, bool runOnly, bool collect) {
  int c = 0;
  if (runOnly && k > 0 && static_cast<size_t>(k) <= S.size() && S[static_cast<size_t>(k) - 1].ColSet == a) {
    c = k - 1;
    while (c > 0 && S[static_cast<size_t>(c) - 1].ColSet == a)
      --c;
  } else if (runOnly) {
    c = std::max(k, 0);
  }
  int result = -1;
  size_t ins = 0;
  size_t i = static_cast<size_t>(c);
  while (i < S.size()) {
    if (S[i].ColSet != a) {
      if (runOnly)
        break;
      ++i;
      continue;
    }
    TableSegment copy = S[i];
    copy.ColSet = v;
    while (ins < out.size() &&
           !(out[ins].PageNo > copy.PageNo || (out[ins].PageNo == copy.PageNo && out[ins].Top >= copy.Top)))
      ++ins;
    out.insert(out.begin() + static_cast<std::ptrdiff_t>(ins), copy);
    // A later insertion in front of the reported segment keeps the report
    // pointing at it.
    if (result >= 0 && ins <= static_cast<size_t>(result))
      ++result;
    if (static_cast<int64_t>(i) == k && result < 0)
      result = static_cast<int>(ins);
    if (collect) {
      size_t j = 0;
      while (j < CollectedSegments.size() &&
             !(CollectedSegments[j].PageNo > S[i].PageNo ||
               (CollectedSegments[j].PageNo == S[i].PageNo && CollectedSegments[j].Bottom > S[i].Bottom)))
        ++j;
      CollectedSegments.insert(CollectedSegments.begin() + static_cast<std::ptrdiff_t>(j), S[i]);
    }
    S.erase(S.begin() + static_cast<std::ptrdiff_t>(i));
    if (static_cast<int64_t>(i) < k)
      --k;
  }
  return result;
}

void ForecastStructCalc::FindColSetForSegment(int& cache, int a, ColumnData& out, const std::vector<TableSegment>& A,
                                              const std::vector<ColumnData>& sets,
                                              const std::vector<TableSegment>& B) const {
  if (a < 0 || static_cast<size_t>(a) >= A.size())
    return;
  const int page = PageNumber();
  const TableSegment& g = A[static_cast<size_t>(a)];
  if (g.PageNo != page)
    return;
  for (size_t j = static_cast<size_t>(std::max(cache, 0)); j < B.size() && B[j].PageNo <= page; ++j) {
    if (B[j].PageNo != page)
      continue;
    if (cache < 0)
      cache = static_cast<int>(j);
    if (B[j].Bottom >= g.FirstLineY) {
      if (B[j].ColSet >= 0 && static_cast<size_t>(B[j].ColSet) < sets.size())
        out = sets[static_cast<size_t>(B[j].ColSet)];
      return;
    }
  }
}

} // namespace WRT
} // namespace Brevanteclor

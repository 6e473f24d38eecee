// Comparisons of two column sets by their number columns, by the column
// that decides at a position, and by width: the small predicates the
// merging and continuation passes weigh sets with.
#include "engine/forecast/ForecastStructCalc.h"

#include <algorithm>
#include <cstdlib>

namespace Brevanteclor {
namespace WRT {

namespace ForecastComparisonsDetail {

// A column with no entry in Flags or Aligns is not a right-aligned number, so vectors shorter than
// the column list are tolerated.
bool IsRightNumber(const ColumnData& S, size_t i) {
  return i < S.Flags.size() && i < S.Aligns.size() && S.Flags[i] != 0 && S.Aligns[i] == 3;
}
// The limit is strict: values exactly t apart are not near, and a t of 0 matches nothing.
bool Near(int64_t a, int64_t b, int64_t t) { return std::llabs(a - b) < t; }
bool Valid(int i, const std::vector<ColumnData>& sets) { return i >= 0 && static_cast<size_t>(i) < sets.size(); }

} // namespace ForecastComparisonsDetail

// The test is one-sided. Right-aligned number columns of A look for one in B whose right edge is
// less than A's line height away. Extra number columns of B are not held against it, and two
// columns of A may meet the same one of B, so swapping the arguments can change the answer.
bool ForecastStructCalc::NumberColumnsAgree(const ColumnData& A, const ColumnData& B) {
  namespace D = ForecastComparisonsDetail;
  int met = 0, missed = 0;
  for (size_t i = 0; i < A.Count(); ++i) {
    if (!D::IsRightNumber(A, i))
      continue;
    bool found = false;
    for (size_t k = 0; k < B.Count() && !found; ++k)
      found = D::IsRightNumber(B, k) && D::Near(A.Rights[i], B.Rights[k], A.LineHeight);
    (found ? met : missed) += 1;
  }
  // Three met and one missed agree; two met and none missed do not.
  return met > 2 && missed <= 1;
}

bool ForecastStructCalc::NumberColumnsCross(const ColumnData& A, const ColumnData& B) {
  namespace D = ForecastComparisonsDetail;
  int starts = 0, spans = 0;
  for (size_t i = 0; i < A.Count(); ++i) {
    if (!D::IsRightNumber(A, i))
      continue;
    for (size_t l = 0; l < B.Count(); ++l) {
      if (!D::IsRightNumber(B, l))
        continue;
      // A column of B that ends where A's does is its counterpart, so the rest of B is not weighed
      // against it. Starts already counted from B's earlier columns stay counted.
      if (D::Near(B.Rights[l], A.Rights[i], A.LineHeight))
        break;
      if (InRange(B.Lefts[l], A.Lefts[i], A.Rights[i]))
        ++starts;
      // With A's number columns at 100-200 and 210-300, a column of B at 150-260 ends in the
      // second and starts in the first. That one straddle is enough for a crossing, while plain
      // starts need three.
      if (InRange(B.Rights[l], A.Lefts[i], A.Rights[i]) && i > 0 && D::IsRightNumber(A, i - 1) &&
          InRange(B.Lefts[l], A.Lefts[i - 1], A.Rights[i - 1])) {
        ++spans;
        break;
      }
    }
  }
  return starts > 2 || spans > 0;
}

bool ForecastStructCalc::NumberColumnsCross(const std::vector<ColumnData>& listA, int a,
                                            const std::vector<ColumnData>& listB, int b) {
  namespace D = ForecastComparisonsDetail;
  // An index outside its list answers false, the same as two sets that do not cross.
  if (!D::Valid(a, listA) || !D::Valid(b, listB))
    return false;
  return NumberColumnsCross(listA[static_cast<size_t>(a)], listB[static_cast<size_t>(b)]);
}

bool ForecastStructCalc::HasNoNumberColumns(const ColumnData& set) {
  // An empty Flags also answers true, since all_of holds for an empty range.
  return std::all_of(set.Flags.begin(), set.Flags.end(), [](int32_t f) { return f == 0; });
}

bool ForecastStructCalc::IsMostlyNumbers(const ColumnData& set) {
  const int64_t numbers = std::count_if(set.Flags.begin(), set.Flags.end(), [](int32_t f) { return f != 0; });
  // The half is rounded down: five columns need three numbers and six need four. The first test
  // keeps sets of one or two number columns out whatever their share.
  return numbers > 2 && numbers > static_cast<int64_t>(set.Count() / 2);
}

int ForecastStructCalc::CountEdgesOnNumberColumns(const std::vector<ColumnData>& sets, const ColumnData& B, int s,
                                                  int t) {
  namespace D = ForecastComparisonsDetail;
  if (B.Count() < 2 || !D::Valid(s, sets))
    return 0;
  const ColumnData& S = sets[static_cast<size_t>(s)];
  int count = 0;
  // B's first column is left out. The result counts columns of B, not pairs, as the inner loop
  // stops at the first near edge.
  for (size_t k = 1; k < B.Count(); ++k) {
    bool near = false;
    for (size_t i = 0; i < S.Count() && !near; ++i)
      near = i < S.Flags.size() && S.Flags[i] == 1 && D::Near(B.Rights[k], S.Rights[i], t);
    count += near ? 1 : 0;
  }
  return count;
}

bool ForecastStructCalc::ColumnAlignsAfter(int x, int a, int b, int t) const {
  namespace D = ForecastComparisonsDetail;
  const std::vector<ColumnData>& sets = ColSets;
  if (!D::Valid(a, sets) || !D::Valid(b, sets))
    return false;
  const ColumnData& A = sets[static_cast<size_t>(a)];
  const ColumnData& B = sets[static_cast<size_t>(b)];
  const size_t nA = A.Count();
  if (nA < 3)
    return false;
  size_t c = 0;
  // Picks A's first column starting right of x, but stops at the last but one: of four columns,
  // index 2 is the furthest it can reach, even if that column starts at or before x.
  while (c < nA - 2 && !(A.Lefts[c] > x))
    ++c;
  auto align = [](const ColumnData& S, size_t i) { return i < S.Aligns.size() ? S.Aligns[i] : -1; };
  auto flag = [](const ColumnData& S, size_t i) { return i < S.Flags.size() && S.Flags[i] != 0; };
  for (size_t k = 0; k < B.Count(); ++k) {
    // When A's column lies after x, columns of B that start at or before x are on the other side
    // of the position and cannot be its match.
    if (B.Lefts[k] <= x && x < A.Lefts[c])
      continue;
    if ((align(A, c) == 1 || align(B, k) == 1) && D::Near(A.Lefts[c], B.Lefts[k], t))
      return true;
    // One side being right-aligned or a number is enough to compare right edges. A missing
    // alignment reads as -1 and so supports neither comparison.
    if ((align(A, c) == 3 || align(B, k) == 3 || flag(A, c) || flag(B, k)) && D::Near(A.Rights[c], B.Rights[k], t))
      return true;
  }
  return false;
}

bool ForecastStructCalc::CoversColumnMiddles(const std::vector<int32_t>& lefts, const std::vector<int32_t>& rights,
                                             int c, int n, const ColumnData& Y) {
  const int m = static_cast<int>(std::min(lefts.size(), rights.size()));
  if (n < 2 || c < 0 || c >= m)
    return false;
  auto middle = [&](int k) { return Mid(Y.Lefts[static_cast<size_t>(k)], Y.Rights[static_cast<size_t>(k)]); };
  // Columns run left to right, so testing the first and last middle of a run of n covers those
  // between. If Y has fewer than n columns the loop does not run and the answer is false.
  for (int i = 0; i + n - 1 < static_cast<int>(Y.Count()); ++i)
    if (lefts[static_cast<size_t>(c)] < middle(i) && middle(i + n - 1) < rights[static_cast<size_t>(c)])
      return true;
  return false;
}

bool ForecastStructCalc::IsWideSingleColumn(int a, int m, const std::vector<ColumnData>& sets, double f) {
  namespace D = ForecastComparisonsDetail;
  if (!D::Valid(a, sets) || !D::Valid(m, sets))
    return false;
  const ColumnData& A = sets[static_cast<size_t>(a)];
  const ColumnData& M = sets[static_cast<size_t>(m)];
  if (M.Count() < 3 || A.Count() != 1)
    return false;
  return static_cast<double>(A.Rights[0]) - A.Lefts[0] >
         f * (static_cast<double>(M.Rights.back()) - M.Lefts.front());
}

} // namespace WRT
} // namespace Brevanteclor

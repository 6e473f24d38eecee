// Column set editing and the fold of one column set into another, with the
// shared-column counts built on it.
#include "engine/forecast/ForecastStructCalc.h"

#include "engine/page/Page.h"
#include "engine/tokens/Tokenizer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Brevanteclor {
namespace WRT {

namespace {
// Edits column sets held as parallel vectors and folds one set into another, counting the columns
// they share. FoldColSetIntoSet first applies vetoes on zone, layout and line height, then walks
// the source columns from left to right through FoldColumnIntoSet, whose return code tells it
// whether to go on, insert, skip or test for a split column. Source and target are changed in
// place even when the fold is turned down, so a caller that just wants an answer passes copies, as
// CountSharedColumns does. Column indexes stay meaningful while the vectors of a set keep equal
// length.
template <typename T> void InsertAt(std::vector<T>& v, size_t index, T value) {
  index = std::min(index, v.size());
  v.insert(v.begin() + static_cast<std::ptrdiff_t>(index), value);
}
int64_t Abs64(int64_t a) { return a < 0 ? -a : a; }
} // namespace

// Leaves Aligns untouched, so the caller has to insert the align itself before the set is used
// again. An index past the end appends.
void ForecastStructCalc::InsertColumn(ColumnData& set, size_t index, int32_t left, int32_t right, int32_t low,
                                      int32_t high, int32_t flag) {
  InsertAt(set.Lefts, index, left);
  InsertAt(set.Rights, index, right);
  InsertAt(set.Lows, index, low);
  InsertAt(set.Highs, index, high);
  InsertAt(set.Flags, index, flag);
}

void ForecastStructCalc::AddOrWidenColumn(ColumnData& set, size_t index, int32_t left, int32_t right, int32_t low,
                                          int32_t high, int32_t align, int32_t flag, bool insert) {
  if (insert) {
    InsertColumn(set, index, left, right, low, high, flag);
    InsertAt(set.Aligns, index, align);
    return;
  }
  if (index >= set.Count() || !set.IsConsistent())
    return;
  set.Lefts[index] = std::min(set.Lefts[index], left);
  set.Rights[index] = std::max(set.Rights[index], right);
  set.Lows[index] = std::min(set.Lows[index], low);
  set.Highs[index] = std::max(set.Highs[index], high);
}

// Extra keeps the greatest low merged into a column while Set.Lows keeps the least, so together
// they give the spread of the lows.
void ForecastStructCalc::AddOrWidenColumnEx(WorkColumns& record, size_t index, int32_t left, int32_t right, int32_t low,
                                            int32_t high, int32_t align, int32_t flag, bool insert) {
  AddOrWidenColumn(record.Set, index, left, right, low, high, align, flag, insert);
  if (insert)
    InsertAt(record.Extra, index, low);
  else if (index < record.Extra.size())
    record.Extra[index] = std::max(record.Extra[index], low);
}

// Copies the four attributes but not the edges. Lefts and Rights must be inserted at the same
// index by the caller, or the target's vectors drift apart.
void ForecastStructCalc::InsertColumnAttributes(ColumnData& target, const ColumnData& source, size_t targetIndex,
                                                size_t sourceIndex) {
  if (sourceIndex >= source.Count() || !source.IsConsistent())
    return;
  InsertAt(target.Highs, targetIndex, source.Highs[sourceIndex]);
  InsertAt(target.Lows, targetIndex, source.Lows[sourceIndex]);
  InsertAt(target.Flags, targetIndex, source.Flags[sourceIndex]);
  InsertAt(target.Aligns, targetIndex, source.Aligns[sourceIndex]);
}

// Returns 2 when column s went in as a new column before T[p], 1 when it merged into T[p], 0 when
// the two are unrelated and the caller should move p, and -1 on a conflict. The tests run in a
// fixed order: in front, left, right, centre. T's edges, aligns and flags change just on 1 and 2,
// so the caller may try the same column again after 0 or -1.
int ForecastStructCalc::FoldColumnIntoSet(const ColumnData& S, ColumnData& T, size_t s, int& p, int& merges,
                                          int& rightMerges, int gap, int t, bool skipDistanceCheck,
                                          bool acceptFlagMismatch) const {
  if (s >= S.Count() || !S.IsConsistent() || !T.IsConsistent() || T.Count() == 0)
    return 0;
  if (p < 0 || static_cast<size_t>(p) >= T.Count())
    return 0;
  const size_t q = static_cast<size_t>(p);
  const int64_t SL = S.Lefts[s], SR = S.Rights[s], TL = T.Lefts[q], TR = T.Rights[q];
  const bool hasNextT = q + 1 < T.Count(), hasNextS = s + 1 < S.Count();
  // The source column starts closer than gap to the target column before q, which rules out both
  // an insertion here and a left or right merge.
  const bool reachesPrevious = q > 0 && SL < gap + static_cast<int64_t>(T.Rights[q - 1]);
  auto merged = [&]() {
    AddOrWidenColumn(T, q, S.Lefts[s], S.Rights[s], S.Lows[s], S.Highs[s], 0, 0, false);
    // p stays on the last column, so it remains a valid index and a further source column is
    // compared with that same column.
    if (q + 1 < T.Count())
      ++p;
    ++merges;
    return 1;
  };
  // 1. Entirely in front.
  if (TL >= gap + SR && !reachesPrevious) {
    AddOrWidenColumn(T, q, S.Lefts[s], S.Rights[s], S.Lows[s], S.Highs[s], S.Aligns[s], S.Flags[s], true);
    // The insertion pushed the compared column one place right; p follows it. With gap 10, a
    // source column 50..80 goes in front of a target column starting at 90.
    ++p;
    return 2;
  }
  const int32_t ta = T.Aligns[q], sa = S.Aligns[s];
  // Flags are compared as zero or non-zero, so two different non-zero values agree.
  const bool flagsDiffer = (S.Flags[s] == 0) != (T.Flags[q] == 0);
  bool tryRight = false;
  // 2. Left alignment.
  if ((ta == -1 || ta == 1) && sa != 3 && Abs64(SL - TL) < t) {
    // The merged column must keep gap free to the next column of either set, since it takes the
    // outer edges of both.
    if ((hasNextT && T.Lefts[q + 1] < gap + SR) || (hasNextS && S.Lefts[s + 1] < gap + TR) || reachesPrevious)
      return -1;
    if (flagsDiffer && !acceptFlagMismatch)
      return -1;
    // An undecided column (-1) becomes left aligned when just the left edges agree. With t = 12,
    // 100..200 and 104..203 leave it at -1, so later lines can still settle it; 100..200 and
    // 104..240 set it to 1.
    if (ta == -1 && Abs64(SR - TR) >= t)
      T.Aligns[q] = 1;
    if (S.Flags[s] == 0)
      T.Flags[q] = 0;
    return merged();
  }
  if (ta == -1)
    tryRight = true;
  else if (ta == 3)
    tryRight = true;
  // 3. Right alignment.
  if (tryRight && (ta == -1 || ta == 3) && Abs64(SR - TR) < t) {
    if (reachesPrevious)
      return -1;
    if (sa != -1 && sa != 3)
      return -1;
    const bool eitherText = S.Flags[s] == 0 || T.Flags[q] == 0;
    if (eitherText) {
      // With a zero flag on either side, agreeing right edges are not enough: the left edges must
      // also lie within NearFactor line heights, unless the caller lifts that check.
      if (!skipDistanceCheck && !(S.LineHeight * NearFactor > static_cast<double>(Abs64(SL - TL))))
        return -1;
      if (flagsDiffer && !acceptFlagMismatch)
        return -1;
    }
    if (TR < SR && hasNextT && T.Lefts[q + 1] - SR < t)
      return -1;
    if (ta == -1 && sa == -1 && !skipDistanceCheck && Abs64(TL - SL) > 7LL * t)
      return -1;
    if (ta == -1 && eitherText)
      ++rightMerges;
    T.Aligns[q] = 3;
    if (S.Flags[s] == 0)
      T.Flags[q] = 0;
    return merged();
  }
  // 4. Centre alignment.
  if (ta == 2 && sa == 2) {
    // Centres too far apart give 0 and not a conflict, so the walk may look at a later target
    // column.
    if (Abs64(static_cast<int64_t>(Mid(SR, SL)) - Mid(TL, TR)) >= t)
      return 0;
    if (flagsDiffer)
      return -1;
    const int64_t m = std::max(TR, SR) + 1;
    if ((hasNextT && m >= T.Lefts[q + 1]) || (hasNextS && m >= S.Lefts[s + 1]) ||
        (q > 0 && static_cast<int64_t>(T.Rights[q - 1]) + 1 >= std::min(SL, TL)) ||
        (s > 0 && static_cast<int64_t>(S.Rights[s - 1]) + 1 >= std::min(TL, SL)))
      return -1;
    return merged();
  }
  return 0;
}

void ForecastStructCalc::MergeColSets(int a, int b, std::vector<ColumnData>& refs, std::vector<TableSegment>& segments,
                                      std::vector<ColumnData>& sets) {
  const int n = static_cast<int>(sets.size());
  if (a == b || a < 0 || b < 0 || a >= n || b >= n)
    return;
  for (ColumnData& r : refs)
    if (r.LinkedSet == b)
      r.LinkedSet = a;
  for (TableSegment& s : segments) {
    // The order of these two tests matters when a > b. Merging 2 into 4 sends a segment from 2 to
    // 4 and then down to 3, which is where set 4 lands once set 2 is erased.
    if (s.ColSet == b)
      s.ColSet = a;
    if (s.ColSet > b)
      --s.ColSet;
  }
  sets[static_cast<size_t>(a)].LineCount += sets[static_cast<size_t>(b)].LineCount;
  sets.erase(sets.begin() + b);
}

// Touching counts as an error: a column starting at 50 after one ending at 50 returns its index.
// Empty input returns -1, meaning in order.
int ForecastStructCalc::FindColumnOrderError(const std::vector<int32_t>& lefts, const std::vector<int32_t>& rights) {
  const size_t n = std::min(lefts.size(), rights.size());
  for (size_t j = 0; j < n; ++j) {
    if (!(lefts[j] < rights[j]))
      return static_cast<int>(j);
    if (j > 0 && !(rights[j - 1] < lefts[j]))
      return static_cast<int>(j);
  }
  return -1;
}

// Tells whether a conflict comes from one column of the smaller set being two in the larger. With
// six columns in S, five in T and i = j = 2, S2 and S3 together must span T2, S0 and S1 must match
// T0 and T1, and S4 and S5 must match T3 and T4, each edge within two points.
bool ForecastStructCalc::DiffersByOneSplit(size_t i, size_t j, int target, const ColumnData& S, const ColumnData& T,
                                           const std::vector<TableSegment>& segments) const {
  const size_t nS = S.Count(), nT = T.Count();
  if (!S.IsConsistent() || !T.IsConsistent())
    return false;
  if (nS < 5 || !(nS == nT + 1 || nT == nS + 1))
    return false;
  if (i >= nS || j >= nT)
    return false;
  const int64_t d = 2LL * GridUnitsPerPoint;
  auto agree = [&](size_t a, size_t b) {
    return a < nS && b < nT && S.Aligns[a] == -1 && T.Aligns[b] == -1 && Abs64(S.Lefts[a] - T.Lefts[b]) <= d &&
           Abs64(S.Rights[a] - T.Rights[b]) <= d;
  };
  for (size_t c = 0; c < i; ++c)
    if (!agree(c, c))
      return false;
  if (Abs64(static_cast<int64_t>(S.Lefts[i]) - T.Lefts[j]) > d)
    return false;
  if (nS == nT + 1) {
    if (i + 1 >= nS || Abs64(static_cast<int64_t>(S.Rights[i + 1]) - T.Rights[j]) > d)
      return false;
    for (size_t m = 0; i + 2 + m < nS; ++m)
      if (!agree(i + 2 + m, i + 1 + m))
        return false;
  } else {
    if (j + 1 >= nT || Abs64(static_cast<int64_t>(S.Rights[i]) - T.Rights[j + 1]) > d)
      return false;
    for (size_t m = 0; i + 1 + m < nS; ++m)
      if (!agree(i + 1 + m, i + 2 + m))
        return false;
  }
  const int page = PageNumber();
  // A target set that already has a segment of several lines on this page is not split again.
  for (const TableSegment& g : segments)
    if (g.PageNo == page && g.ColSet == target && g.LineCount > 1)
      return false;
  return true;
}

// shared and rightMerges are added to and not reset, so the caller starts them at zero. f limits
// the layout veto to sets with an index below it; zero switches the veto off.
bool ForecastStructCalc::FoldColSetIntoSet(bool strict, int b, int& shared, int& rightMerges, int n, int headerLimit,
                                           int footerLimit, int gap, int f, std::vector<bool>& tried,
                                           const std::vector<ColumnData>& sets,
                                           const std::vector<TableSegment>& segments, const TableSegment& segment,
                                           ColumnData& S, ColumnData& T, bool severalInsertions,
                                           bool acceptFlagMismatch, bool loneAcceptance, int minimum) const {
  if (b < 0 || static_cast<size_t>(b) >= sets.size() || !S.IsConsistent() || !T.IsConsistent())
    return false;
  if (tried.size() < sets.size())
    tried.resize(sets.size(), false);
  const ColumnData& L = sets[static_cast<size_t>(b)];
  const int64_t B = segment.Bottom;
  // 1. Refusal.
  bool refused = false;
  if (strict && tried[static_cast<size_t>(b)]) {
    refused = true;
  } else {
    // A single column shares too little to prove anything. A lone source column needs
    // loneAcceptance, while a lone target column also passes when there is no segment yet or the
    // last segment already uses it.
    if (S.Count() == 1)
      refused = !loneAcceptance;
    else if (L.Count() == 1)
      refused = !(n < 1 || (!segments.empty() && segments.back().ColSet == b) || loneAcceptance);
    if (!refused) {
      if (B <= headerLimit && L.Zone != -1)
        refused = true;
      else if (footerLimit > 0 && footerLimit < B && L.Zone != 1)
        refused = true;
      else if (InRange(B, static_cast<int64_t>(headerLimit) + 1, footerLimit) && L.Zone != 0)
        refused = true;
    }
    // Marked before the remaining checks, so a strict caller does not come back to this set even
    // if a later step turns it down.
    if (strict)
      tried[static_cast<size_t>(b)] = true;
  }
  // 2. Layout veto: two columns halving the page text are running text.
  if (b < f && T.TextWidth > 0 && T.Count() == 2) {
    const int64_t W = T.TextWidth;
    const int64_t w0 = static_cast<int64_t>(T.Rights[0]) - T.Lefts[0];
    const int64_t w1 = static_cast<int64_t>(T.Rights[1]) - T.Lefts[1];
    if (T.Flags[0] == 0 && T.Flags[1] == 0) {
      const int64_t G = w0 + w1;
      const int64_t H = static_cast<int64_t>(0.2 * static_cast<double>(W));
      // With a text width of 500 and columns of 240 each, the 20 left over is below H = 100, and
      // both widths lie within I = 50 of 240 and 250, so the fold is vetoed.
      if (W >= G && W - G < H) {
        const int64_t I = H / 2;
        if (Abs64(G / 2 - w0) <= I && Abs64(W / 2 - w0) <= I && Abs64(G / 2 - w1) <= I && Abs64(W / 2 - w1) <= I)
          return false;
      }
    }
    if (0.1 * static_cast<double>(W) > static_cast<double>(w0) && static_cast<double>(w1) > 0.7 * W)
      return false;
  }
  // 3. Line heights.
  if (!(0.25 * L.LineHeight > std::fabs(static_cast<double>(L.LineHeight) - S.LineHeight)))
    return false;
  if (refused)
    return false;
  // 4. Column walk.
  if (S.Count() == 0)
    return false;
  int p = 0, k = 0;
  bool ok = true;
  // Each source column is handled once; a split ends the walk.
  for (size_t i = 0; i < S.Count() && ok; ++i) {
    if (T.Count() == 0) {
      ok = false;
      break;
    }
    const int64_t K = S.Lefts[i];
    int r =
        FoldColumnIntoSet(S, T, i, p, shared, rightMerges, gap, L.LineHeight, severalInsertions, acceptFlagMismatch);
    if (r == 1)
      continue;
    if (r == 2) {
      // k counts tolerated irregularities. The first insertion in front is accepted; a second one
      // ends the walk unless severalInsertions is set.
      if (k == 0)
        k = 1;
      else if (severalInsertions)
        ++k;
      else
        ok = false;
      continue;
    }
    if (r == 0) {
      const int before = p;
      if (static_cast<int64_t>(T.Rights[static_cast<size_t>(p)]) + 1 < K) {
        int q = p + 1;
        while (q < static_cast<int>(T.Count()) && static_cast<int64_t>(T.Rights[static_cast<size_t>(q)]) + 1 < K)
          ++q;
        p = std::min(q, static_cast<int>(T.Count()) - 1);
      }
      // When exactly one target column was skipped and nothing was inserted, the next one gets a
      // second try with the strict checks. Success uses up the allowance by setting k.
      if (p - before == 1 && k == 0) {
        const int again = FoldColumnIntoSet(S, T, i, p, shared, rightMerges, gap, L.LineHeight, false, false);
        if (again > 0) {
          k = 1;
          continue;
        }
      }
      if (static_cast<int64_t>(T.Rights[static_cast<size_t>(p)]) + 1 < K) {
        // p has been moved past every target column ending before K, so this holds just when T has
        // run out, and the source column is appended.
        AddOrWidenColumn(T, static_cast<size_t>(p) + 1, S.Lefts[i], S.Rights[i], S.Lows[i], S.Highs[i], S.Aligns[i],
                         S.Flags[i], true);
        ++p;
        ++k;
        ++shared;
      } else if (strict) {
        ok = false;
      } else if (static_cast<size_t>(p) + 1 < T.Count()) {
        ++p;
      }
      continue;
    }
    // r == -1: a conflict, unless one set splits a column of the other.
    const size_t j = static_cast<size_t>(p);
    if (!DiffersByOneSplit(i, j, b, S, T, segments)) {
      ok = false;
      break;
    }
    ColumnData& smaller = T.Count() + 1 == S.Count() ? T : S;
    const ColumnData& larger = T.Count() + 1 == S.Count() ? S : T;
    // Inserting the right edge at i and the left edge at i + 1 cuts the column in two while
    // keeping its outer edges: 100..300 against 100..180 and 200..300 becomes those two. The
    // smaller set may be S as well as T.
    InsertAt(smaller.Rights, i, larger.Rights[i]);
    InsertAt(smaller.Lefts, i + 1, larger.Lefts[i + 1]);
    InsertAt(smaller.Aligns, i, -1);
    InsertAt(smaller.Flags, i, 0);
    InsertAt(smaller.Lows, i, larger.Lows[i]);
    InsertAt(smaller.Highs, i, larger.Highs[i]);
    smaller.Lows[i + 1] = larger.Lows[i + 1];
    smaller.Highs[i + 1] = larger.Highs[i + 1];
    shared = static_cast<int>(S.Count());
    // A split in the first column has no matched column before it to support it, so the fold
    // fails.
    ok = i > 0;
    break;
  }
  // 5. Final checks.
  if (shared == 1 && S.Count() + L.Count() > 3 && !loneAcceptance)
    return false;
  if (FindColumnOrderError(T.Lefts, T.Rights) != -1)
    return false;
  if (k > 0) {
    if (shared < minimum && !loneAcceptance)
      return false;
    // Appended columns raised both shared and k and cancel out here, while one inserted in front
    // lowers the result: five merges and one such insertion give 4.
    shared -= k;
  }
  return ok && shared > 0;
}

// Answers without touching the stored sets. The fold runs non-strict, accepts differing flags, and
// asks for at least four shared columns if any were inserted and loneAcceptance is off.
int ForecastStructCalc::CountSharedColumns(int a, int headerLimit, int footerLimit, int gap,
                                           const ColumnData& candidate, const TableSegment& segment,
                                           const std::vector<ColumnData>& sets,
                                           const std::vector<TableSegment>& segments, bool severalInsertions,
                                           bool loneAcceptance) const {
  if (a < 0 || static_cast<size_t>(a) >= sets.size())
    return 0;
  ColumnData T = sets[static_cast<size_t>(a)];
  ColumnData S = candidate;
  std::vector<bool> tried(sets.size(), false);
  int count = 0, right = 0;
  if (FoldColSetIntoSet(false, a, count, right, static_cast<int>(segments.size()), headerLimit, footerLimit, gap, 0,
                        tried, sets, segments, segment, S, T, severalInsertions, true, loneAcceptance, 4))
    return count;
  return 0;
}

int ForecastStructCalc::CountSegmentSharedColumns(int a, int s, int headerLimit, int footerLimit, int gap,
                                                  const std::vector<ColumnData>& sets,
                                                  const std::vector<TableSegment>& segments, bool severalInsertions,
                                                  bool loneAcceptance) const {
  if (s < 0 || static_cast<size_t>(s) >= segments.size())
    return 0;
  const int set = segments[static_cast<size_t>(s)].ColSet;
  if (set < 0 || static_cast<size_t>(set) >= sets.size())
    return 0;
  return CountSharedColumns(a, headerLimit, footerLimit, gap, sets[static_cast<size_t>(set)],
                            segments[static_cast<size_t>(s)], sets, segments, severalInsertions, loneAcceptance);
}

} // namespace WRT
} // namespace Brevanteclor

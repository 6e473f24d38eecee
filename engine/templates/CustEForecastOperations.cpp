/*
 * Measures how the text tokens of a table lie against its column edges, and moves, splits or joins
 * those edges to suit. A column is one index into two parallel lists of left and right x
 * positions, and only the first count entries are live, so adding or dropping a column has to
 * change both lists and count together. Some methods only count or answer yes or no; the rest edit
 * the caller's lists in place. Several token walks depend on the linked list being ordered by row.
 */
#include "engine/templates/CustEForecast.h"

#include "engine/forecast/ForecastStructCalc.h"
#include "engine/input/OCR.h"
#include "engine/page/Page.h"
#include "engine/templates/CustEForecastTokens.h"
#include "engine/tokens/Tokenizer.h"

#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace WRT {

using namespace CustEForecastTokens;

// Counts tokens that start strictly between xLo and xHi and overhang the gap by more than 2 on
// both sides. For a gap from 100 to 110 a token must start before 98 and end after 112.
int CustEForecast::CountTokensAcrossGap(float xLo, float xHi, Token* firstToken, float gapLeft, float gapRight,
                                        int rowFrom, int rowTo) const {
  if (!(0 < gapLeft && gapLeft < gapRight))
    return 0;
  int n = 0;
  for (Token* t = firstToken; t; t = t->next)
    if (IsSelectedText(t) && !t->spanning && t->row >= rowFrom && t->row <= rowTo && xLo < t->left && t->left < xHi &&
        t->left < gapLeft - 2 && t->right > gapRight + 2)
      ++n;
  return n;
}

int CustEForecast::CountNumbersAcross(float x1, float x2, Token* firstToken, int rowFrom, int rowTo) const {
  int n = 0;
  for (Token* t = firstToken; t; t = t->next)
    if (IsSelectedText(t) && t->row >= rowFrom && t->row <= rowTo && t->left < x1 && t->right > x2 &&
        IsNumber(t->AsText().GetText(), false, 0, europNumbers))
      ++n;
  return n;
}

// Joins column i with its right neighbour, or with the next two, when nearly all tokens starting
// in it run on past the middle of the column they reach. The shares are taken of n, the tokens
// that start after column i - 1 and before column i + 1. After a join the search starts again at
// column 0.
void CustEForecast::MergeWeakColumns(Edges& X1s, Edges& X2s, int& count, int rowFrom, int rowTo,
                                     Token* firstToken) const {
  if (count < 2)
    return;
  auto X1 = [&](int i) { return X1s[static_cast<size_t>(i)]; };
  auto X2 = [&](int i) { return X2s[static_cast<size_t>(i)]; };
  auto closeNext = [](const Token* t) {
    return t->next && t->next->row == t->row && t->next->left - t->right < FontSizeOf(t);
  };
  for (bool joined = true; joined;) {
    joined = false;
    for (int i = 0; i + 1 < count && !joined; ++i) {
      int n = 0, closeA = 0, closeB = 0, startsIn = 0, k = 0, l = 0, inNext = 0, inNext2 = 0;
      for (Token* t = firstToken; t; t = t->next) {
        if (!IsSelectedText(t) || t->row < rowFrom || t->row > rowTo)
          continue;
        if ((i == 0 || t->left > X2(i - 1)) && t->left < X1(i + 1)) {
          ++n;
          if (t->right < X1(i + 1)) {
            if (closeNext(t))
              ++closeA;
          } else if (t->left < 0.25f * X1(i) + 0.75f * X2(i)) {
            ++startsIn;
            // k takes tokens that end past the middle of column i + 1 but before column i + 2; l
            // takes those that end likewise around column i + 2.
            if (i + 2 >= count || t->right < X1(i + 2)) {
              if (t->right > (X1(i + 1) + X2(i + 1)) / 2) {
                ++k;
                if (closeNext(t))
                  ++closeB;
              }
            } else if ((i + 3 >= count || t->right < X1(i + 3)) && t->right > (X1(i + 2) + X2(i + 2)) / 2) {
              ++l;
            }
          }
        }
        if (X2(i) < t->left && t->left < X2(i + 1))
          ++inNext;
        else if (i + 2 < count && X2(i + 1) < t->left && t->left < X2(i + 2))
          ++inNext2;
      }
      // With n at 0 this compares 0 with 0, so a column without tokens is left alone.
      if (!(startsIn > 0.9 * n))
        continue;
      // Two or more tokens that start in the next column, beyond those explained by close
      // neighbours in column i, keep the columns apart. With n = 10 and closeA = 0, k has to reach
      // 9.
      if (k > 0.7 * n && k + closeA > 0.8 * n && inNext - closeA < 2) {
        RemoveColumnEdge(i, X1s, X2s, count);
        joined = true;
      } else if (l > 0.7 * n && l + closeB > 0.8 * n && inNext2 - closeB < 2) {
        // Both removals use index i because the second counts on the next pair having moved down
        // to it. l is only raised when column i + 2 exists.
        RemoveColumnEdge(i, X1s, X2s, count);
        RemoveColumnEdge(i, X1s, X2s, count);
        joined = true;
      }
    }
  }
}

// Finds the x in the gap after column i that the fewest tokens cross, in whole grid units, and
// makes it that column's right edge. With a gap from 10 to 20 and tokens 8 to 13 and 15 to 30,
// position 11 is crossed once and 14 not at all, so the edge goes to 14.
void CustEForecast::PlaceColumnEdge(Token* firstToken, int rowPosFrom, int rowPosTo, int i, std::vector<int>& lefts,
                                    std::vector<int>& rights) const {
  const size_t k = static_cast<size_t>(i);
  if (i < 0 || k + 1 >= lefts.size() || k >= rights.size())
    return;
  // A token from column i that runs past the whole gap is refused: it would cross every position
  // and so could not tell them apart.
  auto belongs = [&](int L, int R) {
    if ((i == 0 || L >= rights[k - 1]) && L < rights[k] && R <= lefts[k + 1])
      return true;
    return L >= rights[k] && L <= lefts[k + 1] && (lefts.size() < k + 3 || R <= lefts[k + 2]);
  };
  int bestE = -1, bestCross = 0, afterE = -1;
  bool any = false;
  for (int64_t e = static_cast<int64_t>(rights[k]) + 1; e < static_cast<int64_t>(lefts[k + 1]) - 1;) {
    int64_t step = static_cast<int64_t>(lefts[k + 1]) - 1 - e;
    int cross = 0;
    for (Token* t = firstToken; t; t = t->next) {
      if (t->GetKind() != Token::Text || t->AsText().GetText().empty() ||
          !(t->lineY > rowPosFrom && t->lineY <= rowPosTo))
        continue;
      const int L = TruncToInt(static_cast<double>(t->left) * gridScale),
                R = TruncToInt(static_cast<double>(t->right) * gridScale);
      if (!belongs(L, R) || !(L <= e && e <= R))
        continue;
      ++cross;
      // Until the first crossing token ends, the count can only stay or rise, so the scan jumps to
      // just past that end. With nothing crossing, the step leads out of the gap and the scan
      // stops.
      step = std::min<int64_t>(step, R - e + 1);
    }
    if (!any || cross < bestCross) {
      bestE = static_cast<int>(e);
      bestCross = cross;
      afterE = -1;
    } else if (afterE < 0 && cross > bestCross) {
      afterE = static_cast<int>(e);
    }
    any = true;
    e += std::max<int64_t>(step, 1);
  }
  if (!any) {
    // A gap of two units or less: the edge only moves one unit right.
    ++rights[k];
    return;
  }
  rights[k] = bestE;
  if (afterE > 0)
    lefts[k + 1] = afterE;
}

// Splits column i by the first row that has at least two tokens with their hit points in it. A
// column from 100 to 200 with tokens 105 to 130 and 150 to 190 becomes 100 to 130 and 150 to 200.
// On false the lists are untouched.
bool CustEForecast::SplitColumnByStackedTokens(float xFrom, float xTo, Edges& X1s, Edges& X2s, int& count,
                                               Token* firstToken, int i, int rowFrom, int rowTo) const {
  if (i < 0 || static_cast<size_t>(i) >= std::min(X1s.size(), X2s.size()))
    return false;
  const size_t k = static_cast<size_t>(i);
  std::vector<const Token*> run, taken;
  int runRow = -1;
  for (Token* t = firstToken; t; t = t->next) {
    if (!IsSelectedText(t) || t->row < rowFrom || t->row > rowTo || !(t->left > xFrom - 1) || !(t->right < xTo + 1))
      continue;
    const float P = HitPointX(t);
    if (!(P > X1s[k] && P <= X2s[k]))
      continue;
    if (t->row > runRow) {
      if (taken.size() >= 2)
        break;
      run.clear();
      runRow = t->row;
    }
    if (run.size() < static_cast<size_t>(kMaxColumns))
      run.push_back(t);
    if (run.size() > taken.size() && run.size() >= 2 && static_cast<int>(run.size()) + count < kMaxColumns)
      taken = run;
  }
  const int n = static_cast<int>(taken.size());
  if (n < 2 || count + n - 1 > kMaxColumns || static_cast<size_t>(count + n - 1) > std::min(X1s.size(), X2s.size()))
    return false;
  const float oldRight = X2s[k];
  // Runs from the last column down, because the other order would overwrite columns not yet moved.
  for (int c = count - 1; c > i; --c) {
    X1s[static_cast<size_t>(c + n - 1)] = X1s[static_cast<size_t>(c)];
    X2s[static_cast<size_t>(c + n - 1)] = X2s[static_cast<size_t>(c)];
  }
  const float oldLeft = X1s[k];
  for (int r = 0; r < n; ++r) {
    const size_t c = k + static_cast<size_t>(r);
    X1s[c] = r == 0 ? oldLeft : std::max(oldLeft, taken[static_cast<size_t>(r)]->left);
    X2s[c] = r + 1 == n ? oldRight : std::min(oldRight, taken[static_cast<size_t>(r)]->right);
  }
  count += n - 1;
  return true;
}

// Checks the tokens below rowNo that lie inside the span from lefts[i - 1] to rights[j]. One
// contradicting token gives false at once, and a span without tokens gives false as well.
bool CustEForecast::IsHeaderLikeRow(Token* firstToken, const Edges& lefts, const Edges& lefts2, const Edges& rights,
                                    int i, int j, bool useRowPos, int rowNo, int rowPosMax) const {
  if (i < 1 || j < 0 || static_cast<size_t>(j) >= rights.size() || static_cast<size_t>(i) > lefts.size() ||
      static_cast<size_t>(i) > lefts2.size())
    return false;
  const float spanLeft = lefts[static_cast<size_t>(i) - 1], spanRight = rights[static_cast<size_t>(j)];
  const float left2 = lefts2[static_cast<size_t>(i) - 1];
  bool accepted = false;
  int row = -1, c = 0;
  for (Token* t = firstToken; t; t = t->next) {
    if (!IsSelectedText(t) || t->row <= rowNo || (useRowPos && t->lineY > rowPosMax) || !HasWordText(t))
      continue;
    if (t->row != row) {
      row = t->row;
      c = 0;
    }
    if (!(t->left >= spanLeft && t->right <= spanRight))
      continue;
    ++c;
    const std::u16string& text = t->AsText().GetText();
    const bool number =
        IsNumber(text, trailMinusesExcel, 0, europNumbers) ||
        (OCR::IsAvailable() && page->NeedsOCR(static_cast<Options::_OCR::Mode>(ocrMode), convertImagePages, nullptr) &&
         GetNumberType(text, trailMinusesExcel, 0, europNumbers) == 2);
    // The first token of a row passes when it is indented past the second left edge, or when it is
    // a number ending close to the right side. A number in another position gives false.
    if (c == 1 && (t->left > left2 || (t->right > spanRight - 2 && number))) {
      accepted = true;
      continue;
    }
    if (number)
      return false;
    // The token must repeat one of the row above.
    const Token* match = nullptr;
    for (Token* u = firstToken; u; u = u->next)
      if (IsSelectedText(u) && u->row == rowNo - 1 && u->left > spanLeft - 2 && u->right < t->right) {
        match = u;
        break;
      }
    if (!match) {
      accepted = true;
      continue;
    }
    const std::u16string& other = match->AsText().GetText();
    // Up to three leading characters have to agree, so "Total" goes with "Tot." but "Net" does
    // not.
    const size_t n = std::min<size_t>({3, text.size(), other.size()});
    if (text.compare(0, n, other, 0, n) != 0)
      return false;
    accepted = true;
  }
  return accepted;
}

// Tells whether the ranges hold up as separate columns. Wide gaps suffice: with ratio 0.15 and
// widths adding up to 200, gaps of 40 pass. Otherwise a nearby row has to confirm them; rowNo
// itself is skipped, since the ranges may have been taken from it, as AnalyseColumn does.
bool CustEForecast::CheckRowFillsColumns(double ratio, Token* firstToken, const Edges& X1s, const Edges& X2s, int count,
                                         int rowNo, int rowsBefore, int rowsAfter, bool useBand, int bandTop,
                                         int bandBottom, int setIndex) const {
  if (count < 2)
    return true;
  double gaps = 0, widths = 0;
  for (int c = 0; c < count; ++c) {
    widths += X2s[static_cast<size_t>(c)] - X1s[static_cast<size_t>(c)];
    if (c > 0)
      gaps += X1s[static_cast<size_t>(c)] - X2s[static_cast<size_t>(c) - 1];
  }
  if (gaps >= ratio * widths)
    return true;
  // A row that lies in a segment of the calculator's table setIndex names
  // confirms the set as well.
  int table = -1;
  if (structCalc && setIndex >= 0 && static_cast<size_t>(setIndex) < structCalc->Segments.size())
    table = structCalc->Segments[static_cast<size_t>(setIndex)].ColSet;
  int cursor = 0;
  if (!firstToken || firstToken->row > rowNo + rowsAfter)
    return false;
  int row = -1;
  double rowWidths = 0, rowGaps = 0;
  int fits = 0;
  const Token* previous = nullptr;
  for (Token* t = firstToken; t && t->row <= rowNo + rowsAfter; t = t->next) {
    if (!IsSelectedText(t) || t->row < rowNo - rowsBefore || t->row == rowNo || !HasWordText(t) ||
        (useBand && !InBand(t, bandTop, bandBottom)))
      continue;
    if (t->row != row) {
      // The totals still belong to the row before t here. The fits needed are count - 1 but at
      // least two: two for count 2 or 3, three for count 4.
      if (row >= 0 && (rowGaps > ratio * rowWidths || fits > std::max(count - 2, 1)))
        return true;
      if (table >= 0 && structCalc->FindColumnSet(cursor, t->lineY) &&
          structCalc->Segments[static_cast<size_t>(cursor)].ColSet == table)
        return true;
      if (cursor < 0)
        cursor = 0;
      row = t->row;
      rowWidths = rowGaps = 0;
      fits = 0;
      previous = nullptr;
    }
    rowWidths += t->right - t->left;
    if (previous)
      rowGaps += t->left - previous->right;
    for (int c = 0; c < count; ++c)
      if (X1s[static_cast<size_t>(c)] - 1 <= t->left && t->right <= X2s[static_cast<size_t>(c)] + 1)
        ++fits;
    previous = t;
  }
  return false;
}

// Widens columns i to j into the gaps between them, toward positions that cut few tokens. It
// samples the gaps, rates each sample by the tokens covering it, then settles one gap after
// another.
void CustEForecast::FindBestSplitX(Edges& X1s, Edges& X2s, int count, int i, int j, int rowFrom, int rowTo,
                                   Token* firstToken) const {
  if (i < 0 || j <= i || static_cast<size_t>(j) >= std::min(X1s.size(), X2s.size()))
    return;
  auto X1 = [&](int c) -> float& { return X1s[static_cast<size_t>(c)]; };
  auto X2 = [&](int c) -> float& { return X2s[static_cast<size_t>(c)]; };
  double gapSum = 0;
  for (int c = i; c < j; ++c)
    gapSum += X1(c + 1) - X2(c);
  // Keeps the samples to about 100: a gap sum of 20 is stepped by 1, 60 by 3 and 600 by 6.
  const double step = gapSum > 300 ? gapSum / 100 : (gapSum < 30 ? 1 : 3);
  std::vector<double> xs;
  int c = i;
  for (double x = X2(i) + (gapSum < 30 ? 1 : 2); x + step < X1(j) - 1 && xs.size() < 100;) {
    xs.push_back(x);
    if (X1(c + 1) < x + step && c < j - 1) {
      ++c;
      x = X2(c) + 2;
    } else {
      x += step;
    }
  }
  if (xs.empty())
    return;
  std::vector<int> cross(xs.size(), 0), nums(xs.size(), 0);
  std::vector<double> over(xs.size(), 0);
  for (size_t k = 0; k < xs.size(); ++k) {
    for (Token* t = firstToken; t; t = t->next) {
      if (!IsSelectedText(t) || t->spanning || t->row < rowFrom || t->row > rowTo)
        continue;
      if (!(t->left <= xs[k] && xs[k] <= t->right))
        continue;
      const float P = HitPointX(t);
      if (P < X1(i) || P > X2(j))
        continue;
      ++cross[k];
      // The hit point decides on which side a token belongs. over sums the parts that stick out on
      // the other side, and nums counts numbers that reach across from the left.
      if (P < xs[k]) {
        over[k] += t->right - xs[k];
        if (IsNumberText(t))
          ++nums[k];
      } else {
        over[k] += xs[k] - t->left;
      }
    }
  }
  c = i;
  int bestFirst = -1, bestLast = -1, zeroFirst = -1, zeroLast = -1;
  for (size_t k = 0; k < xs.size() && c < j; ++k) {
    const int ki = static_cast<int>(k);
    if (bestFirst < 0 || cross[k] < cross[static_cast<size_t>(bestFirst)])
      bestFirst = bestLast = ki;
    else if (cross[k] == cross[static_cast<size_t>(bestFirst)])
      bestLast = ki;
    // Samples without such a number are tracked apart because they are preferred below, even over
    // samples with fewer crossings.
    if (nums[k] == 0) {
      if (zeroFirst < 0 || cross[k] < cross[static_cast<size_t>(zeroFirst)])
        zeroFirst = zeroLast = ki;
      else if (cross[k] == cross[static_cast<size_t>(zeroFirst)])
        zeroLast = ki;
    }
    const bool boundary = k + 1 == xs.size() || xs[k + 1] > X1(c + 1);
    if (!boundary)
      continue;
    const int from = zeroFirst >= 0 ? zeroFirst : bestFirst, to = zeroFirst >= 0 ? zeroLast : bestLast;
    double u = xs[static_cast<size_t>(from)], m = xs[static_cast<size_t>(to)];
    if (m > X2(c)) {
      u = std::min<double>(X1(c + 1) - 5, u);
      // Narrows a wide candidate range to where the overhang, in whole units, is least; B is the
      // first such index and A the last.
      if (m - u > 3) {
        int B = -1, A = -1;
        for (int r = from; r <= to; ++r) {
          const int o = static_cast<int>(over[static_cast<size_t>(r)]);
          if (B < 0 || o < static_cast<int>(over[static_cast<size_t>(B)])) {
            B = A = r;
          } else if (o == static_cast<int>(over[static_cast<size_t>(B)])) {
            A = r;
          }
        }
        if (xs[static_cast<size_t>(B)] < m)
          u = std::max(u, xs[static_cast<size_t>(B)]);
        if (u < xs[static_cast<size_t>(A)] || A == B)
          m = std::min(m, xs[static_cast<size_t>(A)]);
      }
      // Keeps the two edges at least 3 apart: u = 50 and m = 51 become 48 and 53.
      if (m - u < 3) {
        const double u0 = u, m0 = m;
        u = std::min(m0 - 3, u0);
        m = std::max(m0, u0 + 3);
      }
      X2(c) = std::max<float>(X2(c), static_cast<float>(u));
      X1(c + 1) = std::min<float>(X1(c + 1), static_cast<float>(m));
    }
    bestFirst = bestLast = zeroFirst = zeroLast = -1;
    ++c;
  }
}

// Splits a column wherever two successive selected tokens of a row both have their hit points in
// it. Each split restarts the token walk, so the new columns are tested too.
void CustEForecast::SplitColumnsAtTokenPairs(Token* firstToken, Edges& X1s, Edges& X2s, int& count, int& last,
                                             int start, int rowFrom, int rowTo) const {
  const size_t size = std::min(X1s.size(), X2s.size());
  while (count <= kMaxColumns - 2) {
    bool split = false;
    const Token* p = nullptr;
    for (Token* q = firstToken; q && !split; q = q->next) {
      if (!IsSelectedText(q) || q->row < rowFrom || q->row > rowTo)
        continue;
      if (p && p->row == q->row) {
        const float hp = HitPointX(p), hq = HitPointX(q);
        for (int k = std::max(start, 0); k <= last && static_cast<size_t>(k) < size; ++k) {
          const float a = X1s[static_cast<size_t>(k)], b = X2s[static_cast<size_t>(k)];
          if (hp >= a && hp <= b && hq >= a && hq <= b) {
            X1s.insert(X1s.begin() + k + 1, q->left);
            // With p ending at 40 and q starting at 50 the left part ends at 47; with p ending at
            // 48 the middle of the gap, 49, is used.
            X2s.insert(X2s.begin() + k, std::max(q->left - 3, (p->right + q->left) / 2));
            // Each insertion pushes out the last entry, so the lists need a spare entry beyond
            // count or a live column is lost.
            X1s.pop_back();
            X2s.pop_back();
            ++count;
            ++last;
            split = true;
            break;
          }
        }
      }
      p = q;
    }
    if (!split)
      return;
  }
}

} // namespace WRT
} // namespace Brevanteclor

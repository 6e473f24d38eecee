/*
 * Refines a table's column edges. RefineColumns goes through the columns from the left:
 * AnalyseColumn gathers the evidence on one column, such as token counts, header cells and
 * sub-column ranges, and ApplyColumnRules acts on it and returns the column to go on with.
 * ReconcileSubColumns serves the analysis by settling the best row's ranges against those added
 * from other rows. Later passes work on the resulting columns, first for straddling headers, then
 * for text below the table and last, if asked, for weak columns.
 */
#include "engine/templates/CustEForecast.h"

#include "engine/templates/CustEForecastRefineState.h"
#include "engine/templates/CustEForecastTokens.h"
#include "engine/templates/SubColumnReconciliation.h"
#include "engine/tokens/TextToken.h"
#include "engine/tokens/Tokenizer.h"

#include <algorithm>

namespace Brevanteclor {
namespace WRT {

using namespace CustEForecastTokens;

namespace CustEForecastTokens {

// L and R hold all sub-column ranges found, A and B the bestCount ranges of the best row. The walk
// looks for ranges in L and R without a partner in the best row and either moves their edges off
// number tokens or gives up and adopts the best row alone. False means only that the restart
// budget ran out.
bool ReconcileSubColumns(std::vector<float>& L, std::vector<float>& R, const std::vector<float>& A,
                         const std::vector<float>& B, int bestCount, const std::vector<NumberSpan>& numbers,
                         int restartBudget) {
  const int na = bestCount;
  const int n = static_cast<int>(L.size());
  if (na <= 0 || na >= n || R.size() != L.size() || static_cast<size_t>(na) > A.size() ||
      static_cast<size_t>(na) > B.size())
    return true;
  // Only the row's own ranges are compared: a test against the cleared
  // entries after them would take every later range for extra and move its
  // edges onto numbers of the next columns, leaving columns that overlap.
  auto at = [na](const std::vector<float>& v, int k) {
    return k >= 0 && k < na ? v[static_cast<size_t>(k)] : -1.0f;
  };
  bool adopt = false;
  int restarts = 0;
  for (int i = 0, q = 0; i < n && !adopt;) {
    const size_t I = static_cast<size_t>(i);
    // A range is extra when it lies wholly before the best row's first range, after its last, or
    // between two neighbouring ones.
    const bool extra = (i == 0 && q == 0 && at(A, 0) > R[0]) || (q == na - 1 && L[I] > at(B, q)) ||
                       (q > 0 && q - 1 < na && L[I] > at(B, q - 1) && (q >= na || at(A, q) > R[I])) ||
                       (q + 1 < na && at(A, q + 1) > R[I] && L[I] > at(B, q));
    if (!extra) {
      ++i;
      ++q;
      continue;
    }
    bool restart = false, explained = false;
    for (const NumberSpan& t : numbers) {
      // A left edge inside a number moves to 2 before the number's x, so the same test cannot hit
      // again. With a number from 48 to 70, an edge at 50 goes to 46, unless the best row's
      // previous range ends beyond 45; then there is no room and the best row is adopted.
      if (L[I] >= t.x - 1 && L[I] <= t.right) {
        explained = true;
        if (q > 0 && q - 1 < na && at(B, q - 1) + 3 > t.x)
          adopt = true;
        else {
          L[I] = t.x - 2;
          restart = true;
        }
      } else if (R[I] >= t.x - 1 && R[I] <= t.right + 1) {
        explained = true;
        // q never falls behind i, as it steps by one or two whenever i steps by one. So q + 1 < n
        // also keeps I + 1 inside L.
        if (q + 1 < n && t.right > L[I + 1] - 3)
          adopt = true;
        else {
          R[I] = t.right + 2;
          restart = true;
        }
      }
      if (explained)
        break;
    }
    if (restart) {
      if (++restarts > restartBudget)
        return false;
      i = q = 0;
    } else if (!explained) {
      q += 2;
      ++i;
    }
  }
  if (adopt) {
    L.assign(A.begin(), A.begin() + na);
    R.assign(B.begin(), B.begin() + na);
  }
  return true;
}

} // namespace CustEForecastTokens

bool CustEForecast::RefineState::TakesPart(const Token* t) const {
  return IsSelectedText(t) && !t->spanning && t->row >= firstTableRow && t->row <= lastRow;
}

// Fills a with the evidence on column p and leaves the columns as they are. The unused tails of
// the range lists hold -1, and the result is false only when the sub-column ranges cannot be
// settled within the budget.
bool CustEForecast::AnalyseColumn(RefineState& st, int p, ColumnAnalysis& a) const {
  a = ColumnAnalysis();
  a.bestLefts.assign(static_cast<size_t>(kMaxColumns), -1.0f);
  a.bestRights.assign(static_cast<size_t>(kMaxColumns), -1.0f);
  const float colL = st.X1(p), colR = st.X2(p);
  a.colLeft = colL;
  a.colRight = colR;
  // 2. The column's frame: tolerance, header and hint columns inside.
  a.tol = p == 0 ? 2.0f : std::min(2.0f, (colL - st.X2(p - 1)) / 2);
  const bool last = p == st.count - 1, only = st.count == 1;
  // A header cell may stick out of the column and still count, as long as it stays clear of the
  // neighbouring columns. A lone column takes every header cell.
  for (int c = 0; c < st.hCount; ++c) {
    const float hl = st.hX1s[static_cast<size_t>(c)], hr = st.hX2s[static_cast<size_t>(c)];
    const bool within = hl > colL - a.tol && hr <= colR;
    bool in;
    if (only)
      in = true;
    else if (last)
      in = within || hl > st.X2(p - 1);
    else if (p == 0)
      in = within || hr < st.X1(p + 1);
    else
      in = within || (hl > st.X2(p - 1) && hr < st.X1(p + 1));
    if (in) {
      if (a.t == 0)
        a.firstHeader = c;
      ++a.t;
    }
  }
  if (!hintColX1s.empty() && hintColX1s.size() == hintColX2s.size()) {
    for (size_t c = 0; c < hintColX1s.size(); ++c)
      if ((colL - 1) * gridScale <= hintColX1s[c] && (colR + 1) * gridScale >= hintColX2s[c]) {
        if (a.h == 0)
          a.firstHint = static_cast<int>(c);
        else if (a.h == 1)
          a.secondHint = static_cast<int>(c);
        ++a.h;
      }
  }

  auto insideX = [&](float x) { return x > colL - a.tol && x < colR - 1; };
  const int upperRow = st.headerLastRowNo - 1;
  // 3. First walk: counts, the best row of side-by-side intervals, extents.
  Edges subL, subR;
  int subRow = 0;
  int upperSeen = 0, lowerSeen = 0;
  const Token* prevFiltered = nullptr;
  const Token* prevInside = nullptr;
  for (Token* t = st.first; t; t = t->next) {
    if (!IsSelectedText(t) || t->spanning || t->row < st.firstTableRow)
      continue;
    if (t->row > st.lastRow)
      break;
    const double fs = FontSizeOf(t);
    // Distance from the last header row to the first row below it, in font sizes: 18 units at size
    // 12 give 1.5. Tokens of all columns count for this.
    if (prevFiltered && t->row > st.headerLastRowNo && prevFiltered->row == st.headerLastRowNo && fs > 1)
      a.spacing = (t->lineY - prevFiltered->lineY) / fs;
    prevFiltered = t;
    int setIndex = -1;
    float x1, x2;
    GetTokenXRange(t, setIndex, x1, x2);
    if (!insideX(x1))
      continue;
    // Builds the disjoint intervals of the current row. A token that overlaps the last interval
    // widens it, another one opens a new interval, and a new row starts afresh.
    if (t->row > subRow) {
      subRow = t->row;
      subL.assign(1, x1);
      subR.assign(1, x2);
    } else if (!subL.empty() && x1 <= subR.back()) {
      subL.back() = std::min(subL.back(), x1);
      subR.back() = std::max(subR.back(), x2);
    } else if (subL.size() < static_cast<size_t>(kMaxColumns)) {
      subL.push_back(x1);
      subR.push_back(x2);
    }
    if (a.h == 2) {
      const size_t second = static_cast<size_t>(a.secondHint);
      const int L = TruncToInt(static_cast<double>(x1) * gridScale),
                R = TruncToInt(static_cast<double>(x2) * gridScale);
      const int hit = TruncToInt(static_cast<double>(t->left) * gridScale) +
                      tokenizer->GetVLineHitTolerance(static_cast<int>(TextSize(t)), L, R);
      if (hit >= hintColX1s[second] && hit <= hintColX2s[second])
        ++a.hintHits;
    }
    ++a.m;
    if (st.IsDataRow(t->row)) {
      if (IsNumber(t->AsText().GetText(), false, 0, europNumbers))
        ++a.numbers;
      const int n = static_cast<int>(subL.size());
      if (n > a.bestCount) {
        // A higher interval count is only accepted when the gaps or nearby rows support it. The
        // first data token passes at once, since a single range needs no proof.
        if (CheckRowFillsColumns(0.15, st.first, subL, subR, n, subRow, 4, 5, false, 0, 0, -1)) {
          std::copy(subL.begin(), subL.end(), a.bestLefts.begin());
          std::copy(subR.begin(), subR.end(), a.bestRights.begin());
          a.bestCount = n;
          a.bestHits = 1;
          a.bestRow = subRow;
        } else if (n == 2) {
          ++a.failedTwoWay;
        }
      } else if (n == a.bestCount) {
        ++a.bestHits;
      }
      if (!a.anyExtent) {
        a.minX1 = a.maxX1 = x1;
        a.minX2 = a.maxX2 = x2;
        a.anyExtent = true;
      } else {
        a.minX1 = std::min(a.minX1, x1);
        a.maxX1 = std::max(a.maxX1, x1);
        a.minX2 = std::min(a.minX2, x2);
        a.maxX2 = std::max(a.maxX2, x2);
      }
      // U and W are set only while the column has a single token in each of the last two header
      // rows; a second one clears the pointer. Data tokens are then counted by which of the two
      // header tokens they line up with.
      if (a.U && a.W) {
        const int tolerance = HitPoint(t) - TruncToInt(t->left);
        if (a.W->left < a.U->left && t->left < std::min(a.U->left - 2, a.W->right))
          ++a.alignA;
        else if (a.U->right < a.W->left && a.U->right < t->left + static_cast<float>(tolerance))
          ++a.alignB;
      } else if (a.t > 1) {
        const size_t h0 = static_cast<size_t>(a.firstHeader);
        if (t->left < (st.hX1s[h0] + st.hX2s[h0]) / 2)
          ++a.alignA;
      }
    } else if (st.IsHeaderRow(t->row)) {
      ++a.k;
      if (t->row == upperRow) {
        ++a.j;
        a.lastHeader = t;
        a.U = upperSeen++ == 0 ? t : nullptr;
      } else if (t->row == st.headerLastRowNo) {
        a.lastHeader = t;
        a.W = lowerSeen++ == 0 ? t : nullptr;
      }
    }
    if (prevInside && (t->left > prevInside->right || t->right < prevInside->left) && TextSize(t) > 3 &&
        TextSize(prevInside) > 3 && IsNumber(t->AsText().GetText(), false, 0, europNumbers) &&
        IsNumber(prevInside->AsText().GetText(), false, 0, europNumbers))
      a.adjacentNumbers = true;
    a.F = std::max(a.F, static_cast<float>(fs));
    prevInside = t;
  }
  // lastHeader is kept only when it is the column's sole header token.
  if (a.k >= 2)
    a.lastHeader = nullptr;

  // 4. The sub-column list: the best row, with every fitting token range.
  Edges L(a.bestLefts.begin(), a.bestLefts.begin() + a.bestCount),
      R(a.bestRights.begin(), a.bestRights.begin() + a.bestCount);
  for (Token* t = st.first; t; t = t->next) {
    if (!st.TakesPart(t) || !insideX(t->left))
      continue;
    int setIndex = 0;
    float x1, x2;
    GetTokenXRange(t, setIndex, x1, x2);
    const size_t pos = static_cast<size_t>(std::upper_bound(L.begin(), L.end(), x1) - L.begin());
    // A range is added only if more than 1 unit stays free on both sides, so the list remains
    // sorted and disjoint. Between 10 to 30 and 60 to 80, a range 35 to 55 goes in and 28 to 50
    // does not.
    if ((pos == 0 || x1 > R[pos - 1] + 1) && (pos == L.size() || x2 < L[pos] - 1) &&
        L.size() < static_cast<size_t>(kMaxColumns)) {
      L.insert(L.begin() + static_cast<std::ptrdiff_t>(pos), x1);
      R.insert(R.begin() + static_cast<std::ptrdiff_t>(pos), x2);
    }
  }
  const int na = a.bestCount;
  const int n = static_cast<int>(L.size());
  // Reconciling is needed only when other rows added ranges to those of the best row.
  if (na > 0 && na < n) {
    std::vector<NumberSpan> numbers;
    for (Token* t = st.first; t; t = t->next)
      if (st.TakesPart(t) && insideX(t->left) && t->AsText().isNumber)
        numbers.push_back({static_cast<float>(HitPoint(t)), t->right});
    // Each restart moves an edge onto a number token; past a budget the
    // pass fails rather than spend unbounded work on a crowded column.
    if (!ReconcileSubColumns(L, R, a.bestLefts, a.bestRights, na, numbers, 4 * kMaxColumns))
      return false;
  }
  a.subLefts = L;
  a.subRights = R;
  a.s = static_cast<int>(L.size());
  a.subLefts.resize(static_cast<size_t>(kMaxColumns), -1.0f);
  a.subRights.resize(static_cast<size_t>(kMaxColumns), -1.0f);
  return true;
}

bool CustEForecast::RefineColumns(bool, Edges& X1s, Edges& X2s, int& count, Edges& hX1s, Edges& hX2s, int& hCount,
                                  int headerLastRowNo, int headerRowCount, int firstTableRow, int lastRow,
                                  Token* firstToken, int bandTop, int bandBottom, const int*, int ruleScore,
                                  bool mergeWeak) const {
  // Brings the lists to at least kMaxColumns entries and clamps the counts, because the accessors
  // below index without a check.
  for (Edges* e : {&X1s, &X2s, &hX1s, &hX2s})
    if (e->size() < static_cast<size_t>(kMaxColumns))
      e->resize(static_cast<size_t>(kMaxColumns), 0.0f);
  count = std::max(0, std::min(count, kMaxColumns));
  hCount = std::max(0, std::min(hCount, kMaxColumns));
  auto X1 = [&](int c) -> float& { return X1s[static_cast<size_t>(c)]; };
  auto X2 = [&](int c) -> float& { return X2s[static_cast<size_t>(c)]; };
  RefineState st{X1s,           X2s,     count,      hX1s,    hX2s,       hCount,    headerLastRowNo, headerRowCount,
                 firstTableRow, lastRow, firstToken, bandTop, bandBottom, ruleScore, mergeWeak};
  auto isData = [&](const Token* t) { return st.IsDataRow(t->row); };
  auto takesPart = [&](const Token* t) { return st.TakesPart(t); };

  // 1. The column loop: analyse each column, then split, join or keep it.
  if (firstToken) {
    ColumnAnalysis analysis;
    // p advances by the returned index rather than by one, since the rules may change the columns
    // at p. A negative index ends the refinement with false.
    for (int p = 0; p < count;) {
      if (!AnalyseColumn(st, p, analysis))
        return false;
      const int next = ApplyColumnRules(st, p, analysis);
      if (next < 0)
        return false;
      p = next;
    }
  }

  // Header cells that straddle two columns join them when the second holds
  // one lone data token.
  for (int h = 0; h < hCount; ++h) {
    const float hl = hX1s[static_cast<size_t>(h)], hr = hX2s[static_cast<size_t>(h)];
    for (int l = 0; l + 1 < count; ++l) {
      const float w0 = X2(l) - X1(l), w1 = X2(l + 1) - X1(l + 1);
      // The header must start before the last fifth of column l and end after the first fifth of
      // the next. For columns 0 to 100 and 110 to 210, a cell from 60 to 150 qualifies because 60
      // < 80 and 150 > 130.
      if (!(hl > X1(l) && hl < X2(l) - 0.2f * w0 && hr > X1(l + 1) + 0.2f * w1 && hr < X2(l + 1)))
        continue;
      int A = 0, S = 0, B = 0, C = 0;
      const Token* T = nullptr;
      for (Token* t = firstToken; t; t = t->next) {
        if (!takesPart(t) || !isData(t))
          continue;
        if (t->left >= X1(l) && t->right < X2(l))
          ++A;
        if (t->left >= X1(l) && t->left < X2(l) - 0.2f * w0)
          ++S;
        if (t->left >= X1(l + 1) && t->right < X2(l + 1))
          ++B;
        if (t->left >= X1(l + 1) && t->left < X2(l + 1) - 0.2f * w1) {
          ++C;
          T = t;
        }
      }
      // With C at 1 and B at 0, the one token starting in the second column also runs out over its
      // right edge. The columns are joined only if that token is alone on its row across the
      // table.
      if (A > 0 && A == S && C == 1 && B == 0 && T) {
        int onRow = 0;
        for (Token* t = firstToken; t; t = t->next)
          if (IsSelectedText(t) && !t->spanning && t->row == T->row)
            ++onRow;
        if (onRow == 1)
          RemoveColumnEdge(l, X1s, X2s, count);
      }
      break;
    }
  }
  // Text below the table widens a column when it keeps clear of the next.
  for (int q = 0; q < count; ++q) {
    for (Token* t = firstToken; t; t = t->next) {
      if (!IsSelectedText(t) || t->row <= lastRow || !(t->lineY < bandBottom))
        continue;
      // Changes are made in place, so later tokens are measured against the widened edges. With a
      // column from 100 to 150 and the next at 200, text from 110 to 180 moves the right edge to
      // 180, while text ending at 197 comes too close. The last column is not widened to the
      // right.
      if (q + 1 < count && t->left > X1(q) && t->right < X1(q + 1) - 5 && t->right > X2(q))
        X2(q) = t->right;
      if (t->left < X1(q) && (q == 0 || t->left > X2(q - 1) + 5))
        X1(q) = t->left;
    }
  }
  // Runs last because it weighs tokens against the final edges.
  if (mergeWeak)
    MergeWeakColumns(X1s, X2s, count, firstTableRow, lastRow, firstToken);
  return true;
}

} // namespace WRT
} // namespace Brevanteclor

// The single-row column check: when a page ends with one row structure, a
// boundary between two of its columns that running text crosses goes.
#include "engine/forecast/ForecastStructCalc.h"

#include "engine/tokens/TextToken.h"
#include "engine/tokens/Tokenizer.h"

#include <algorithm>

namespace Brevanteclor {
namespace WRT {

// Joins neighbouring columns of the first table row in place when running text crosses the
// boundary between them. Each sweep reads the column limits, then scans the token list once per
// boundary between p and k, tallying how text with lineY after from and up to to starts and ends
// around it. Some token pairs confirm a boundary at once; otherwise the tallies, mostly as shares
// of leftStarts, choose a join or none. A join ends the sweep because the limits no longer fit the
// row, and the next sweep reads them afresh.
void ForecastStructCalc::CheckTokensAcrossVertLines(const std::shared_ptr<Tokenizer>& tokenizer, int from, int to) {
  if (!tokenizer || tokenizer->tableRows.empty())
    return;
  Tokenizer& tz = *tokenizer;
  // Each sweep removes one column or ends the check: at most one sweep per
  // column. A row of many columns over many tokens could still cost columns
  // squared times tokens: past the visit budget the row stays as it is.
  constexpr int64_t visitBudget = 40000000;
  int64_t visits = 0;
  for (size_t sweeps = tz.tableRows.front().Columns.size() + 1; sweeps > 0; --sweeps) {
    std::vector<int> L, R;
    tz.GetRowColumns(0, L, R);
    const size_t c = L.size();
    if (c < 2)
      return;
    bool removed = false;
    for (size_t k = 1; k < c && !removed; ++k) {
      const size_t p = k - 1;
      const bool hasK1 = k + 1 < c, hasK2 = k + 2 < c;
      int s = -1, e = -1, leftStarts = 0, shortLeft = 0, closeShortLeft = 0, crossers = 0, wideCrossers = 0,
          deepCrossers = 0, closeDeep = 0, rightStarts = 0, startsInK = 0, startsInLeftHalf = 0;
      int64_t sumRight = 0;
      double o = 0.0;
      int64_t m = 0;
      bool confirmed = false;
      for (Token* T = tz.sequentialTokens; T && !confirmed; T = T->next) {
        if (++visits > visitBudget)
          return;
        if (T->GetKind() != Token::Text || T->AsText().GetText().empty() || !(from < T->lineY && T->lineY <= to))
          continue;
        const TextToken& tt = T->AsText();
        const Token* N = T->next;
        // sameLine is false when there is no next token, so the tests on it below also guard the
        // use of N.
        const bool sameLine = N && N->row == T->row;
        const int64_t x0 = GridX(T->left), x1 = GridX(T->right);
        const int64_t E = x0 + tz.GetVLineHitTolerance(static_cast<int>(tt.GetText().size()), static_cast<int>(x0),
                                                       static_cast<int>(x1));
        // 3.1 Two numbers side by side confirm the boundary.
        if (tt.isNumber && InRange(E, L[p], R[p]) && N && sameLine && N->GetKind() == Token::Text &&
            N->AsText().isNumber) {
          const int64_t n0 = GridX(N->left), n1 = GridX(N->right);
          const int64_t NE = n0 + tz.GetVLineHitTolerance(static_cast<int>(N->AsText().GetText().size()),
                                                          static_cast<int>(n0), static_cast<int>(n1));
          if (InRange(NE, L[k], R[k])) {
            confirmed = true;
            break;
          }
        }
        // 3.2 Placement.
        bool toStep5 = false;
        // Tokens that start outside the reach of p skip the left-hand tallies. One that starts
        // there but ends beyond column k + 1 is dropped and counts for neither side.
        if ((p > 0 && x0 <= R[p - 1]) || x0 >= L[k]) {
          toStep5 = true;
        } else if (hasK1 && x1 > R[k + 1]) {
          continue;
        } else {
          ++leftStarts;
          if (x1 < L[k]) {
            // 3.3 Ends before column k.
            ++shortLeft;
            if (sameLine) {
              const double d = N->left - T->right;
              if (d < tt.fontSize)
                ++closeShortLeft;
              // The next word's right edge is compared on the grid as it
              // stands, the fraction of a unit kept.
              const float nRight = static_cast<float>(GridUnitsPerPoint) * N->right;
              // A wide blank before a word that ends within column k confirms the boundary: at
              // font size 10, a gap of 120 exceeds the limit of 100.
              if (static_cast<double>(nRight) <= static_cast<double>(R[k]) + 1.0 && d > 10.0 * tt.fontSize) {
                confirmed = true;
                break;
              }
            }
          } else if (x0 < Mid(L[p], R[p])) {
            // 3.4 A crosser.
            ++crossers;
            sumRight += x1;
            // A crosser that reaches k + 1 is wide only if it ends past that column's middle and
            // short of k + 2. One that stops earlier is deep only past the middle of k; the rest
            // count just as crossers.
            if (hasK1 && x1 >= L[k + 1]) {
              if ((!hasK2 || x1 < L[k + 2]) && x1 > Mid(L[k + 1], R[k + 1]))
                ++wideCrossers;
            } else if (x1 > Mid(L[k], R[k])) {
              ++deepCrossers;
              m = std::max(m, x1 - 2);
              if (sameLine && N->left - T->right < tt.fontSize)
                ++closeDeep;
            }
          }
          toStep5 = true;
        }
        if (!toStep5)
          continue;
        // 3.5 Starts right of column k.
        if (hasK1 && x0 > R[k]) {
          // The last-column test must come first, because L[k + 2] exists only when k + 1 is not
          // the last column.
          if (k + 1 == c - 1 || x0 < L[k + 2]) {
            ++rightStarts;
            continue;
          }
        }
        // 3.6 Starts inside column k.
        if (InRange(E, L[k], R[k])) {
          ++startsInK;
          if (InRange(E, L[k], Mid(L[k], R[k]))) {
            ++startsInLeftHalf;
            int column = static_cast<int>(p), filter = -1;
            if (LocateTokenColumn(T, column, filter, &s) < 0)
              s = -1;
            // s, e and o are used only when startsInLeftHalf is 1, so they then describe that
            // single token.
            o = tt.fontSize;
            e = static_cast<int>(std::max<int64_t>(e, x1));
          }
        }
      }
      if (confirmed)
        continue;
      // 4. Decision.
      const double t = leftStarts;
      if (t <= 0)
        continue;
      const int average = crossers > 0 ? static_cast<int>(sumRight / crossers) : 0;
      enum { keep, joinPK, joinPKK1, widenJoin, addJoin } action = keep;
      if (crossers > 0.9 * t && deepCrossers > 0.7 * t) {
        // Of 20 left starts, 19 crossers, 16 of them deep, and 1 close short word give 17 > 16.
        // That short word also offsets one start in k, so 2 starts there still allow the join.
        if (deepCrossers + closeShortLeft > 0.8 * t && startsInK - closeShortLeft <= 1)
          action = joinPK;
        else if (startsInLeftHalf == 1 && IsNarrowSplitInSegment(p, L, R, s, e, o, average))
          action = joinPK;
        else if (wideCrossers + closeDeep > 0.8 * t && rightStarts - closeDeep <= 1)
          action = hasK1 ? joinPKK1 : joinPK;
      } else {
        // Short words may make up for missing crossers here. With 20 left starts, 8 short and 11
        // crossers give 19 > 18, 7 deep ones exceed both 5 and 6, and k may hold at most 1 start.
        if (shortLeft + crossers > 0.9 * t &&
            (deepCrossers > 0.5 * t || (deepCrossers > 5 && deepCrossers > 0.3 * t)) && 0.1 * t > startsInK)
          action = widenJoin;
        else if (startsInLeftHalf == 1 && crossers > 0.9 * t && IsNarrowSplitInSegment(p, L, R, s, e, o, average))
          action = addJoin;
      }
      if (action == keep)
        continue;
      // 5. Joins on the first row's columns.
      std::vector<ColumnRow::Column>& cols = tz.tableRows.front().Columns;
      if (k >= cols.size())
        return;
      // Widths are computed in 64 bits and limited to the range 0 to 2000000000, so the cast to 32
      // bits cannot overflow.
      auto clampWidth = [](int64_t w) {
        return static_cast<int32_t>(std::max<int64_t>(0, std::min<int64_t>(w, 2000000000)));
      };
      switch (action) {
      case joinPK:
        cols[p].width = clampWidth(static_cast<int64_t>(R[k]) - L[p]);
        cols.erase(cols.begin() + static_cast<std::ptrdiff_t>(k));
        break;
      case joinPKK1:
        cols[p].width = clampWidth(static_cast<int64_t>(R[k + 1]) - L[p]);
        cols.erase(cols.begin() + static_cast<std::ptrdiff_t>(k), cols.begin() + static_cast<std::ptrdiff_t>(k + 2));
        break;
      // The joined column reaches at least to m, the furthest deep crosser's right edge less 2.
      // With x 100, widths 300 and 200 and m 700, the width becomes 600 rather than 500.
      case widenJoin:
        cols[p].width =
            clampWidth(std::max<int64_t>(m - cols[p].x, static_cast<int64_t>(cols[p].width) + cols[k].width));
        cols.erase(cols.begin() + static_cast<std::ptrdiff_t>(k));
        break;
      // Adds the two widths only, so a gap between the columns is left out, unlike in joinPK.
      case addJoin:
        cols[p].width = clampWidth(static_cast<int64_t>(cols[p].width) + cols[k].width);
        cols.erase(cols.begin() + static_cast<std::ptrdiff_t>(k));
        break;
      default: break;
      }
      removed = true;
    }
    if (!removed)
      return;
  }
}

} // namespace WRT
} // namespace Brevanteclor

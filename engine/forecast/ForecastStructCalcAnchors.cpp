// Where a column's text really stands (its average middle and the common
// right edge of its numbers), how many number columns of a stored row line
// up with a pending layout, and whether a vertical boundary at a position
// is free of text.
#include "engine/forecast/ForecastStructCalc.h"

#include "engine/NumberRecognition.h"
#include "engine/tokens/TextToken.h"
#include "engine/tokens/Tokenizer.h"

#include <algorithm>
#include <cstdlib>

namespace Brevanteclor {
namespace WRT {

namespace AnchorTestsDetail {

bool IsAnchorText(const Token* t) { return t && t->selected && t->GetKind() == Token::Text; }

// Where a band walk starts: the given token, unless there is none or the
// token before it is no text or lies inside the band already (the walk
// would miss that line's start).
const Token* BandWalkStart(const Token* start, const Token* first, int top) {
  // Bands are open at the top and closed at the bottom, so a previous token with lineY equal to
  // top is outside the band and the walk may begin at the given start. Only a strictly greater
  // lineY forces it back to the first token.
  if (!start)
    return first;
  const Token* p = start->prev;
  if (p && (p->lineY > top || p->GetKind() != Token::Text))
    return first;
  return start;
}

} // namespace AnchorTestsDetail

// Walks the whole token list and gathers two results for column k from the band. A mid of 0 marks
// an index outside the columns; otherwise mid falls back to the nominal middle when no text
// qualifies. A numberRight of -1 means no common right edge was found, which callers must test
// before using it.
void ForecastStructCalc::ColumnAnchor(int& mid, int& numberRight, const std::vector<int32_t>& L,
                                      const std::vector<int32_t>& R, int k, int top, int bottom) const {
  namespace D = AnchorTestsDetail;
  const size_t n = std::min(L.size(), R.size());
  numberRight = -1;
  if (k < 0 || static_cast<size_t>(k) >= n) {
    mid = 0;
    return;
  }
  const size_t c = static_cast<size_t>(k);
  const int32_t nominal = Mid(L[c], R[c]);
  mid = nominal;
  if (!FirstToken())
    return;
  int64_t numbers = 0, numRightSum = 0, count = 0, midSum = 0, maxX1 = 0, minX1 = 0;
  double fontSum = 0;
  for (const Token* t = FirstToken(); t; t = t->next) {
    if (!D::IsAnchorText(t) || !(top < t->lineY && t->lineY <= bottom))
      continue;
    const int64_t x0 = GridX(t->left), x1 = GridX(t->right);
    const int64_t st = std::max<int64_t>(x0, TokenStart(t) - GridUnitsPerPoint);
    // Skips text that reaches past the outer edge of a neighbouring column, since it spans several
    // columns, and text that doesn't overlap column k at all.
    if ((c > 0 && x0 < L[c - 1]) || (c + 1 < n && x1 > R[c + 1]) || st >= R[c] || x1 <= L[c])
      continue;
    const TextToken& tt = t->AsText();
    // Numbers are gathered before the middle test below, so one can shape the right edge without
    // counting towards mid.
    if (IsNumber(tt.GetText(), true, 0, EuropNumbers)) {
      maxX1 = numbers ? std::max(maxX1, x1) : x1;
      minX1 = numbers ? std::min(minX1, x1) : x1;
      ++numbers;
      fontSum += tt.fontSize;
      numRightSum += x1;
    }
    // The extent is cut at the middles of the neighbouring columns, so text running over into them
    // can't drag the average far away.
    int64_t h = x0, e = x1;
    if (c > 0)
      h = std::max<int64_t>(h, Mid(L[c - 1], R[c - 1]));
    if (c + 1 < n)
      e = std::min<int64_t>(e, Mid(L[c + 1], R[c + 1]));
    const int hi = static_cast<int>(h), ei = static_cast<int>(e);
    const bool cl = SourceTokenizer->ExceedsCharSpacing(t, hi, ei, L[c], false);
    const bool cr = SourceTokenizer->ExceedsCharSpacing(t, hi, ei, R[c], false);
    // Text starting left of the column needs cl to count. Text ending right of it must start
    // before R[c], with cl true and cr false.
    if ((R[c] >= e && (h >= L[c] || cl)) || (h < R[c] && cl && !cr)) {
      ++count;
      midSum += Half(h + e);
    }
  }
  // One number proves no alignment. With an average font size of 10, the right edges must spread
  // over less than 20 points in grid units. Testing the count first also keeps the division from
  // meeting zero.
  if (numbers > 1 &&
      2.0 * GridUnitsPerPoint * (fontSum / static_cast<double>(numbers)) > static_cast<double>(maxX1 - minX1))
    numberRight = static_cast<int>(numRightSum / numbers);
  if (count > 0)
    mid = static_cast<int>(midSum / count);
}

// Pairs number edges greedily from left to right. Moving q past each match keeps the order and
// counts a layout column at most once.
int ForecastStructCalc::CountLinedUpNumberColumns(int row, const std::vector<int32_t>& L, const std::vector<int32_t>& R,
                                                  int top, int bottom) const {
  const std::vector<ColumnRow>& rows = SourceTokenizer->tableRows;
  if (row < 0 || static_cast<size_t>(row) >= rows.size())
    return 0;
  const ColumnRow& cr = rows[static_cast<size_t>(row)];
  std::vector<int32_t> RL, RR;
  SourceTokenizer->GetRowColumns(row, RL, RR);
  const int rowTop = row > 0 ? rows[static_cast<size_t>(row) - 1].Bottom : 0;
  const size_t n = std::min(L.size(), R.size());
  // The layout's number anchors, measured once each, when first asked.
  std::vector<int> layoutRight(n, 0);
  // A separate flag is needed because -1 is a valid result, and each measurement walks all the
  // tokens again.
  std::vector<bool> measured(n, false);
  size_t q = 0;
  int count = 0;
  for (size_t c = 0; c < RL.size(); ++c) {
    int mid = 0, a = -1;
    ColumnAnchor(mid, a, RL, RR, static_cast<int>(c), rowTop, cr.Bottom);
    // Also leaves before RR[c] is read when the row has fewer right edges than left ones.
    if (a < 0)
      continue;
    for (size_t i = q; i < n; ++i) {
      if (!measured[i]) {
        int ignored = 0;
        ColumnAnchor(ignored, layoutRight[i], L, R, static_cast<int>(i), top, bottom);
        measured[i] = true;
      }
      const int b = layoutRight[i];
      // A fifth of the narrower column: widths 100 and 60 give 12, so edges 11 apart match and 12
      // apart don't. Below width 5 the limit is 0 and nothing matches.
      const int64_t limit =
          std::min<int64_t>(static_cast<int64_t>(R[i]) - L[i], static_cast<int64_t>(RR[c]) - RL[c]) / 5;
      // Every layout column from q on is looked at: one row column may be met
      // by more than one of them, each counted.
      if (b >= 0 && std::llabs(static_cast<long long>(b) - a) < limit) {
        ++count;
        q = i + 1;
      }
    }
  }
  return count;
}

// Takes the rightmost text left of c and the leftmost text right of c, then tests the gap between
// them. Ranges are checked with the adjusted start st, but the edges kept are x0.
bool ForecastStructCalc::IsGapClearAround(int a, int b, int c, int d, int top, int bottom, int g,
                                          const Token* start) const {
  namespace D = AnchorTestsDetail;
  bool anyLeft = false, anyRight = false;
  int64_t left = 0, right = 0;
  for (const Token* t = D::BandWalkStart(start, FirstToken(), top); t; t = t->next) {
    if (!D::IsAnchorText(t) || !(top < t->lineY && t->lineY <= bottom))
      continue;
    const int64_t x0 = GridX(t->left);
    const int64_t st = std::max<int64_t>(x0, TokenStart(t) - GridUnitsPerPoint);
    if (InRange(st, a, c)) {
      left = anyLeft ? std::max(left, x0) : x0;
      anyLeft = true;
    }
    if (InRange(st, c, b)) {
      right = anyRight ? std::min(right, x0) : x0;
      anyRight = true;
    }
  }
  if (!anyLeft)
    return true;
  // Without text on the right, d stands in as the right edge; if d isn't positive either, the
  // result is false.
  const int64_t m = !anyRight ? (d > 0 ? d : 0) : right;
  return m > 0 && IsClearOfGap(static_cast<int>(m), static_cast<int>(left), b, g);
}

// Numbers block more readily than words. With x = 100, w is 98: a number spanning 90 to 120
// blocks, while a word there with st = 90 doesn't. A word at 105 within the limit blocks only when
// textTest is off, because its box doesn't contain w.
bool ForecastStructCalc::IsBoundaryFree(int x, int top, int bottom, bool textTest, int limit,
                                        const Token* start) const {
  namespace D = AnchorTestsDetail;
  const int64_t w = static_cast<int64_t>(x) - 2;
  for (const Token* t = D::BandWalkStart(start, FirstToken(), top); t; t = t->next) {
    if (!D::IsAnchorText(t) || !(top < t->lineY && t->lineY <= bottom))
      continue;
    const int64_t x0 = GridX(t->left), x1 = GridX(t->right);
    const int64_t st = std::max<int64_t>(x0, TokenStart(t) - GridUnitsPerPoint);
    if (st > limit)
      continue;
    if (IsNumber(t->AsText().GetText(), true, 0, EuropNumbers)) {
      if (InRange(w, x0, x1) || InRange(st, w, limit))
        return false;
    } else if (st >= static_cast<int64_t>(x) - 1 && (!textTest || InRange(w, x0, x1))) {
      return false;
    }
  }
  return true;
}

} // namespace WRT
} // namespace Brevanteclor

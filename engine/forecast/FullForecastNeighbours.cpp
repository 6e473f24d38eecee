// The column edges of a run's table combined with those of a page that
// continues it, neighbouring columns kept apart where they would touch.
#include "engine/FullForecast.h"

#include "engine/Raise.h"

#include "engine/NumberRecognition.h"
#include "engine/options/Options.h"
#include "engine/tokens/TextToken.h"
#include "engine/tokens/Tokenizer.h"

#include <algorithm>

namespace Brevanteclor {
namespace WRT {

// Merges the second edge set L2, R2 into L, R and writes the result to the table's first row. A
// result of 0 means that some pair of columns could not be kept apart; L and R may then be partly
// changed, but the row is not.
int FullForecast::SeparateTouchingColumns(const std::shared_ptr<Tokenizer>& runTokenizer, int yShift, int height,
                                          std::vector<int32_t>& L, std::vector<int32_t>& R,
                                          const std::vector<int32_t>& L2, const std::vector<int32_t>& R2,
                                          Token* first) {
  if (L.empty())
    return 1;
  if (!runTokenizer)
    WRT_THROW(wrongParam);
  Tokenizer& tz = *runTokenizer;
  const size_t n = std::min(std::min(L.size(), R.size()), std::min(L2.size(), R2.size()));
  if (tz.tableRows.empty() || tz.tableRows.front().Columns.size() < n)
    return 0;
  const int bottom = yShift + height;
  // R[i - 1] is settled while column i is handled, so the last right edge has no later step and is
  // merged here.
  auto lastRule = [&](size_t i) {
    if (i + 1 == R.size())
      R[i] = std::max(R[i], R2[i]);
  };
  auto tolerance = [&](const Token* t) {
    return tz.GetVLineHitTolerance(t->GetTextLength(), ForecastStructCalc::GridX(t->left),
                                   ForecastStructCalc::GridX(t->right));
  };
  for (size_t i = 0; i < n; ++i) {
    if (i == 0) {
      L[0] = std::min(L[0], L2[0]);
      if (R.size() == 1)
        R[0] = std::max(R[0], R2[0]);
      continue;
    }
    const int h = std::max(R[i - 1], R2[i - 1]);
    const int m = std::min(L[i], L2[i]);
    // Computed in 64 bits so that the addition cannot overflow. Edges 22 and 24 leave a gap; 22
    // and 23 count as touching.
    if (static_cast<int64_t>(h) + 1 < m) {
      L[i] = m;
      R[i - 1] = h;
      lastRule(i);
      continue;
    }
    // The columns would touch: a token between them decides.
    const bool inBody = static_cast<int64_t>(R2[i - 1]) + 1 < L[i];
    const int top = inBody ? yShift : 0;
    const int end = inBody ? bottom : yShift;
    bool conflict = false;
    for (const Token* t = inBody ? first : tz.sequentialTokens; t && !conflict; t = t->next) {
      if (!t->selected || t->GetKind() != Token::Text || t->lineY <= top)
        continue;
      // Breaking off relies on the tokens being ordered by line.
      if (t->lineY > end)
        break;
      const int E = ForecastStructCalc::GridX(t->left);
      const bool number = IsNumber(t->AsText().GetText(), false, 0, EuropNumbers);
      // A number is tested from its exact left edge, text from one moved right by its tolerance.
      const int e = number ? E : E + tolerance(t);
      if (number && ForecastStructCalc::InRange(m - 2, E, ForecastStructCalc::GridX(t->right)))
        conflict = true;
      if (ForecastStructCalc::InRange(e, m - 2, h))
        conflict = true;
    }
    if (!conflict) {
      // The right edge gives way: with h = 30 and m = 28 the columns become ..26 and 28...
      L[i] = std::min(L2[i], L[i]);
      R[i - 1] = m - 2;
      lastRule(i);
      continue;
    }
    if (inBody)
      return 0;
    ForecastStructCalc calc(&tz, *Options);
    std::vector<int32_t> lefts(L2.begin(), L2.begin() + static_cast<std::ptrdiff_t>(n));
    std::vector<int32_t> rights(L.begin(), L.begin() + static_cast<std::ptrdiff_t>(n));
    const bool recur = calc.ColumnTokensRecur(lefts, rights, static_cast<int>(i), 0, yShift, yShift, bottom, nullptr);
    int line = -1, inGap = 0;
    // Two tokens of one line starting between column i - 1's left edge and column i's new one
    // would share a column, so the merge is refused.
    for (const Token* t = first; t; t = t->next) {
      if (!t->selected || t->GetKind() != Token::Text || t->lineY <= yShift)
        continue;
      if (t->lineY > bottom)
        break;
      if (t->row != line) {
        line = t->row;
        inGap = 0;
      }
      const int x = ForecastStructCalc::GridX(t->left) + tolerance(t);
      if (x >= L[i - 1] && x <= L2[i] - 2 && ++inGap >= 2)
        return 0;
    }
    if (!recur)
      return 0;
    L[i] = L2[i];
    R[i - 1] = L2[i] - 2;
    lastRule(i);
  }
  // Written only after every pair has passed; the size check at the top guarantees n columns here.
  ColumnRow& row = tz.tableRows.front();
  for (size_t j = 0; j < n; ++j) {
    row.Columns[j].x = L[j];
    row.Columns[j].width = R[j] - L[j];
  }
  row.Bottom = bottom;
  return 1;
}

} // namespace WRT
} // namespace Brevanteclor

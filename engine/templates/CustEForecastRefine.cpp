#include "engine/templates/CustEForecast.h"

#include "engine/templates/CustEForecastTokens.h"
#include "engine/tokens/Tokenizer.h"

#include <algorithm>

namespace Brevanteclor {
namespace WRT {

using namespace CustEForecastTokens;

// The per-column analysis with its split and join rules is not built yet:
// the column set from the earlier steps stands, and the final steps below
// (straddled header cells, text below the table, weak columns) run on it.
bool CustEForecast::RefineColumns(bool, Edges& X1s, Edges& X2s, int& count, Edges& hX1s, Edges& hX2s, int& hCount,
                                  int headerLastRowNo, int headerRowCount, int firstTableRow, int lastRow, Token* first,
                                  int, int bandBottom, const int*, int, bool mergeWeak) const {
  auto X1 = [&](int c) -> float& { return X1s[static_cast<size_t>(c)]; };
  auto X2 = [&](int c) -> float& { return X2s[static_cast<size_t>(c)]; };
  auto isData = [&](const Token* t) {
    return (t->row > headerLastRowNo && t->row <= lastRow) ||
           (t->row >= firstTableRow && t->row <= headerLastRowNo - headerRowCount);
  };
  auto takesPart = [&](const Token* t) {
    return IsSelectedText(t) && !t->spanning && t->row >= firstTableRow && t->row <= lastRow;
  };

  // Header cells that straddle two columns join them when the second holds
  // one lone data token.
  for (int h = 0; h < hCount; ++h) {
    const float hl = hX1s[static_cast<size_t>(h)], hr = hX2s[static_cast<size_t>(h)];
    for (int l = 0; l + 1 < count; ++l) {
      const float w0 = X2(l) - X1(l), w1 = X2(l + 1) - X1(l + 1);
      if (!(hl > X1(l) && hl < X2(l) - 0.2f * w0 && hr > X1(l + 1) + 0.2f * w1 && hr < X2(l + 1)))
        continue;
      int A = 0, S = 0, B = 0, C = 0;
      const Token* T = nullptr;
      for (Token* t = first; t; t = t->next) {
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
      if (A > 0 && A == S && C == 1 && B == 0 && T) {
        int onRow = 0;
        for (Token* t = first; t; t = t->next)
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
    for (Token* t = first; t; t = t->next) {
      if (!IsSelectedText(t) || t->row <= lastRow || !(t->lineY < bandBottom))
        continue;
      if (q + 1 < count && t->left > X1(q) && t->right < X1(q + 1) - 5 && t->right > X2(q))
        X2(q) = t->right;
      if (t->left < X1(q) && (q == 0 || t->left > X2(q - 1) + 5))
        X1(q) = t->left;
    }
  }
  if (mergeWeak)
    MergeWeakColumns(X1s, X2s, count, firstTableRow, lastRow, first);
  return true;
}

} // namespace WRT
} // namespace Brevanteclor

// How many lines of a band a column layout holds whole: the test by which
// a run of pages whose tables are not dominated by one set can still be
// taken as one table laid out in those columns.
#include "engine/forecast/ForecastStructCalc.h"

#include "engine/tokens/TextToken.h"
#include "engine/tokens/Tokenizer.h"

#include <algorithm>

namespace Brevanteclor {
namespace WRT {

void ForecastStructCalc::CountFittingLines(const Token* first, int top, int bottom, int& count,
                                           const std::vector<int32_t>& lefts,
                                           const std::vector<int32_t>& rights) const {
  const size_t n = std::min(lefts.size(), rights.size());
  bool open = false;
  int line = 0;
  int fitted = 0;
  bool allFit = true;
  for (const Token* t = first; t; t = t->next) {
    if (!t->selected || t->GetKind() != Token::Text || t->AsText().GetText().size() < 2)
      continue;
    if (t->lineY > bottom)
      break;
    if (t->lineY <= top)
      continue;
    if (!open || t->row != line) {
      if (open && allFit && fitted > 1)
        ++count;
      open = true;
      line = t->row;
      fitted = 0;
      allFit = true;
    }
    if (!allFit)
      continue;
    const int32_t x0 = GridX(t->left), x1 = GridX(t->right);
    bool fits = false;
    for (size_t i = 0; i < n && !fits; ++i)
      fits = lefts[i] <= x0 && x1 <= rights[i];
    if (fits)
      ++fitted;
    else
      allFit = false;
  }
}

} // namespace WRT
} // namespace Brevanteclor

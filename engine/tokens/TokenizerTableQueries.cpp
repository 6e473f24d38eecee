// Queries of the table structure passes: how many columns of one layout
// meet the cells of another, the first token of a band of lines, the page's
// last three lines.
#include "engine/tokens/Tokenizer.h"

#include <algorithm>
#include <limits>

namespace Brevanteclor {
namespace WRT {

namespace TokenizerTableQueriesDetail {

// The cells of a holding x (a cell reaches from the middle of the gap
// before its column, 0 for the first, to its column's right); -1 unless
// exactly one does.
int CellOf(const std::vector<int32_t>& lefts, const std::vector<int32_t>& rights, int64_t x) {
  const size_t n = std::min(lefts.size(), rights.size());
  int found = -1;
  for (size_t c = 0; c < n; ++c) {
    const int64_t from = c == 0 ? 0 : (static_cast<int64_t>(rights[c - 1]) + lefts[c]) / 2;
    if (from <= x && x <= rights[c]) {
      if (found >= 0)
        return -1;
      found = static_cast<int>(c);
    }
  }
  return found;
}

} // namespace TokenizerTableQueriesDetail

int Tokenizer::CountColumnMatches(const std::vector<int32_t>& aLefts, const std::vector<int32_t>& aRights,
                                  const std::vector<int32_t>& bLefts, const std::vector<int32_t>& bRights) {
  using TokenizerTableQueriesDetail::CellOf;
  const size_t n = std::min(bLefts.size(), bRights.size());
  int count = 0;
  for (size_t k = 0; k < n; ++k) {
    const int cell = CellOf(aLefts, aRights, (static_cast<int64_t>(bLefts[k]) + bRights[k]) / 2);
    if (cell < 0)
      continue;
    if (k + 1 < n && CellOf(aLefts, aRights, (static_cast<int64_t>(bLefts[k + 1]) + bRights[k + 1]) / 2) == cell)
      continue;
    ++count;
  }
  return count;
}

Token* Tokenizer::FindTokenInYRange(Token* from, int top, int bottom) {
  for (Token* t = from; t; t = t->next)
    if (t->selected && t->GetKind() == Token::Text && !t->AsText().GetText().empty() && top < t->lineY &&
        t->lineY <= bottom)
      return t;
  return nullptr;
}

int Tokenizer::FindGapStart(Token* from, int top, int bottom, int left, int right, int bound) {
  // Grid positions of hostile coordinates are clamped before the cast.
  auto grid = [](float x) -> int64_t {
    if (!(x == x))
      return 0;
    return static_cast<int64_t>(std::max(-2.0e8f, std::min(2.0e8f, x)) * 10.0f);
  };
  int64_t found = 0;
  for (Token* t = from; t; t = t->next) {
    if (!t->selected || t->GetKind() != Token::Text || t->AsText().GetText().empty() || t->lineY <= top ||
        t->lineY > bottom)
      continue;
    const int64_t x1 = grid(t->left), x2 = grid(t->right);
    if (x2 <= left || x2 > right || x1 < bound)
      continue;
    if (found <= 0 || x1 < found)
      found = x1;
  }
  return static_cast<int>(std::max<int64_t>(std::numeric_limits<int>::min(), found));
}

void Tokenizer::UpdateLastLines(Token* from) {
  LastLineY = SecondLastLineY = ThirdLastLineY = -1;
  for (Token* t = from; t; t = t->next) {
    if (t->GetKind() != Token::Text || t->AsText().GetText().empty() || t->lineY == LastLineY)
      continue;
    ThirdLastLineY = SecondLastLineY;
    SecondLastLineY = LastLineY;
    LastLineY = t->lineY;
  }
}

} // namespace WRT
} // namespace Brevanteclor

// Tokens cut at the gaps of a forecast column set and joined inside its
// columns, below a given line: the forecast's repeated bands and segments
// tell where text that ran together belongs to two columns, or where one
// cell came apart.
#include "engine/tokens/Tokenizer.h"

#include "engine/page/Page.h"
#include "engine/tokens/TextToken.h"

#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace WRT {

namespace TokenizerColumnSetCutsDetail {

bool IsSelectedText(const Token* t) {
  return t && t->selected && t->GetKind() == Token::Text && !t->AsText().GetText().empty();
}
int32_t Grid(float x) {
  const float c = std::max(-2.0e8f, std::min(2.0e8f, x));
  return static_cast<int32_t>(c * 10.0f);
}
// The column of the set that holds [left, right] wholly, or -1.
int ColumnHolding(const ColumnData& set, int32_t left, int32_t right) {
  for (size_t k = 0; k < set.Count(); ++k)
    if (set.Lefts[k] <= left && right <= set.Rights[k])
      return static_cast<int>(k);
  return -1;
}
int PageNumberOf(const Tokenizer& tz) { return tz.GetPage() ? static_cast<int>(tz.GetPage()->GetNo()) : 0; }
bool InBand(int page, int lineY, const std::vector<TableSegment>& bands) {
  for (const TableSegment& b : bands)
    if (b.PageNo == page && b.Top < lineY && lineY <= b.Bottom)
      return true;
  return false;
}

} // namespace TokenizerColumnSetCutsDetail

void Tokenizer::MergeTokensByColumns(const ColumnData& set, int lineY, const std::vector<TableSegment>& bands) {
  namespace D = TokenizerColumnSetCutsDetail;
  const int page = D::PageNumberOf(*this);
  for (Token* t = sequentialTokens; t; t = t->next) {
    if (!D::IsSelectedText(t) || t->lineY <= lineY)
      continue;
    const double half = 0.5 * t->AsText().fontSize;
    for (const TableSegment& b : bands)
      if (b.PageNo == page && b.FirstLineY <= t->lineY && t->lineY - b.FirstLineY <= half)
        return;
    // Each merge takes the next token into this one; the merged token is
    // looked at again with its new neighbour.
    while (D::IsSelectedText(t->next) && t->next->row == t->row) {
      const int k = D::ColumnHolding(set, D::Grid(t->left), D::Grid(t->right));
      if (k < 0 || D::ColumnHolding(set, D::Grid(t->next->left), D::Grid(t->next->right)) != k ||
          !MergeWithNext(t))
        break;
    }
  }
}

namespace TokenizerColumnSetCutsDetail {

// Splits t after the run of spaces that holds the middle of a gap of the
// set; true when it split.
bool SplitAtGap(Tokenizer& tz, Token* t, const ColumnData& set) {
  const TextToken& tt = t->AsText();
  const std::u16string& text = tt.GetText();
  const auto& xs = tt.GetXPoses();
  const size_t n = std::min(text.size(), xs.size());
  for (size_t k = 0; k + 1 < set.Count(); ++k) {
    const double mid = (static_cast<double>(set.Rights[k]) + set.Lefts[k + 1]) / 20.0;
    if (!(t->left < mid && mid < t->right))
      continue;
    for (size_t i = 0; i < n; ++i) {
      if (text[i] != u' ')
        continue;
      const double end = i + 1 < n ? xs[i + 1] : t->right;
      if (!(xs[i] <= mid && mid <= end))
        continue;
      size_t j = i;
      while (j < n && text[j] == u' ')
        ++j;
      if (j < n && j > 0 && tz.IsXInsideToken(t, false, xs[j]))
        return true;
    }
  }
  return false;
}

} // namespace TokenizerColumnSetCutsDetail

void Tokenizer::SplitTokensAtColumnGaps(const ColumnData& set, int lineY, int mode) {
  namespace D = TokenizerColumnSetCutsDetail;
  if (set.Count() < 2)
    return;
  for (Token* t = sequentialTokens; t; t = t->next)
    if (D::IsSelectedText(t) && t->lineY > lineY)
      D::SplitAtGap(*this, t, set);
}

void Tokenizer::SplitTokensAtColumnGapsInBands(const ColumnData& set, int lineY,
                                               const std::vector<TableSegment>& bands) {
  namespace D = TokenizerColumnSetCutsDetail;
  if (set.Count() < 2)
    return;
  const int page = D::PageNumberOf(*this);
  for (Token* t = sequentialTokens; t; t = t->next)
    if (D::IsSelectedText(t) && t->lineY > lineY && D::InBand(page, t->lineY, bands))
      D::SplitAtGap(*this, t, set);
}

} // namespace WRT
} // namespace Brevanteclor

namespace Brevanteclor {
namespace WRT {

void Tokenizer::SplitTokensAtColumnGapsBetween(const ColumnData& set, int lineY, int lastY) {
  namespace D = TokenizerColumnSetCutsDetail;
  if (set.Count() < 2)
    return;
  for (Token* t = sequentialTokens; t; t = t->next)
    if (D::IsSelectedText(t) && t->lineY > lineY && t->lineY <= lastY)
      D::SplitAtGap(*this, t, set);
}

} // namespace WRT
} // namespace Brevanteclor

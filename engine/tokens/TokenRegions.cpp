#include "engine/tokens/TokenRegions.h"

#include "engine/Raise.h"
#include "engine/page/Page.h"
#include "engine/tokens/TextToken.h"
#include "engine/tokens/Tokenizer.h"

#include <algorithm>

namespace Brevanteclor {
namespace WRT {

Token* TokenRegions::LayOut(Tokenizer& tokenizer, int ocrMode, bool columnParagraphs) {
  tokenizer.CalcLayout(false, static_cast<WRT::Options::_OCR::Mode>(ocrMode), 0);
  Token* first = tokenizer.SortTokensForSequentialAccess(std::shared_ptr<Page>(), false, 0);
  if (first && columnParagraphs) {
    tokenizer.CalculateColumnParagraphs();
    first = tokenizer.sequentialTokens;
  }
  return first;
}

// A column region's tokens are its own region even where their rows are
// running text: the tokens come column by column.
TokenRegions::Kind TokenRegions::KindOf(const Token& t) {
  if (t.colParIndex > 0)
    return columnRegion;
  return t.inParagraph ? paragraphRegion : tableRegion;
}

int TokenRegions::NumberOf(const Token& t) { return KindOf(t) == columnRegion ? t.colParIndex : t.paragraph; }

bool TokenRegions::IsSelectedText(const Token* t) { return t && t->selected && t->GetKind() == Token::Text; }

bool TokenRegions::InRegion(const Token& first, const Token* t) {
  return IsSelectedText(t) && KindOf(*t) == KindOf(first) && NumberOf(*t) == NumberOf(first);
}

std::vector<Token*> TokenRegions::Collect(Token* first, Token*& after) {
  std::vector<Token*> tokens;
  Token* t = first;
  while (first && InRegion(*first, t)) {
    tokens.push_back(t);
    t = t->next;
  }
  after = t;
  return tokens;
}

bool TokenRegions::Gather(Token*& current, std::vector<Token*>& tokens) {
  if (!current)
    WRT_THROW(wrongParam);
  Token* after = nullptr;
  tokens = Collect(current, after);
  current = after && !tokens.empty() ? tokens.back() : nullptr;
  return !tokens.empty();
}

int TokenRegions::ColumnCount(const std::vector<Token*>& tokens, const Tokenizer* tokenizer) {
  int columns = 0;
  for (const Token* t : tokens)
    columns = std::max(columns, t->colParColumn);
  const int set = tokens.empty() ? -1 : tokens.front()->colParIndex - 1;
  if (tokenizer && set >= 0 && static_cast<size_t>(set) < tokenizer->GetColParCount())
    columns = std::max(columns,
                       static_cast<int>(std::min<size_t>(1000, tokenizer->GetColParColNum(static_cast<size_t>(set)))));
  return std::min(columns, 1000);
}

std::vector<std::pair<int, int>> TokenRegions::ColumnGroups(const std::vector<Token*>& tokens, int columns) {
  std::vector<long long> counts(static_cast<size_t>(std::max(columns, 0)) + 1, 0);
  for (const Token* t : tokens)
    if (!t->empty && t->colParColumn >= 1 && t->colParColumn <= columns)
      ++counts[static_cast<size_t>(t->colParColumn)];
  long long most = 0;
  for (int c = 1; c <= columns; ++c)
    most = std::max(most, counts[static_cast<size_t>(c)]);
  std::vector<std::pair<int, int>> groups;
  for (int c = 1; c <= columns; ++c) {
    if (static_cast<double>(counts[static_cast<size_t>(c)]) > 0.5 * static_cast<double>(most))
      groups.emplace_back(groups.empty() ? 1 : c, c);
    else if (!groups.empty())
      groups.back().second = c;
  }
  return groups;
}

bool TokenRegions::InGroup(const Token& t, const std::pair<int, int>& group) {
  return t.colParColumn >= group.first && t.colParColumn <= group.second;
}

void TokenRegions::BreakColumnParagraphs(Token* first, int column) {
  if (!first)
    WRT_THROW(wrongParam);
  if (KindOf(*first) != columnRegion)
    return;
  Token* lines[3] = {nullptr, nullptr, nullptr};
  size_t seen = 0;
  double previousGap = 100000;
  auto position = [](const Token* t) {
    const double v = t->bottom;
    return v == v && v < 9e18 && v > -9e18 ? static_cast<double>(static_cast<long long>(v)) : 0.0;
  };
  auto width = [](const Token* t) { return static_cast<double>(t->textEnd) - t->left; };
  for (Token* t = first; InRegion(*first, t); t = t->next) {
    if (t->colParColumn != column)
      continue;
    lines[0] = lines[1];
    lines[1] = lines[2];
    lines[2] = t;
    if (++seen < 3)
      continue;
    Token* l1 = lines[0];
    Token* l2 = lines[1];
    Token* l3 = lines[2];
    const TextToken& a = l2->AsText();
    const TextToken& b = l3->AsText();
    if (a.fontSize - b.fontSize > 1.5)
      l2->paragraphEnd = true;
    if (a.uniformFontID != 0 && b.uniformFontID != 0 && a.uniformFontID != b.uniformFontID)
      l2->paragraphEnd = true;
    if (0.75 * width(l3) > width(l2))
      l2->paragraphEnd = true;
    if (0.75 * width(l2) > width(l3))
      l3->paragraphEnd = true;
    const double gap = position(l2) - position(l1);
    const double nextGap = position(l3) - position(l2);
    if (gap > 1.44 * nextGap || gap > 1.44 * previousGap)
      l1->paragraphEnd = true;
    previousGap = gap;
  }
}

} // namespace WRT
} // namespace Brevanteclor

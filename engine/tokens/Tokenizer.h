#pragma once
// The tokens of one drawn page. This tokenizer takes its tokens ready-made,
// each with its row and column, so its layout passes keep what they are given:
// the page layout arrives with the tokenizer of the layout work.
#include "engine/page/Spaces.h"
#include "engine/tokens/Token.h"

#include "common/SimpleMatrix.h"

#include <memory>
#include <vector>

namespace Brevanteclor {
namespace WRT {

class Page;

class Tokenizer {
public:
  // toDisplay maps the selections (unrotated) onto the tokens' display space.
  explicit Tokenizer(const KOB::SimpleMatrix<UnrotatedSpace, Space>& toDisplay);
  Tokenizer(const Tokenizer&) = delete;
  Tokenizer& operator=(const Tokenizer&) = delete;

  // Appends in content-stream order; the tokenizer owns the token.
  void Add(std::unique_ptr<Token> token);
  // Text widths of the layout's columns, in characters, column 1 first.
  void SetColumnTextWidths(const std::vector<int32_t>& widths) { m_columnWidths = widths; }
  const std::vector<int32_t>& GetColumnTextWidths() const { return m_columnWidths; }

  // Marks the tokens whose box centre lies within one of the rectangles.
  void MarkSelectedTokens(const Selections& selections);
  // The rows and columns came with the tokens: nothing to compute.
  void CalcLayout(bool forTables, int ocrMode, int reserved);
  // Relinks the tokens by row, then by left edge; the first of them or null.
  Token* SortTokensForSequentialAccess(const std::shared_ptr<Page>& page, int a, int b);
  // The head of the list in content-stream order (links as made by Add).
  Token* GetFirstContentToken();

  size_t GetTokensCount() const { return m_tokens.size(); }

private:
  KOB::SimpleMatrix<UnrotatedSpace, Space> m_toDisplay;
  std::vector<std::unique_ptr<Token>> m_tokens;
  std::vector<int32_t> m_columnWidths;
};

} // namespace WRT
} // namespace Brevanteclor

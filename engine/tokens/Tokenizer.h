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

class Font;
class Page;

// One drawn character as the drawing hands it to the tokenizer.
struct DrawnChar {
  uint16_t code = 0;
  // x, y (bottom), width, height in the page's drawing space (y downwards).
  double box[4] = {0, 0, 0, 0};
  int rotation = 0;
  double outline[6] = {0, 0, 0, 0, 0, 0};
  int paintOrder = 0;
  int32_t color = 0;
  std::shared_ptr<Font> font;
  bool gapBefore = false;
  uint16_t nextCode = 0;
  uint16_t afterNextCode = 0;
};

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

  // One drawn character. Words and lines are built from them by the layout
  // work; until then the characters are kept as given.
  void AddChar(uint16_t code, const double (&box)[4], const int& rotation, const double (&outline)[6], int paintOrder,
               int32_t color, const std::shared_ptr<Font>& font, bool, bool gapBefore, bool, int, uint16_t nextCode,
               uint16_t afterNextCode);
  const std::vector<DrawnChar>& GetAddedChars() const { return m_chars; }

private:
  KOB::SimpleMatrix<UnrotatedSpace, Space> m_toDisplay;
  std::vector<std::unique_ptr<Token>> m_tokens;
  std::vector<int32_t> m_columnWidths;
  std::vector<DrawnChar> m_chars;
};

} // namespace WRT
} // namespace Brevanteclor

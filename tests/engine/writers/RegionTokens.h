#pragma once
// Hand-made token lists for the region writers' tests: selected text tokens
// in reading order, with the region marks the layout pass would set.
#include "engine/tokens/TextToken.h"

#include <memory>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace WRT {
namespace RegionTokens {

// A selected text token; its characters stand 5 points apart from left.
struct RegionToken {
  std::u16string text;
  float left, top, right, bottom;
  int row = -1, column = -1;
  bool inParagraph = true;
  int paragraph = 0;
  int colParIndex = 0, colParColumn = 1;
  double fontSize = 10;
  FontID font = 2;
};

class RegionList {
public:
  explicit RegionList(const std::vector<RegionToken>& specs) {
    for (const RegionToken& s : specs) {
      std::unique_ptr<TextToken> t(new TextToken(false, s.left, s.bottom, s.right, s.top));
      XPoses xs;
      for (size_t i = 0; i < s.text.size(); ++i)
        xs.push_back(s.left + 5.0f * static_cast<float>(i));
      t->SetChars(s.text, FontIDs(s.text.size(), s.font), xs, GlyphGeometries());
      t->left = s.left, t->right = s.right;
      t->SetTop(s.top);
      t->SetBottom(s.bottom);
      t->textEnd = s.right;
      t->selected = true;
      t->empty = false;
      t->row = s.row, t->column = s.column;
      t->inParagraph = s.inParagraph;
      t->paragraph = s.paragraph;
      t->colParIndex = s.colParIndex, t->colParColumn = s.colParColumn;
      t->fontSize = s.fontSize;
      t->uniformFontID = s.font;
      if (!tokens.empty()) {
        tokens.back()->next = t.get();
        t->prev = tokens.back().get();
      }
      tokens.push_back(std::move(t));
    }
  }
  Token* operator[](size_t i) { return tokens[i].get(); }
  std::vector<std::unique_ptr<TextToken>> tokens;
};

inline RegionToken Line(const char16_t* text, float left, float top, float right, float bottom) {
  RegionToken t;
  t.text = text;
  t.left = left, t.top = top, t.right = right, t.bottom = bottom;
  return t;
}

} // namespace RegionTokens
} // namespace WRT
} // namespace Brevanteclor

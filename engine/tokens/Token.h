#pragma once
// The tokens of a page as the engine core reads them: kind, selection mark,
// the link to the next token and, for text, its characters with their glyph
// parallelograms and its place in the layout's rows and columns.
#include "engine/page/Spaces.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace WRT {

class TextToken;

// One glyph as three corners of its parallelogram; the fourth is P1 + P2 - P0.
struct GlyphQuad {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  // The smallest axis-parallel rectangle holding the four corners.
  RectAlt GetBox() const;
  static GlyphQuad FromBox(const RectAlt& box);
};

class Token {
public:
  enum Kind : int { text = 0, bitmap = 1, control = 2, vectorPicture = 3 };

  explicit Token(Kind kind) : m_kind(kind) {}
  virtual ~Token() {}
  Token(const Token&) = delete;
  Token& operator=(const Token&) = delete;

  Kind GetKind() const { return m_kind; }
  // "WRT::operationNotAvailable" for another kind.
  TextToken& AsText();
  const TextToken& AsText() const;

  bool selected = false;
  Token* next = nullptr;
  RectAlt box;

private:
  Kind m_kind;
};

class TextToken : public Token {
public:
  TextToken() : Token(text) {}
  const std::u16string& GetText() const { return m_text; }
  void SetText(const std::u16string& text) { m_text = text; }

  // One per UTF-16 unit of the text.
  std::vector<GlyphQuad> glyphs;
  // 1-based row of the output line; the Y of that row in whole points.
  int32_t rowNo = 0;
  int32_t rowPos = 0;
  // 1-based column.
  int32_t columnNo = 0;

private:
  std::u16string m_text;
};

// The union of the non-empty glyph boxes of [first, end); all zero when none.
RectAlt CalcGlyphsRect(std::vector<GlyphQuad>::const_iterator first, std::vector<GlyphQuad>::const_iterator end);

} // namespace WRT
} // namespace Brevanteclor

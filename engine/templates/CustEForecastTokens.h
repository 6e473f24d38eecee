#pragma once
// Small token tests the template-driven table forecast's files share.
#include "engine/Geometry.h"
#include "engine/NumberRecognition.h"
#include "engine/tokens/Token.h"

#include <cmath>
#include <cstddef>

namespace Brevanteclor {
namespace WRT {
namespace CustEForecastTokens {

inline bool IsSelectedText(const Token* t) { return t && t->GetKind() == Token::Text && t->selected; }

// A row position inside [bandTop - 1, bandBottom]; every row when bandBottom < 0.
inline bool InBand(const Token* t, int bandTop, int bandBottom) {
  return bandBottom < 0 || (t->lineY >= bandTop - 1 && t->lineY <= bandBottom);
}

inline int TruncToInt(double v) { return TruncToInt32(v); }

inline size_t TextSize(const Token* t) { return t->GetKind() == Token::Text ? t->AsText().GetText().size() : 0; }

inline double FontSizeOf(const Token* t) { return t && t->GetKind() == Token::Text ? t->AsText().fontSize : 0.0; }

// Longer than one unit, or one unit that is not number punctuation.
inline bool HasWordText(const Token* t) {
  if (t->GetKind() != Token::Text)
    return false;
  const std::u16string& text = t->AsText().GetText();
  return text.size() > 1 || (text.size() == 1 && !IsNumberPunctuation(text[0]));
}

} // namespace CustEForecastTokens
} // namespace WRT
} // namespace Brevanteclor

#pragma once
// What a token of a drawn page is and where it lies, without the token.
#include "engine/page/Spaces.h"

#include <cstdint>
#include <vector>

namespace Brevanteclor {
namespace WRT {

struct TokenInfo {
  // Token::Kind: 0 text, 1 bitmap, 2 control, 3 vector picture.
  int32_t kind = 0;
  // Displayed page, normalised.
  RectAlt rect;
  // A text token's glyph union; the rect for the other kinds.
  RectAlt glyphRect;
};

typedef std::vector<TokenInfo> TokenInfos;

} // namespace WRT
} // namespace Brevanteclor

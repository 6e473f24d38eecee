#pragma once
// Two glyphs drawn over each other that make one letter: a spacing accent
// over its base letter, a circle round C or R, a stroke through L, O, D, T
// or Z, and a few symbol pairs.
#include "engine/fonts/FontTrackers.h"

namespace Brevanteclor {
namespace WRT {

// The character the existing one and the glyph make together, with the font
// it is shown in: a blank gives way to the other character; otherwise the
// existing character as base with the glyph as mark (keeping the existing
// font), then the other way round (keeping the glyph's font). False when the
// two make no letter.
bool ComposeOverlappedChars(char16_t existing, FontID existingFont, char16_t glyph, FontID glyphFont,
                            char16_t& outChar, FontID& outFont);

} // namespace WRT
} // namespace Brevanteclor

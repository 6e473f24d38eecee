#pragma once
// The text of one drawn glyph made fit for tokens: invalid units marked or
// the text dropped, typographic blanks and hyphens made plain, ligatures
// spelt out when the options ask for it.
#include <string>

namespace Brevanteclor {
namespace WRT {

class Options;

void CleanGlyphText(std::u16string& text, const Options& options);
// The letters of a Latin ligature (ff, fi, fl, ffi, ffl, st): true with out
// set, false with out emptied for any other character. "WRT::wrongParam"
// for NUL.
bool UnicodeSingleToMultiple(char16_t c, std::u16string& out);
// One font maps its straight double quote to the curly ones: back to U+0022
// there, every other character and font unchanged.
char16_t RemapQuoteForFont(char16_t c, const std::wstring& fontName);
// Characters whose font is looked up under the font's alternative name.
bool UsesUnicodeFontName(char16_t c);

} // namespace WRT
} // namespace Brevanteclor

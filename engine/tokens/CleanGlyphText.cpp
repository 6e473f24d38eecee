/*
 * Rewrites a glyph's text in place and answers small per-character questions about fonts.
 * CleanGlyphText works in stages: it replaces or rejects single units, then rejects NUL, and last
 * spells ligatures out through UnicodeSingleToMultiple. The functions keep no state between calls.
 */
#include "engine/tokens/CleanGlyphText.h"

#include "engine/Raise.h"
#include "engine/options/Options.h"

#include <algorithm>

namespace Brevanteclor {
namespace WRT {

namespace CleanGlyphTextDetail {
bool IsInvalid(char16_t u) {
  return (u >= 0x01 && u <= 0x1F) || u == 0x7F || u == 0x81 || u == 0x8D || u == 0x8F || u == 0x90 || u == 0x9D ||
         u == 0xFFFD;
}
} // namespace CleanGlyphTextDetail

void CleanGlyphText(std::u16string& text, const Options& options) {
  using namespace CleanGlyphTextDetail;
  const bool show = options.GetShowInvalidUnicodeChars();
  for (char16_t& u : text) {
    if (IsInvalid(u)) {
      // One invalid unit empties the whole text, earlier replacements included: "a" then U+0007
      // gives an empty text, or "a" then U+00A4 when invalid characters are shown.
      if (!show) {
        text.clear();
        return;
      }
      u = 0x00A4;
    } else if (u == 0x00A0 || (u >= 0x2002 && u <= 0x200D) || u == 0x2029) {
      u = 0x0020;
    } else if (u == 0x2010 || u == 0x2011) {
      u = 0x002D;
    } else if (u == 0xF8E8 || u == 0xF6DA) {
      u = 0x00AE;
    }
  }
  // IsInvalid does not count NUL, so NUL empties the text here whatever the show option says. This
  // must stay ahead of the ligature loop, where UnicodeSingleToMultiple throws for NUL.
  if (text.find(char16_t(0)) != std::u16string::npos) {
    text.clear();
    return;
  }
  if (!options.GetUnicodeExpandLigatures())
    return;
  // Only the ligatures of the presentation forms expand: text without one
  // stays as it is, without building it anew.
  if (std::none_of(text.begin(), text.end(), [](char16_t u) { return u >= 0xFB00; }))
    return;
  std::u16string out;
  // Spelling out "ffi" or "ffl" adds two units, so the spare four cover two of them before the
  // string has to grow.
  out.reserve(text.size() + 4);
  std::u16string letters;
  for (char16_t u : text) {
    if (UnicodeSingleToMultiple(u, letters))
      out += letters;
    else
      out += u;
  }
  text.swap(out);
}

bool UnicodeSingleToMultiple(char16_t c, std::u16string& out) {
  if (c == 0)
    WRT_THROW(wrongParam);
  switch (c) {
  case 0xFB00: out = u"ff"; return true;
  case 0xFB01: out = u"fi"; return true;
  case 0xFB02: out = u"fl"; return true;
  case 0xFB03: out = u"ffi"; return true;
  case 0xFB04: out = u"ffl"; return true;
  case 0xFB06: out = u"st"; return true;
  default: out.clear(); return false;
  }
}

char16_t RemapQuoteForFont(char16_t c, const std::wstring& fontName) {
  if ((c == 0x201C || c == 0x201D) && fontName == L"Arial Unicode MS")
    return u'"';
  return c;
}

bool UsesUnicodeFontName(char16_t c) {
  return (c >= 0x076E && c <= 0x1CFF) || (c >= 0x2322 && c <= 0x24FF) || (c >= 0x2670 && c <= 0xF71D) ||
         (c >= 0xF900 && c <= 0xFB00);
}

} // namespace WRT
} // namespace Brevanteclor

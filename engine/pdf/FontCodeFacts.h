#pragma once
// What the one-byte codes of a simple font give the page drawer: each code's
// advance and its text (as CleanGlyphText leaves it), asked of the font
// once instead of at every glyph shown. The font's answers do not change
// while it is loaded, so a remembered answer is the one it would give.
#include <cstdint>
#include <memory>
#include <string>

namespace Brevanteclor {
namespace WRT {

class Options;

namespace PDF {

class Font;

class FontCodeFacts {
public:
  // Texts longer than this (a glyph standing for a word) are asked each time.
  static constexpr size_t kMaxText = 6;

  // font must have one-byte codes (not Type 0) and outlive the facts.
  explicit FontCodeFacts(const Font& font);
  FontCodeFacts(const FontCodeFacts&) = delete;
  FontCodeFacts& operator=(const FontCodeFacts&) = delete;
  // Font::GetCharWidth_ of the code.
  double Width(unsigned char code) {
    const Code& c = m_codes[code];
    return c.widthKnown ? c.width : AskWidth(code);
  }
  // Font::GetUnicodeValue of the code after CleanGlyphText under options.
  void Text(unsigned char code, const Options& options, std::u16string& text);

private:
  double AskWidth(unsigned char code);

  struct Code {
    double width = 0;
    bool widthKnown = false;
    bool textKnown = false;
    uint8_t textSize = 0;
    char16_t text[kMaxText] = {};
  };
  const Font& m_font;
  // The two options the texts were normalised under (texts are dropped when
  // either differs).
  bool m_showInvalid = false;
  bool m_expandLigatures = false;
  std::unique_ptr<Code[]> m_codes;
};

} // namespace PDF
} // namespace WRT
} // namespace Brevanteclor

/*
 * Fills a 256-entry table lazily, one entry per code. The header's inline width lookup goes to the
 * font on its first miss, and the text path does the same for each code under the current options.
 * A change of either option drops the texts but keeps the widths, which depend on no option.
 */
#include "engine/pdf/FontCodeFacts.h"

#include "engine/options/Options.h"
#include "engine/pdf/Font.h"
#include "engine/tokens/CleanGlyphText.h"

namespace Brevanteclor {
namespace WRT {
namespace PDF {

FontCodeFacts::FontCodeFacts(const Font& font) : m_font(font), m_codes(new Code[256]) {}

double FontCodeFacts::AskWidth(unsigned char code) {
  Code& c = m_codes[code];
  c.width = m_font.GetCharWidth_(std::string(1, static_cast<char>(code)));
  c.widthKnown = true;
  return c.width;
}

void FontCodeFacts::Text(unsigned char code, const Options& options, std::u16string& text) {
  const bool showInvalid = options.GetShowInvalidUnicodeChars();
  const bool expandLigatures = options.GetUnicodeExpandLigatures();
  if (showInvalid != m_showInvalid || expandLigatures != m_expandLigatures) {
    for (size_t i = 0; i < 256; ++i)
      m_codes[i].textKnown = false;
    m_showInvalid = showInvalid;
    m_expandLigatures = expandLigatures;
  }
  Code& c = m_codes[code];
  if (c.textKnown) {
    text.assign(c.text, c.textSize);
    return;
  }
  text = m_font.GetUnicodeValue(std::string(1, static_cast<char>(code)));
  CleanGlyphText(text, options);
  // A text of seven units or more stays unknown, so the next call asks the font again.
  if (text.size() <= kMaxText) {
    std::copy(text.begin(), text.end(), c.text);
    c.textSize = static_cast<uint8_t>(text.size());
    c.textKnown = true;
  }
}

} // namespace PDF
} // namespace WRT
} // namespace Brevanteclor

#pragma once
// Fixed lists of (glyph name, 16-bit value): the codes of the standard
// encodings, and the Unicode values of glyph names. Each list is indexed once
// on first use; a name lookup gives the first value listed for the name, a
// value lookup the first name listed for the value. The index is the list's
// positions in name order (4 bytes an entry), not a table of copied names:
// the glyph names list alone holds some 4,500 names.
#include <cstdint>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Helpers {

class GlyphList {
public:
  struct Entry {
    const char* name; // null ends a list
    uint16_t value;
  };

  // Over a list ending with a null name; the list must outlive the index.
  explicit GlyphList(const Entry* entries);
  // Over owned entries (the lists made from the shipped ZapfDingbats font).
  explicit GlyphList(std::vector<std::pair<std::string, uint16_t>> entries);

  // False (value 0) for a name the list does not hold.
  bool GetValue(const std::string& name, uint16_t& value) const;
  // False (name unchanged) for a value the list does not hold.
  bool GetName(uint16_t value, std::string& name) const;
  size_t Size() const { return m_names.size(); }
  // The entries in list order.
  const std::vector<std::pair<const char*, uint16_t>>& GetEntries() const { return m_names; }

  // Encodings: glyph name to code.
  static const GlyphList& StandardList();
  static const GlyphList& MacRomanList();
  static const GlyphList& WinAnsiList();
  static const GlyphList& MacExpertList();
  static const GlyphList& SymbolList();
  static const GlyphList& ZapfDingbatsList();
  static const GlyphList& MacOSRomanList();
  static const GlyphList& PDFDocList();
  // Symbol codes in the private-use page 0xF000 of symbol TrueType fonts.
  static const GlyphList& SymbolPUAList();
  // Glyph names to Unicode.
  static const GlyphList& GlyphToUnicodeList();
  static const GlyphList& ExtraGlyphToUnicodeList();
  static const GlyphList& SymbolExtrasList();
  // The ZapfDingbats glyph names to their Unicode characters.
  static const GlyphList& ZapfDingbatsToUnicodeList();
  // Made from the ZapfDingbats font the program ships (data folder
  // "Fonts/ZAPFDING.TTF") the first time it is asked for: for each
  // ZapfDingbats glyph name, the code through which that font's Unicode
  // charmap reaches the glyph. Empty when the font is missing.
  static const GlyphList& ZapfDingbatsSubstituteList();
  // The character a name spells out by the naming convention of glyph
  // lists: "uniXXXX" (four hexadecimal digits, not a surrogate) or
  // "uXXXX" to "uXXXXXX" (up to U+10FFFF), either with a ".suffix"
  // variant. False (value 0) for any other name.
  static bool UnicodeFromName(const std::string& name, char32_t& value);

private:
  std::vector<std::pair<std::string, uint16_t>> m_owned;
  std::vector<std::pair<const char*, uint16_t>> m_names;
  void Index();
  // Positions in m_names, by name; among equal names in list order.
  std::vector<uint32_t> m_byName;
};

} // namespace Helpers
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor

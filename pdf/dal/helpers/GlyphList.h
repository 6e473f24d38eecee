#pragma once
// Fixed lists of (glyph name, 16-bit value): the codes of the standard
// encodings, and the Unicode values of glyph names. A list is grouped by the
// first character of its names, a separator before each group, so that a
// name lookup scans one group; the index holds, per first byte, where its
// group starts. A name lookup gives the first value listed for the name, a
// value lookup the first name listed for the value.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Helpers {

class GlyphList {
public:
  // A null name is a separator (value 1), which stands before each group
  // but the first, or ends the list (value 0).
  struct Entry {
    const char* name;
    uint16_t value;
  };

  // Over a grouped list; the list must outlive the index. A null list holds
  // nothing.
  explicit GlyphList(const Entry* entries);
  // Over owned entries (the lists made from the shipped ZapfDingbats font),
  // grouped here by first character, each group in the order given.
  explicit GlyphList(std::vector<std::pair<std::string, uint16_t>> entries);
  GlyphList(const GlyphList&) = delete;
  GlyphList& operator=(const GlyphList&) = delete;

  // False (value 0) for a name the list does not hold.
  bool GetValue(const std::string& name, uint16_t& value) const;
  // False (name unchanged) for a value the list does not hold.
  bool GetName(uint16_t value, std::string& name) const;
  // The named entries in list order, separators left out.
  std::vector<std::pair<const char*, uint16_t>> GetEntries() const;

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
  void Index();

  const Entry* m_list = nullptr;
  // Per first byte of a name (32 to 127 only), the position of its group's
  // first entry; -1 for none.
  std::array<int32_t, 256> m_first;
  // The owned lists' names and their grouped entries.
  std::vector<std::string> m_ownedNames;
  std::vector<Entry> m_ownedEntries;
};

} // namespace Helpers
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor

#include "pdf/cos/TextString.h"

#include "pdf/Raise.h"

#include <cstdint>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

namespace TextStringDetail {

// PDFDocEncoding (PDF 1.7, Annex D): the code unit of every byte, 0 where the code
// is undefined.
constexpr char16_t PDFDocUnits[256] = {
    // 0x00 - 0x17: control codes; only TAB, LF and CR are defined
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0x0009, 0x000A, 0, 0, 0x000D, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // 0x18 - 0x1F: breve, caron, circumflex, dot above, double acute, ogonek, ring, small tilde
    0x02D8, 0x02C7, 0x02C6, 0x02D9, 0x02DD, 0x02DB, 0x02DA, 0x02DC,
    // 0x20 - 0x7E: ASCII; 0x7F undefined
    0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x2B, 0x2C, 0x2D, 0x2E, 0x2F, 0x30, 0x31, 0x32,
    0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x40, 0x41, 0x42, 0x43, 0x44, 0x45,
    0x46, 0x47, 0x48, 0x49, 0x4A, 0x4B, 0x4C, 0x4D, 0x4E, 0x4F, 0x50, 0x51, 0x52, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58,
    0x59, 0x5A, 0x5B, 0x5C, 0x5D, 0x5E, 0x5F, 0x60, 0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6A, 0x6B,
    0x6C, 0x6D, 0x6E, 0x6F, 0x70, 0x71, 0x72, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7A, 0x7B, 0x7C, 0x7D, 0x7E, 0,
    // 0x80 - 0x8F: bullet, dagger, double dagger, ellipsis, em dash, en dash, florin, fraction slash,
    // single guillemets, minus, per mille, low and high double quotes
    0x2022, 0x2020, 0x2021, 0x2026, 0x2014, 0x2013, 0x0192, 0x2044, 0x2039, 0x203A, 0x2212, 0x2030, 0x201E, 0x201C,
    0x201D, 0x2018,
    // 0x90 - 0x9F: quotes, trade mark, fi, fl, L stroke, OE, S caron, Y diaeresis, Z caron, dotless i,
    // l stroke, oe, s caron, z caron; 0x9F undefined
    0x2019, 0x201A, 0x2122, 0xFB01, 0xFB02, 0x0141, 0x0152, 0x0160, 0x0178, 0x017D, 0x0131, 0x0142, 0x0153, 0x0161,
    0x017E, 0,
    // 0xA0: euro sign; 0xA1 - 0xFF: Latin-1, 0xAD undefined
    0x20AC, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9, 0xAA, 0xAB, 0xAC, 0, 0xAE, 0xAF, 0xB0, 0xB1, 0xB2,
    0xB3, 0xB4, 0xB5, 0xB6, 0xB7, 0xB8, 0xB9, 0xBA, 0xBB, 0xBC, 0xBD, 0xBE, 0xBF, 0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5,
    0xC6, 0xC7, 0xC8, 0xC9, 0xCA, 0xCB, 0xCC, 0xCD, 0xCE, 0xCF, 0xD0, 0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8,
    0xD9, 0xDA, 0xDB, 0xDC, 0xDD, 0xDE, 0xDF, 0xE0, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9, 0xEA, 0xEB,
    0xEC, 0xED, 0xEE, 0xEF, 0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF8, 0xF9, 0xFA, 0xFB, 0xFC, 0xFD, 0xFE,
    0xFF};

constexpr char16_t EscapeUnit = 0x001B;

void AppendUTF16BE(std::string& bytes, const std::u16string& text) {
  bytes.reserve(bytes.size() + 2 * text.size());
  for (char16_t unit : text) {
    bytes.push_back(static_cast<char>(unit >> 8));
    bytes.push_back(static_cast<char>(unit & 0xFF));
  }
}

char16_t UnitAt(const std::string& bytes, size_t position) {
  return static_cast<char16_t>((static_cast<unsigned char>(bytes[position]) << 8) |
                               static_cast<unsigned char>(bytes[position + 1]));
}

} // namespace TextStringDetail

bool PDFDocDecodeByte(unsigned char byte, char16_t& unit) {
  unit = TextStringDetail::PDFDocUnits[byte];
  return unit != 0;
}

bool PDFDocEncodeChar(char16_t unit, unsigned char& byte) {
  byte = 0;
  if (unit == 0)
    return false;
  // Most text is ASCII or Latin-1, where the byte is the unit itself.
  if (unit < 0x100 && TextStringDetail::PDFDocUnits[unit] == unit) {
    byte = static_cast<unsigned char>(unit);
    return true;
  }
  for (unsigned code = 0; code < 256; ++code) {
    if (TextStringDetail::PDFDocUnits[code] == unit) {
      byte = static_cast<unsigned char>(code);
      return true;
    }
  }
  return false;
}

bool TextStringDecode(const std::string& bytes, std::u16string& text, bool strict) {
  text.clear();
  const size_t size = bytes.size();
  if (size >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFE && static_cast<unsigned char>(bytes[1]) == 0xFF) {
    bool malformed = (size % 2) != 0;
    size_t position = 2;
    if (!malformed)
      text.reserve((size - 2) / 2);
    while (!malformed && position < size) {
      const char16_t unit = TextStringDetail::UnitAt(bytes, position);
      if (unit != TextStringDetail::EscapeUnit) {
        text.push_back(unit);
        position += 2;
        continue;
      }
      // Language escape: ESC, language code, optional country code, ESC. It marks
      // the language of the following text and is not part of it.
      if (size - position < 6) {
        malformed = true;
      } else if (TextStringDetail::UnitAt(bytes, position + 4) == TextStringDetail::EscapeUnit) {
        position += 6;
      } else if (size - position < 8) {
        malformed = true;
      } else {
        position += 8;
      }
    }
    if (malformed) {
      text.clear();
      if (strict)
        MUZ_THROW(ERR_PDF_SYNTAX);
      return false;
    }
    return true;
  }
  text.resize(size);
  for (size_t i = 0; i < size; ++i) {
    char16_t unit = 0;
    text[i] = PDFDocDecodeByte(static_cast<unsigned char>(bytes[i]), unit) ? unit : u' ';
  }
  return true;
}

std::string TextStringEncode(const std::u16string& text) {
  std::string bytes;
  bytes.reserve(text.size());
  bool fits = true;
  for (char16_t unit : text) {
    unsigned char byte = 0;
    if (!PDFDocEncodeChar(unit, byte)) {
      fits = false;
      break;
    }
    bytes.push_back(static_cast<char>(byte));
  }
  // Text beginning with the two characters that PDFDocEncoding spells FE FF would
  // be read back as UTF-16; it is written as UTF-16 so that it survives.
  if (fits && !(bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFE &&
                static_cast<unsigned char>(bytes[1]) == 0xFF))
    return bytes;
  bytes.assign("\xFE\xFF", 2);
  TextStringDetail::AppendUTF16BE(bytes, text);
  return bytes;
}

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor

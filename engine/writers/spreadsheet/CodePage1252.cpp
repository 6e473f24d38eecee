/*
 * Turns Unicode text into Windows-1252 bytes, one byte per character. UTF-8 input is first decoded
 * to UTF-16 units, which then take the same path as UTF-16 input through ToByte1252.
 */
#include "engine/writers/spreadsheet/CodePage1252.h"

#include <cstdint>

namespace Brevanteclor {
namespace WRT {
namespace {

// Windows-1252's characters 0x80 to 0x9F (0 where the code page has none).
const char16_t kHigh1252[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// ASCII and 0xA0 to 0xFF have the same value in the code page; the rest is searched in the table,
// whose index gives the byte: U+20AC is entry 0 and becomes 0x80.
char ToByte1252(uint32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
    return static_cast<char>(c);
  for (int i = 0; i < 32; ++i)
    if (kHigh1252[i] && kHigh1252[i] == c)
      return static_cast<char>(0x80 + i);
  return '?';
}

} // namespace

std::string CodePage1252FromU16(const std::u16string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
      ++i; // one character, one "?"
    // U+FFFD is not in the code page, so a surrogate half comes out as one question mark.
    out += ToByte1252(c >= 0xD800 && c <= 0xDFFF ? 0xFFFD : c);
  }
  return out;
}

std::string CodePage1252FromU8(const std::string& utf8) {
  std::u16string units;
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    uint32_t v = c;
    size_t n = 1;
    if (c >= 0xF0 && i + 3 < utf8.size()) {
      v = ((c & 0x07u) << 18) | ((utf8[i + 1] & 0x3Fu) << 12) | ((utf8[i + 2] & 0x3Fu) << 6) | (utf8[i + 3] & 0x3Fu);
      n = 4;
    } else if (c >= 0xE0 && i + 2 < utf8.size()) {
      v = ((c & 0x0Fu) << 12) | ((utf8[i + 1] & 0x3Fu) << 6) | (utf8[i + 2] & 0x3Fu);
      n = 3;
    } else if (c >= 0xC0 && i + 1 < utf8.size()) {
      v = ((c & 0x1Fu) << 6) | (utf8[i + 1] & 0x3Fu);
      n = 2;
    } else if (c >= 0xA0 && c < 0xC0) {
      v = c;
    } else if (c >= 0x80) {
      v = '?';
    }
    // A character above U+FFFF is replaced here, which keeps it to one unit and so one question
    // mark.
    units += v > 0xFFFF ? u'?' : static_cast<char16_t>(v);
    i += n;
  }
  return CodePage1252FromU16(units);
}

} // namespace WRT
} // namespace Brevanteclor

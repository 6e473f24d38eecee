#pragma once
// PDF text strings: PDFDocEncoding bytes, or UTF-16BE after the byte order mark
// FE FF. The program's text is UTF-16 in native order without a mark.
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

// The PDFDocEncoding code unit of a byte; false for the undefined codes (unit 0).
bool PDFDocDecodeByte(unsigned char byte, char16_t& unit);
// The byte whose PDFDocEncoding code unit is unit; false when there is none
// (always for unit 0, which sets byte to 0).
bool PDFDocEncodeChar(char16_t unit, unsigned char& byte);

// Decodes a PDF text string. Undefined PDFDocEncoding codes become spaces; UTF-16
// language escapes (U+001B, language, optional country, U+001B) are left out.
// Malformed UTF-16 (odd length, truncated escape) answers false with text empty,
// or raises "MUZ::ERR_PDF_SYNTAX" when strict.
bool TextStringDecode(const std::string& bytes, std::u16string& text, bool strict);
// Encodes text in PDFDocEncoding when every unit has a code and the result cannot
// be taken for UTF-16 (it does not start with FE FF); otherwise as FE FF followed
// by UTF-16BE.
std::string TextStringEncode(const std::u16string& text);

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor

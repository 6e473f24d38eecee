#pragma once
// Byte classes and token tests of PDF syntax. Every reader and writer of the
// library asks these, so that all agree on what white space, a delimiter or a
// number token is. The byte tests are table look-ups: the parsers call them for
// every byte they read.
#include <cstdint>
#include <string_view>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

namespace LexicalDetail {
enum : uint8_t { WhiteSpace = 1, Delimiter = 2, EOL = 4, Digit = 8, OctalDigit = 16, HexDigit = 32, NumberChar = 64 };

constexpr uint8_t ClassesOfByte(unsigned c) {
  uint8_t classes = 0;
  if (c == 0x00 || c == 0x09 || c == 0x0A || c == 0x0C || c == 0x0D || c == 0x20)
    classes |= WhiteSpace;
  if (c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' || c == '{' || c == '}' || c == '/' ||
      c == '%')
    classes |= Delimiter;
  if (c == 0x0A || c == 0x0D)
    classes |= EOL;
  if (c >= '0' && c <= '9')
    classes |= Digit | HexDigit | NumberChar;
  if (c >= '0' && c <= '7')
    classes |= OctalDigit;
  if ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))
    classes |= HexDigit;
  if (c == '+' || c == '-' || c == '.')
    classes |= NumberChar;
  return classes;
}

struct ByteClassTable {
  uint8_t entries[256];
  constexpr ByteClassTable() : entries() {
    for (unsigned c = 0; c < 256; ++c)
      entries[c] = ClassesOfByte(c);
  }
};
inline constexpr ByteClassTable byteClasses{};

inline bool HasClass(char c, uint8_t mask) { return (byteClasses.entries[static_cast<unsigned char>(c)] & mask) != 0; }
} // namespace LexicalDetail

// NUL, TAB, LF, FF, CR and space (not vertical tab).
inline bool IsWhiteSpace(char c) { return LexicalDetail::HasClass(c, LexicalDetail::WhiteSpace); }
// ( ) < > [ ] { } / %
inline bool IsDelimiter(char c) { return LexicalDetail::HasClass(c, LexicalDetail::Delimiter); }
inline bool IsEOL(char c) { return LexicalDetail::HasClass(c, LexicalDetail::EOL); }
inline bool IsDigit(char c) { return LexicalDetail::HasClass(c, LexicalDetail::Digit); }
inline bool IsOctalDigit(char c) { return LexicalDetail::HasClass(c, LexicalDetail::OctalDigit); }
inline bool IsHexDigit(char c) { return LexicalDetail::HasClass(c, LexicalDetail::HexDigit); }
// Neither white space nor a delimiter: part of a keyword, number or name token.
inline bool IsRegular(char c) {
  return !LexicalDetail::HasClass(c, LexicalDetail::WhiteSpace | LexicalDetail::Delimiter);
}

// Exactly "true" or "false".
bool IsBooleanText(std::string_view token);
// A non-empty token of only "+", "-", "." and digits, in any order: the object
// layer keeps a number's text as written and judges it only when converting.
bool IsNumberText(std::string_view token);
// A non-empty token of only digits.
bool IsUnsignedIntegerText(std::string_view token);

// Strings are written in the literal parenthesised form, never in hexadecimal.
inline bool PreferLiteralStrings() { return true; }

// A name or dictionary key: any bytes but NUL (a NUL byte cannot be written in a name).
inline bool IsValidName(std::string_view name) { return name.find('\0') == std::string_view::npos; }

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor

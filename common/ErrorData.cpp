/*
 * Converts each supported value type to the wide text that an error record stores. Numbers go
 * through one stream formatter, while narrow, UTF-8, UTF-16 and UTF-32 text goes through a
 * converter with a hex dump as fallback. Both paths run in the constructors, so a finished object
 * holds only text and no reference to its source.
 */
#include "common/ErrorData.h"

#include "common/Locale.h"
#include "common/StringConversions.h"

#include <sstream>

namespace Brevanteclor {
namespace KOB {

namespace {

template <class T> std::wstring FormatNumber(T value, int precision) {
  std::wostringstream out;
  ImbueStdLocaleW(out);
  // Integers pass 0 and keep the stream's default, since precision affects only floating-point
  // output.
  if (precision > 0)
    out.precision(precision);
  out << value;
  return out.str();
}

// "S8(c328)": each code unit as fixed-width lowercase hex.
template <class Unit> std::wstring Dump(const wchar_t* prefix, const Unit* units, size_t count, int digits) {
  static const wchar_t hex[] = L"0123456789abcdef";
  std::wstring text(prefix);
  text.reserve(text.size() + count * digits + 1);
  for (size_t i = 0; i < count; ++i) {
    // make_unsigned keeps a negative char from sign-extending. Byte 0xc3 with two digits is then
    // read from the high nibble down: shift 4 gives c, shift 0 gives 3.
    unsigned long long v = static_cast<typename std::make_unsigned<Unit>::type>(units[i]);
    for (int d = digits - 1; d >= 0; --d)
      text.push_back(hex[(v >> (4 * d)) & 0xF]);
  }
  text.push_back(L')');
  return text;
}

// Empty text returns early, so it stays empty and never turns into a bare prefix and bracket.
template <class Str, class Convert>
std::wstring ConvertOrDump(const Str& source, const wchar_t* prefix, int digits, Convert convert) {
  if (source.empty())
    return std::wstring();
  // The catch takes every type because Errors does not derive from std::exception. The output is
  // local to the try block, so a conversion that fails halfway leaves no partial text in the
  // result.
  try {
    std::wstring out;
    convert(source, out);
    return out;
  } catch (...) {
    return Dump(prefix, source.data(), source.size(), digits);
  }
}

std::wstring FromNarrow(const std::string& text) {
  return ConvertOrDump(text, L"S8(", 2, [](const std::string& s, std::wstring& out) { StrToWStr(s, out, 0); });
}

} // namespace

ErrorData::ErrorData(const wchar_t* text) {
  if (text)
    m_text = text;
}
ErrorData::ErrorData(bool value) : m_text(value ? L"1" : L"0") {}
// Character types are widened to integers so that the stream prints a number: 'A' gives "65".
// Going through signed char makes byte 0xff give "-1" whether or not plain char is signed.
ErrorData::ErrorData(char value) : m_text(FormatNumber(static_cast<int>(static_cast<signed char>(value)), 0)) {}
ErrorData::ErrorData(signed char value) : m_text(FormatNumber(static_cast<int>(value), 0)) {}
ErrorData::ErrorData(unsigned char value) : m_text(FormatNumber(static_cast<unsigned>(value), 0)) {}
ErrorData::ErrorData(short value) : m_text(FormatNumber(static_cast<int>(value), 0)) {}
ErrorData::ErrorData(unsigned short value) : m_text(FormatNumber(static_cast<unsigned>(value), 0)) {}
ErrorData::ErrorData(int value) : m_text(FormatNumber(value, 0)) {}
ErrorData::ErrorData(unsigned int value) : m_text(FormatNumber(value, 0)) {}
ErrorData::ErrorData(long value) : m_text(FormatNumber(value, 0)) {}
ErrorData::ErrorData(unsigned long value) : m_text(FormatNumber(value, 0)) {}
ErrorData::ErrorData(long long value) : m_text(FormatNumber(value, 0)) {}
ErrorData::ErrorData(unsigned long long value) : m_text(FormatNumber(value, 0)) {}
// Seven significant digits for float and fifteen for double hide binary rounding noise: 0.1 prints
// as "0.1", and one third as a float prints as "0.3333333".
ErrorData::ErrorData(float value) : m_text(FormatNumber(value, 7)) {}
ErrorData::ErrorData(double value) : m_text(FormatNumber(value, 15)) {}
ErrorData::ErrorData(const char* text) {
  if (text && *text)
    m_text = FromNarrow(text);
}
ErrorData::ErrorData(const std::string& text) : m_text(FromNarrow(text)) {}
ErrorData::ErrorData(const U8String& text)
    : m_text(ConvertOrDump(text, L"U8(", 2, [](const U8String& s, std::wstring& out) { U8ToWStr(s, out); })) {}
ErrorData::ErrorData(const std::u16string& text)
    : m_text(ConvertOrDump(text, L"U16(", 4,
                           [](const std::u16string& s, std::wstring& out) { U16ToWStr(s, out); })) {}
ErrorData::ErrorData(const std::u32string& text)
    : m_text(ConvertOrDump(text, L"U32(", 8,
                           [](const std::u32string& s, std::wstring& out) { U32ToWStr(s, out); })) {}

} // namespace KOB
} // namespace Brevanteclor

#include "engine/properties/PropertyTexts.h"

#include "common/ErrorNames.h"
#include "common/Locale.h"
#include "common/NumberParsing.h"
#include "engine/Raise.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cwchar>
#include <limits>
#include <locale>
#include <sstream>

namespace Brevanteclor {
namespace WRT {

namespace PropertyTextsDetail {

// An empty number text is refused by the common library's integer reader
// itself ("KOB::wrongParam" with its signature).
void RefuseEmptyInteger(const std::wstring& text) {
  int unused = 0;
  KOB::Str2Int(text, true, 10, unused);
}

// The common library's strict readers in its "C" locale: the whole text, one
// number (an empty text is their own "KOB::wrongParam").
bool ParseInt32(const std::wstring& text, int32_t& value) {
  int parsed = 0;
  if (!KOB::Str2Int(text, true, 10, parsed))
    return false;
  value = parsed;
  return true;
}

bool ParseDouble(const std::wstring& text, double& value) { return KOB::Str2Double(text, true, value); }

// Whether a parsed 32-bit value lies in T's range.
template <class T> bool Fits(int32_t v) {
  return v >= std::numeric_limits<T>::min() && v <= std::numeric_limits<T>::max();
}

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\n' || c == L'\v' || c == L'\f' || c == L'\r'; }

template <class T> std::wstring WriteInt(T value) {
  std::wostringstream out;
  KOB::ImbueStdLocaleW(out);
  out << static_cast<long long>(value);
  return out.str();
}

// Letter case folded by the global locale, both sides.
bool EqualsNoCase(const std::wstring& text, const wchar_t* word) {
  const std::locale global;
  const std::ctype<wchar_t>& ctype = std::use_facet<std::ctype<wchar_t>>(global);
  size_t i = 0;
  for (; word[i]; ++i) {
    if (i >= text.size() || ctype.tolower(text[i]) != ctype.tolower(word[i]))
      return false;
  }
  return i == text.size();
}

} // namespace PropertyTextsDetail

// An unparsable text and a value outside the type's range are told apart by
// the raising line only.
void StrToProp(const std::wstring& text, int8_t& value) {
  int32_t v = 0;
  if (!PropertyTextsDetail::ParseInt32(text, v))
    WRT_THROW(wrongFormat, text);
  if (!PropertyTextsDetail::Fits<int8_t>(v))
    WRT_THROW(wrongFormat, text);
  value = static_cast<int8_t>(v);
}

void StrToProp(const std::wstring& text, int16_t& value) {
  int32_t v = 0;
  if (!PropertyTextsDetail::ParseInt32(text, v))
    WRT_THROW(wrongFormat, text);
  if (!PropertyTextsDetail::Fits<int16_t>(v))
    WRT_THROW(wrongFormat, text);
  value = static_cast<int16_t>(v);
}

void StrToProp(const std::wstring& text, int32_t& value) {
  int32_t v = 0;
  if (!PropertyTextsDetail::ParseInt32(text, v))
    WRT_THROW(wrongFormat, text);
  if (!PropertyTextsDetail::Fits<int32_t>(v))
    WRT_THROW(wrongFormat, text);
  value = static_cast<int32_t>(v);
}

void StrToProp(const std::wstring& text, uint8_t& value) {
  int32_t v = 0;
  if (!PropertyTextsDetail::ParseInt32(text, v))
    WRT_THROW(wrongFormat, text);
  if (!PropertyTextsDetail::Fits<uint8_t>(v))
    WRT_THROW(wrongFormat, text);
  value = static_cast<uint8_t>(v);
}

void StrToProp(const std::wstring& text, uint16_t& value) {
  int32_t v = 0;
  if (!PropertyTextsDetail::ParseInt32(text, v))
    WRT_THROW(wrongFormat, text);
  if (!PropertyTextsDetail::Fits<uint16_t>(v))
    WRT_THROW(wrongFormat, text);
  value = static_cast<uint16_t>(v);
}

void StrToProp(const std::wstring& text, uint32_t& value) {
  // The whole unsigned range, as the setters take it and the texts are
  // written: the 32-bit integer parser would stop at the signed maximum.
  if (text.empty())
    PropertyTextsDetail::RefuseEmptyInteger(text);
  size_t i = 0;
  while (i < text.size() && PropertyTextsDetail::IsBlank(text[i]))
    ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == L'+' || text[i] == L'-'))
    negative = text[i++] == L'-';
  const size_t first = i;
  unsigned long long v = 0;
  bool tooLarge = false;
  for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
    v = v * 10 + static_cast<unsigned>(text[i] - L'0');
    tooLarge = tooLarge || v > 4294967295ULL;
    if (tooLarge)
      v = 4294967296ULL;
  }
  if (i == first || i != text.size())
    WRT_THROW(wrongFormat, text);
  if (tooLarge || (negative && v != 0))
    WRT_THROW(wrongFormat, text);
  value = static_cast<uint32_t>(v);
}

void StrToProp(const std::wstring& text, float& value) {
  double v = 0;
  if (!PropertyTextsDetail::ParseDouble(text, v))
    WRT_THROW(wrongFormat, text);
  if (v < -std::numeric_limits<float>::max() || v > std::numeric_limits<float>::max())
    WRT_THROW(wrongFormat, text);
  value = static_cast<float>(v);
}

void StrToProp(const std::wstring& text, double& value) {
  double v = 0;
  if (!PropertyTextsDetail::ParseDouble(text, v))
    WRT_THROW(wrongFormat, text);
  value = v;
}

void StrToProp(const std::wstring& text, bool& value) {
  if (PropertyTextsDetail::EqualsNoCase(text, L"true") || text == L"1")
    value = true;
  else if (PropertyTextsDetail::EqualsNoCase(text, L"false") || text == L"0")
    value = false;
  else
    WRT_THROW(wrongFormat, text);
}

std::wstring PropToStr(int8_t value) { return PropertyTextsDetail::WriteInt(value); }
std::wstring PropToStr(int16_t value) { return PropertyTextsDetail::WriteInt(value); }
std::wstring PropToStr(int32_t value) { return PropertyTextsDetail::WriteInt(value); }
std::wstring PropToStr(uint8_t value) { return PropertyTextsDetail::WriteInt(value); }
std::wstring PropToStr(uint16_t value) { return PropertyTextsDetail::WriteInt(value); }
std::wstring PropToStr(uint32_t value) { return PropertyTextsDetail::WriteInt(value); }

std::wstring PropToStr(float value) {
  std::wostringstream out;
  KOB::ImbueStdLocaleW(out);
  out.precision(7);
  out << static_cast<double>(value);
  return out.str();
}

std::wstring PropToStr(double value) {
  // General notation with 15 significant digits; a double that 15 digits do
  // not give back exactly takes 17, so that a saved set loads what was saved
  // (near the largest, 15 digits round up to infinity, which is refused).
  for (int precision : {15, 17}) {
    std::wostringstream out;
    KOB::ImbueStdLocaleW(out);
    out.precision(precision);
    out << value;
    double back = 0;
    if (precision == 17 || !std::isfinite(value) ||
        (PropertyTextsDetail::ParseDouble(out.str(), back) && back == value))
      return out.str();
  }
  return std::wstring();
}

std::wstring PropToStr(bool value) { return value ? L"true" : L"false"; }

} // namespace WRT
} // namespace Brevanteclor

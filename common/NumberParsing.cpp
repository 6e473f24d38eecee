#include "common/NumberParsing.h"

#include "common/Library.h"
#include "common/Raise.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cwchar>
#include <stdlib.h>
#include <wchar.h>

namespace Brevanteclor {
namespace KOB {

namespace NumberParsingDetail {

// The parse must stop inside the copy: a terminating "@" (never part of a number)
// and every embedded null turned into "@", so a text with a null inside is never
// wholly consumed.
template <class Char> std::basic_string<Char> GuardedCopy(const std::basic_string<Char>& text) {
  std::basic_string<Char> copy;
  copy.reserve(text.size() + 1);
  for (Char c : text)
    copy.push_back(c == Char(0) ? Char('@') : c);
  copy.push_back(Char('@'));
  return copy;
}

inline long ParseLong(const char* s, char** end, int base, locale_t locale) {
  return locale ? strtol_l(s, end, base, locale) : std::strtol(s, end, base);
}
inline long ParseLong(const wchar_t* s, wchar_t** end, int base, locale_t locale) {
  return locale ? wcstol_l(s, end, base, locale) : std::wcstol(s, end, base);
}
inline double ParseDouble(const char* s, char** end, locale_t locale) {
  return locale ? strtod_l(s, end, locale) : std::strtod(s, end);
}
inline double ParseDouble(const wchar_t* s, wchar_t** end, locale_t locale) {
  return locale ? wcstod_l(s, end, locale) : std::wcstod(s, end);
}

// errno is the C library's channel for range errors; the caller's value is kept.
class ErrnoKeeper {
public:
  ErrnoKeeper() : m_saved(errno) { errno = 0; }
  ~ErrnoKeeper() { errno = m_saved; }

private:
  int m_saved;
};

template <class Char> bool ParseInteger(const std::basic_string<Char>& text, bool cLocale, int base, int& value) {
  value = 0;
  locale_t locale = cLocale ? GetStdLocale() : static_cast<locale_t>(nullptr);
  const std::basic_string<Char> copy = GuardedCopy(text);
  Char* end = nullptr;
  ErrnoKeeper keeper;
  long parsed = ParseLong(copy.c_str(), &end, base, locale);
  const bool overflow = errno == ERANGE;
  if (overflow || parsed > INT_MAX || parsed < INT_MIN) {
    value = (parsed < 0) ? INT_MIN : INT_MAX;
    return false;
  }
  value = static_cast<int>(parsed);
  return static_cast<size_t>(end - copy.c_str()) == text.size();
}

template <class Char> bool ParseReal(const std::basic_string<Char>& text, bool cLocale, double& value) {
  value = 0.0;
  locale_t locale = cLocale ? GetStdLocale() : static_cast<locale_t>(nullptr);
  const std::basic_string<Char> copy = GuardedCopy(text);
  Char* end = nullptr;
  ErrnoKeeper keeper;
  value = ParseDouble(copy.c_str(), &end, locale);
  return static_cast<size_t>(end - copy.c_str()) == text.size();
}

} // namespace NumberParsingDetail

bool Str2Int(const std::string& text, bool cLocale, int base, int& value) {
  if (text.empty())
    KOB_THROW(wrongParam);
  return NumberParsingDetail::ParseInteger(text, cLocale, base, value);
}

int Str2Int(const std::string& text, bool cLocale, int base) {
  int value = 0;
  if (!Str2Int(text, cLocale, base, value))
    KOB_THROW(wrongFormat);
  return value;
}

bool Str2Int(const std::wstring& text, bool cLocale, int base, int& value) {
  if (text.empty())
    KOB_THROW(wrongParam);
  return NumberParsingDetail::ParseInteger(text, cLocale, base, value);
}

int Str2Int(const std::wstring& text, bool cLocale, int base) {
  int value = 0;
  if (!Str2Int(text, cLocale, base, value))
    KOB_THROW(wrongFormat);
  return value;
}

bool Str2Double(const std::string& text, bool cLocale, double& value) {
  if (text.empty())
    KOB_THROW(wrongParam);
  return NumberParsingDetail::ParseReal(text, cLocale, value);
}

double Str2Double(const std::string& text, bool cLocale) {
  double value = 0.0;
  if (!Str2Double(text, cLocale, value))
    KOB_THROW(wrongFormat);
  return value;
}

bool Str2Double(const std::wstring& text, bool cLocale, double& value) {
  if (text.empty())
    KOB_THROW(wrongParam);
  return NumberParsingDetail::ParseReal(text, cLocale, value);
}

double Str2Double(const std::wstring& text, bool cLocale) {
  double value = 0.0;
  if (!Str2Double(text, cLocale, value))
    KOB_THROW(wrongFormat);
  return value;
}

} // namespace KOB
} // namespace Brevanteclor

#pragma once
// Strict text-to-number parsing: the whole text must be one number in the C
// library's syntax (strtol / strtod). The flag cLocale chooses the common library's
// "C" locale object (GetStdLocale, so the library must be initialised) or the
// process's current locale. The testing forms answer false for anything that is
// not wholly a number; the raising forms raise "KOB::wrongFormat" instead. An empty
// text raises "KOB::wrongParam" in both forms.
#include <string>

namespace Brevanteclor {
namespace KOB {

// base as strtol takes it: 2 to 36, or 0 for a base from the prefix. A value
// outside the int range is a failure: false, with the value clamped to INT_MIN or
// INT_MAX (never a wrapped value).
bool Str2Int(const std::string& text, bool cLocale, int base, int& value);
int Str2Int(const std::string& text, bool cLocale, int base);
bool Str2Int(const std::wstring& text, bool cLocale, int base, int& value);
int Str2Int(const std::wstring& text, bool cLocale, int base);

// Infinities (also from overflow, such as 1e999), NaN and zero from underflow are
// numbers.
bool Str2Double(const std::string& text, bool cLocale, double& value);
double Str2Double(const std::string& text, bool cLocale);
bool Str2Double(const std::wstring& text, bool cLocale, double& value);
double Str2Double(const std::wstring& text, bool cLocale);

} // namespace KOB
} // namespace Brevanteclor

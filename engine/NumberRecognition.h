#pragma once
// Is a piece of page text a number, of which kind, with which separators, or a
// date? Texts are UTF-16; every test works on single units.
#include <string>

namespace Brevanteclor {
namespace WRT {

// 0 not a number, 1 a number, 2 a number with irregular separators or signs,
// 3 a number followed by an asterisk (only with allowTrailingAsterisk).
int GetNumberType(const std::u16string& text, bool allowTrailingSign = false, int start = 0,
                  bool europNumbers = false, bool allowTrailingAsterisk = false);
bool IsNumber(const std::u16string& text, bool allowTrailingSign = false, int start = 0, bool europNumbers = false);
// Digit groups separated by spaces: 0 no, 1 regular, 2 irregular grouping.
int GetSpaceGroupedNumberType(const std::u16string& text, bool allowTrailingSign = false);
bool HasDecimalSeparator(const std::u16string& text, bool allowTrailingSign, int start, bool europNumbers);
bool HasCommaDecimalSeparator(const std::u16string& text);
int GetCommaDecimalNumberType(const std::u16string& text);
bool IsPointDecimalNumber(const std::u16string& text);
int GetCurrencyType(char16_t ch);
bool IsCurrencySymbol(char16_t ch);
bool IsWhitespaceChar(char16_t ch);
bool IsNumberPunctuation(char16_t ch);
// Day number in the 1900 system of spreadsheet files (1 January 1900 is 1, 1900
// counted as a leap year) of a date written d/m/y (order 1) or m/d/y; -1 when
// the text is no such date. Reads at most length units.
int ParseDate(int length, const char16_t* text, int order);

} // namespace WRT
} // namespace Brevanteclor

#pragma once
// The property texts of the basic value types.
#include <cstdint>
#include <string>

namespace Brevanteclor {
namespace WRT {

// Property texts, "C" locale. A text that is not accepted is "WRT::wrongFormat"
// with the text (an empty number text is "KOB::wrongParam") and leaves the
// output as it was. Integers: decimal with leading blanks and one sign allowed,
// nothing after the digits, within the type's range (uint32_t: 0 to
// 4294967295). Floating values: the C library's syntax, infinities and NaN
// included (a float refuses values beyond its finite range). Booleans: "true"
// and "false" in any letter case (folded by the global locale), "1" and "0".
void StrToProp(const std::wstring& text, int8_t& value);
void StrToProp(const std::wstring& text, int16_t& value);
void StrToProp(const std::wstring& text, int32_t& value);
void StrToProp(const std::wstring& text, uint8_t& value);
void StrToProp(const std::wstring& text, uint16_t& value);
void StrToProp(const std::wstring& text, uint32_t& value);
void StrToProp(const std::wstring& text, float& value);
void StrToProp(const std::wstring& text, double& value);
void StrToProp(const std::wstring& text, bool& value);

// Integers in decimal (8-bit ones as numbers); a double in general notation
// with 15 significant digits, 17 where 15 do not read back equal ("0.1",
// "1e+20", "inf", "nan"); a float with 7 significant digits; "true" or "false".
std::wstring PropToStr(int8_t value);
std::wstring PropToStr(int16_t value);
std::wstring PropToStr(int32_t value);
std::wstring PropToStr(uint8_t value);
std::wstring PropToStr(uint16_t value);
std::wstring PropToStr(uint32_t value);
std::wstring PropToStr(float value);
std::wstring PropToStr(double value);
std::wstring PropToStr(bool value);

} // namespace WRT
} // namespace Brevanteclor

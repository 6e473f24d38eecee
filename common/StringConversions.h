#pragma once
// Conversions between wide (UTF-32), UTF-8, UTF-16, UTF-32 and locale text.
//
// Three layers: range conversions over spans of code units that report why they
// stopped; whole-string converters that run a range conversion in strict mode and
// raise "KOB::wrongFormat" on ill-formed input (a UTF-8 source cut off inside its
// last character loses that character without an error); and the locale converters between the C
// library's multibyte encoding and wide strings, with conversions composed from
// the two. Wide strings hold UTF-32; a negative wchar_t counts as a value above
// 10FFFF. No conversion adds, expects or strips a byte order mark.
#include "common/StringTypes.h"

#include <string>

namespace Brevanteclor {
namespace KOB {

enum class RangeResult : int {
  ok = 0,               // the whole source span was converted
  sourceIncomplete = 1, // the source ends inside a UTF-8 sequence (UTF-8 readers only)
  targetFull = 2,       // the next character does not fit into the target space left
  illegalInput = 3      // an ill-formed unit or sequence was met
};

// Any value other than strict is lenient.
enum class RangeMode : int { strict = 0, lenient = 1 };

// Range conversions: source position (in/out), source end, target position (in/out),
// target end, mode. A character is written whole or not at all. On return the
// source position is at the first unit not consumed (on an error, at the first unit
// of the offending character) and the target position behind the last unit written.
//
// A UTF-8 sequence is judged by its lead: one the end of the span cuts off is
// sourceIncomplete (illegalInput when a byte after the lead is outside 80-BF);
// a complete one that is not well-formed is illegalInput. Strict mode: surrogates are illegalInput, except that UTF-8 read
// into UTF-32 keeps them and a high surrogate closing a UTF-16 span is copied into
// UTF-32 (refused when written as UTF-8); UTF-32 written as UTF-16 skips a value
// above 10FFFF and ends in illegalInput; UTF-32 written as UTF-8 refuses
// 110000-1FFFFF and writes U+FFFD above. Lenient mode passes surrogates through
// (UTF-8 in three bytes) and writes U+FFFD where a value has no form.
RangeResult RangeU32ToU16(const char32_t*& sourcePos, const char32_t* sourceEnd, char16_t*& targetPos,
                          char16_t* targetEnd, RangeMode mode);
RangeResult RangeU16ToU32(const char16_t*& sourcePos, const char16_t* sourceEnd, char32_t*& targetPos,
                          char32_t* targetEnd, RangeMode mode);
RangeResult RangeU16ToU8(const char16_t*& sourcePos, const char16_t* sourceEnd, unsigned char*& targetPos,
                         unsigned char* targetEnd, RangeMode mode);
RangeResult RangeU8ToU16(const unsigned char*& sourcePos, const unsigned char* sourceEnd, char16_t*& targetPos,
                         char16_t* targetEnd, RangeMode mode);
RangeResult RangeU32ToU8(const char32_t*& sourcePos, const char32_t* sourceEnd, unsigned char*& targetPos,
                         unsigned char* targetEnd, RangeMode mode);
RangeResult RangeU8ToU32(const unsigned char*& sourcePos, const unsigned char* sourceEnd, char32_t*& targetPos,
                         char32_t* targetEnd, RangeMode mode);

// Whole-string converters: empty the output, convert strictly, raise
// "KOB::wrongFormat" on ill-formed input (the output then stays empty).
void U16ToU8(const std::u16string& source, U8String& output);
void U16ToU8Sys(const std::u16string& source, U8StringSys& output);
void U32ToU8(const std::u32string& source, U8String& output);
void U32ToU8Sys(const std::u32string& source, U8StringSys& output);
void U8ToU16(const U8String& source, std::u16string& output);
void U8SysToU16(const U8StringSys& source, std::u16string& output);
void U8ToU32(const U8String& source, std::u32string& output);
void U8SysToU32(const U8StringSys& source, std::u32string& output);
void U32ToU16(const std::u32string& source, std::u16string& output);
void U16ToU32(const std::u16string& source, std::u32string& output);

// Locale converters, in the process's current LC_CTYPE. A replacement of 0 makes an
// invalid byte sequence (StrToWStr, Data1 the byte as a signed decimal) or an
// unrepresentable character (WStrToStr, Data1 its value) a "KOB::wrongFormat";
// otherwise the replacement stands in for each invalid byte or character. On an
// error the output keeps what was converted before it.
void StrToWStr(const std::string& source, std::wstring& output, wchar_t replacement);
void WStrToStr(const std::wstring& source, std::string& output, char replacement);

// Composed conversions through a wide or UTF-32 intermediate; errors of any step
// pass through unchanged.
void U32ToWStr(const std::u32string& source, std::wstring& output);
void WStrToU32(const std::wstring& source, std::u32string& output);
void WStrToU8(const std::wstring& source, U8String& output);
void WStrToU8Sys(const std::wstring& source, U8StringSys& output);
void WStrToU16(const std::wstring& source, std::u16string& output);
void U8ToWStr(const U8String& source, std::wstring& output);
void U8SysToWStr(const U8StringSys& source, std::wstring& output);
void U16ToWStr(const std::u16string& source, std::wstring& output);
void StrToU8(const std::string& source, U8String& output, wchar_t replacement);
void StrToU8Sys(const std::string& source, U8StringSys& output, wchar_t replacement);
void StrToU16(const std::string& source, std::u16string& output, wchar_t replacement);
void StrToU32(const std::string& source, std::u32string& output, wchar_t replacement);
void U8ToStr(const U8String& source, std::string& output, char replacement);
void U8SysToStr(const U8StringSys& source, std::string& output, char replacement);
void U16ToStr(const std::u16string& source, std::string& output, char replacement);
void U32ToStr(const std::u32string& source, std::string& output, char replacement);
void U8ToU8Sys(const U8String& source, U8StringSys& output);
void U8SysToU8(const U8StringSys& source, U8String& output);

// By-value forms.
U8String U16ToU8(const std::u16string& source);
U8StringSys U16ToU8Sys(const std::u16string& source);
U8String U32ToU8(const std::u32string& source);
U8StringSys U32ToU8Sys(const std::u32string& source);
std::u16string U8ToU16(const U8String& source);
std::u32string U8ToU32(const U8String& source);
std::u16string U32ToU16(const std::u32string& source);
std::u32string U16ToU32(const std::u16string& source);
std::wstring StrToWStr(const std::string& source, wchar_t replacement);
std::string WStrToStr(const std::wstring& source, char replacement);
std::wstring U32ToWStr(const std::u32string& source);
std::u32string WStrToU32(const std::wstring& source);
U8String WStrToU8(const std::wstring& source);
U8StringSys WStrToU8Sys(const std::wstring& source);
std::u16string WStrToU16(const std::wstring& source);
std::wstring U8ToWStr(const U8String& source);
std::wstring U16ToWStr(const std::u16string& source);
U8String StrToU8(const std::string& source, wchar_t replacement);
U8StringSys StrToU8Sys(const std::string& source, wchar_t replacement);
std::u16string StrToU16(const std::string& source, wchar_t replacement);
std::u32string StrToU32(const std::string& source, wchar_t replacement);
std::string U8ToStr(const U8String& source, char replacement);
std::string U16ToStr(const std::u16string& source, char replacement);
std::string U32ToStr(const std::u32string& source, char replacement);

// True when U16ToU8 (U32ToU8) completes on the string, false when it raises Errors.
bool IsConvertibleU16ToU8(const std::u16string& source);
bool IsConvertibleU32ToU8(const std::u32string& source);

} // namespace KOB
} // namespace Brevanteclor

#pragma once
// Conversions between wide (UTF-32), UTF-8, UTF-16, UTF-32 and locale text.
#include "common/StringTypes.h"

#include <string>

namespace Brevanteclor {
namespace KOB {

void StrToWStr(const std::string& source, std::wstring& output, wchar_t replacement);
void U8ToWStr(const U8String& source, std::wstring& output);
void U16ToWStr(const std::u16string& source, std::wstring& output);
void U32ToWStr(const std::u32string& source, std::wstring& output);

} // namespace KOB
} // namespace Brevanteclor

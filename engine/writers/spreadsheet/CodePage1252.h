#pragma once
// The 8-bit texts of Excel 2.1 workbooks. Readers take a BIFF2 text as the
// Windows ANSI code page, whatever the writer's locale, so the texts leave in
// Windows-1252 (one "?" per character it lacks) rather than in the locale's
// multibyte form, which in a UTF-8 locale they would misread.
#include <string>

namespace Brevanteclor {
namespace WRT {

std::string CodePage1252FromU16(const std::u16string& text);
// The store's font names and format codes (UTF-8; a lone Latin-1 sign byte,
// as the pound and yen currency codes carry it, stands for itself).
std::string CodePage1252FromU8(const std::string& utf8);

} // namespace WRT
} // namespace Brevanteclor

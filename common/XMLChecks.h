#pragma once
// What the XML wrapper refuses before it touches the DOM: the Poco DOM accepts any
// name and any character, and would write a file that no parser reads back.
#include <string>

namespace Brevanteclor {
namespace KOB {
namespace XML {

// An XML 1.0 Name (letters, digits, '_', '-', '.', ':' and the other name characters).
bool IsXMLName(const std::wstring& name);
// Position of the first character that XML 1.0 text cannot hold (most control
// characters, surrogates, U+FFFE, U+FFFF, values above U+10FFFF), or npos.
size_t FindNonXMLChar(const std::wstring& text);
// The part before the first ':' of a qualified name; empty when it has none.
std::wstring GetNamePrefix(const std::wstring& name);

} // namespace XML
} // namespace KOB
} // namespace Brevanteclor

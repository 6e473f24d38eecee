#pragma once
// One-byte character classes of PDF syntax.

namespace Brevanteclor {
namespace JYV {

// ( ) < > [ ] { } / %
bool IsDelimiter(char c);
// line feed and carriage return
bool IsEOL(char c);
// NUL, TAB, LF, FF, CR, space
bool IsWhiteSpace(char c);

} // namespace JYV
} // namespace Brevanteclor

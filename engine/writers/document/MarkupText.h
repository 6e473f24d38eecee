#pragma once
// The value side of the document writers' markup: every text that comes from
// a document (words, font names, web addresses) reaches RTF, XML or HTML only
// through these functions; the markup around it is built from literals.
#include <cstdint>
#include <iosfwd>
#include <string>

namespace Brevanteclor {
namespace WRT {
namespace MarkupText {

// Token text as code points: a lone surrogate becomes U+FFFD, a pair is joined.
std::u32string CodePoints(const std::u16string& text);
// UTF-8 element or attribute content: the engine's one EscapeXML over the text,
// after dropping what XML 1.0 cannot carry.
std::string XML(const std::u16string& text);
std::string XML(const std::wstring& text);
// The same characters as UTF-8 but not escaped, for writers that escape what
// they write themselves.
std::string XMLCharacters(const std::u16string& text);
std::string XMLCharacters(const std::wstring& text);
// RTF body text: "\", "{" and "}" escaped, a tab as "\tab ", printable ASCII
// as it is, other characters as "\u<n>?" (a character beyond the first plane
// as its two surrogates); other controls are dropped.
std::string RTF(const std::u16string& text);
// An RTF name (a font name in the font table): "\", "{", "}" escaped, ";"
// dropped (it ends the entry), "?" for every non-ASCII character.
std::string RTFName(const std::wstring& name);
// A font table name in the system's 8-bit encoding, its other characters as
// they are: "\", "{", "}" escaped, ";" and controls dropped (either would
// end the entry or the table early), "?" for what no encoding holds.
std::string RTFSystemName(const std::wstring& name);
// A link target that may be written: only http and https addresses, with
// blanks, double quotes, "\", "{", "}", "<", ">" and non-ASCII bytes
// percent-encoded. Anything else gives "" (no link is written).
std::string SafeLink(const std::wstring& url);
// A number in the "C" locale: at most three decimals, no exponent, no "-0".
std::string Num(double value);
// Bytes as base64 (RFC 4648, padded, no line breaks), for data addresses.
std::string Base64(const std::string& bytes);
// Bytes as lower-case hexadecimal into out, two digits a byte, high nibble
// first, on one line (RTF pictures); no bytes is "WRT::wrongFormat".
void HexadecimalEncoding(const std::string& bytes, std::ostream& out);
// "RRGGBB" of a colour held as 0xRRGGBB.
std::string HexColor(int32_t color);
// The DrawingML theme that the OOXML packages carry: plain colours,
// Liberation fonts, the three styles of each kind that the format asks for.
std::string OfficeTheme();

} // namespace MarkupText
} // namespace WRT
} // namespace Brevanteclor

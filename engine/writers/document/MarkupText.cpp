/*
 * Turns values taken from a document into text that can stand inside RTF, XML or a link target,
 * and formats the numbers, colours and bytes written beside it. UTF-16 text is first joined into
 * code points; the XML functions then drop what XML 1.0 forbids and only afterwards escape and
 * convert to UTF-8, while RTF turns each code point into ASCII with numeric escapes. The functions
 * share no state and can be called in any order.
 */
#include "engine/writers/document/MarkupText.h"

#include "common/StringConversions.h"
#include "engine/Raise.h"
#include "engine/TextUtilities.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Brevanteclor {
namespace WRT {
namespace MarkupText {

std::u32string CodePoints(const std::u16string& text) {
  std::u32string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t u = text[i];
    // The bound is tested before the next unit is read, so a high surrogate at the very end falls
    // through to the replacement branch. D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600,
    // and the extra step of i skips the low half.
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      out += static_cast<char32_t>(0x10000 + ((u - 0xD800) << 10) + (text[i + 1] - 0xDC00));
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      out += U'\xFFFD';
    } else {
      out += u;
    }
  }
  return out;
}

namespace {

// The characters XML 1.0 allows. The others may not appear even as numeric references, so escaping
// cannot rescue them and the callers drop or replace them.
bool XMLChar(char32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

std::string Utf8(const std::wstring& text) {
  const KOB::U8String u8 = KOB::WStrToU8(text);
  return std::string(u8.begin(), u8.end());
}

} // namespace

namespace {

// CodePoints has already replaced lone surrogates, so only control characters, U+FFFE and U+FFFF
// are lost here.
std::wstring Kept(const std::u16string& text) {
  std::wstring wide;
  for (char32_t c : CodePoints(text))
    if (XMLChar(c))
      wide += static_cast<wchar_t>(c);
  return wide;
}

// Wide text does not pass through CodePoints, so surrogate values are replaced here; other
// forbidden characters vanish without a mark.
std::wstring Kept(const std::wstring& text) {
  std::wstring wide;
  for (wchar_t c : text) {
    const char32_t u = static_cast<char32_t>(c);
    if (XMLChar(u))
      wide += c;
    else if (u >= 0xD800 && u <= 0xDFFF)
      wide += L'\xFFFD';
  }
  return wide;
}

} // namespace

std::string XMLCharacters(const std::u16string& text) { return Utf8(Kept(text)); }
std::string XMLCharacters(const std::wstring& text) { return Utf8(Kept(text)); }
std::string XML(const std::u16string& text) { return Utf8(EscapeXML(Kept(text))); }
std::string XML(const std::wstring& text) { return Utf8(EscapeXML(Kept(text))); }

std::string RTF(const std::u16string& text) {
  std::string out;
  for (char32_t c : CodePoints(text)) {
    if (c == '\\' || c == '{' || c == '}') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\t') {
      // The blank ends the control word; without it, letters that follow would be read as part of
      // its name.
      out += "\\tab ";
    } else if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7F || c == 0xFFFE || c == 0xFFFF) {
      continue;
    } else if (c > 0xFFFF) {
      const char32_t v = c - 0x10000;
      const int hi = static_cast<int>(0xD800 + (v >> 10)), lo = static_cast<int>(0xDC00 + (v & 0x3FF));
      out += "\\u" + std::to_string(hi - 65536) + "?\\u" + std::to_string(lo - 65536) + "?";
    } else {
      const int n = static_cast<int>(c);
      // The same signed range: U+20AC stays 8364, while U+FB01 (64257) becomes -1279.
      out += "\\u" + std::to_string(n > 32767 ? n - 65536 : n) + "?";
    }
  }
  return out;
}

std::string RTFName(const std::wstring& name) {
  std::string out;
  for (wchar_t c : name) {
    if (c == L'\\' || c == L'{' || c == L'}') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == L';' || c < 0x20 || c == 0x7F) {
      continue;
    } else {
      out += c < 0x7F ? static_cast<char>(c) : '?';
    }
  }
  return out;
}

std::string RTFSystemName(const std::wstring& name) {
  std::wstring kept;
  for (wchar_t c : name) {
    // Compared as an unsigned value, so that a negative wchar_t counts as above 0x10FFFF and
    // becomes "?" instead of being dropped as a control.
    const char32_t u = static_cast<char32_t>(c);
    if (c == L'\\' || c == L'{' || c == L'}') {
      kept += L'\\';
      kept += c;
    } else if (c == L';' || u < 0x20 || u == 0x7F) {
      continue;
    } else if ((u >= 0xD800 && u <= 0xDFFF) || u > 0x10FFFF) {
      // No encoding holds it; converting it would fail the whole file for
      // one font's name.
      kept += L'?';
    } else {
      kept += c;
    }
  }
  return KOB::WStrToU8Sys(kept);
}

std::string SafeLink(const std::wstring& url) {
  const std::string u8 = Utf8(url);
  std::string lower;
  for (size_t i = 0; i < u8.size() && i < 8; ++i)
    lower += static_cast<char>(u8[i] >= 'A' && u8[i] <= 'Z' ? u8[i] - 'A' + 'a' : u8[i]);
  if (lower.compare(0, 7, "http://") != 0 && lower.compare(0, 8, "https://") != 0)
    return std::string();
  std::string out;
  static const char hex[] = "0123456789ABCDEF";
  // Bytes are taken unsigned, as the high nibble indexes the digit table: "é b" becomes
  // "%C3%A9%20b". A "%" passes unchanged, so addresses already encoded are not encoded twice; "&"
  // passes too, and a caller writing XML still has to escape it.
  for (unsigned char c : u8) {
    if (c <= 0x20 || c >= 0x7F || c == '"' || c == '\\' || c == '{' || c == '}' || c == '<' || c == '>' || c == '\'' ||
        c == '`' || c == '|' || c == '^') {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// Rounds first, then prints and trims: 2.5 goes through "2.500" to "2.5". NaN and infinities give
// "0", and sizes from 1e12 up are held at that limit, which also keeps the text within the buffer.
std::string Num(double value) {
  if (!std::isfinite(value))
    return "0";
  const double r = std::round(value * 1000) / 1000;
  if (std::fabs(r) >= 1e12)
    return r < 0 ? "-1000000000000" : "1000000000000";
  char buffer[48];
  snprintf(buffer, sizeof buffer, "%.3f", r == 0 ? 0.0 : r);
  std::string s = buffer;
  // snprintf follows LC_NUMERIC: make its decimal mark a point whatever it was.
  for (char& c : s)
    if (c == ',')
      c = '.';
  // The decimal point stops this loop, so zeros of the whole part survive: "100.000" becomes
  // "100." and then "100".
  while (!s.empty() && s.back() == '0')
    s.pop_back();
  if (!s.empty() && s.back() == '.')
    s.pop_back();
  return s == "-0" ? "0" : s;
}

std::string HexColor(int32_t color) {
  char buffer[8];
  // The mask drops the top byte, so even a negative colour gives exactly six digits, which with
  // the terminator fit the buffer.
  snprintf(buffer, sizeof buffer, "%06X", static_cast<unsigned>(color) & 0xFFFFFFu);
  return buffer;
}

std::string Base64(const std::string& bytes) {
  static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const size_t n = std::min<size_t>(3, bytes.size() - i);
    // Up to three bytes fill 24 bits from the top and are read back six bits at a time; absent
    // bytes count as zero and their digits become "=". The single byte "M" (0x4D) gives 19 and 16,
    // hence "TQ==". The unsigned casts keep bytes from 0x80 up from spreading their sign over the
    // others.
    uint32_t v = static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
    if (n > 1)
      v |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
    if (n > 2)
      v |= static_cast<unsigned char>(bytes[i + 2]);
    out += kDigits[(v >> 18) & 63];
    out += kDigits[(v >> 12) & 63];
    out += n > 1 ? kDigits[(v >> 6) & 63] : '=';
    out += n > 2 ? kDigits[v & 63] : '=';
  }
  return out;
}

void HexadecimalEncoding(const std::string& bytes, std::ostream& out) {
  // A picture without data has no encoding: the caller writes its own
  // placeholder instead.
  if (bytes.empty())
    WRT_THROW(wrongFormat);
  static const char kDigits[] = "0123456789abcdef";
  std::string digits;
  digits.reserve(bytes.size() * 2);
  for (const char b : bytes) {
    const unsigned char c = static_cast<unsigned char>(b);
    // The byte 0xAF gives "af". The digits are gathered first and reach the stream in one write.
    digits += kDigits[c >> 4];
    digits += kDigits[c & 15];
  }
  out << digits;
}

// A theme of our own: plain colours, Liberation fonts, the three styles of
// each kind that the format asks for.
std::string OfficeTheme() {
  // phClr stands for the colour of whatever object uses the style, so one fill serves both the
  // shape and the background lists.
  std::string fills = "<a:solidFill><a:schemeClr val=\"phClr\"/></a:solidFill>";
  std::string lines;
  // Widths in EMU, 12700 to a point: 0.75, 1 and 1.5 points.
  for (int w : {9525, 12700, 19050})
    lines += "<a:ln w=\"" + std::to_string(w) + "\"><a:solidFill><a:schemeClr val=\"phClr\"/></a:solidFill></a:ln>";
  std::string colors;
  // Names and values are paired by index, and the loop below counts on twelve of each. The schema
  // fixes this order of the colour elements, so a reordering must not touch the names.
  const char* const names[] = {"dk1",     "lt1",     "dk2",     "lt2",     "accent1", "accent2",
                               "accent3", "accent4", "accent5", "accent6", "hlink",   "folHlink"};
  const char* const values[] = {"000000", "FFFFFF", "1F497D", "EEECE1", "4F81BD", "C0504D",
                                "9BBB59", "8064A2", "4BACC6", "F79646", "0000FF", "800080"};
  for (int i = 0; i < 12; ++i)
    colors += std::string("<a:") + names[i] + "><a:srgbClr val=\"" + values[i] + "\"/></a:" + names[i] + ">";
  return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n") +
         "<a:theme xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" name=\"Plain\"><a:themeElements>"
         "<a:clrScheme name=\"Plain\">" +
         colors +
         "</a:clrScheme><a:fontScheme name=\"Plain\"><a:majorFont><a:latin typeface=\"Liberation Sans\"/>"
         "<a:ea typeface=\"\"/><a:cs typeface=\"\"/></a:majorFont><a:minorFont><a:latin typeface=\"Liberation "
         "Serif\"/><a:ea typeface=\"\"/><a:cs typeface=\"\"/></a:minorFont></a:fontScheme><a:fmtScheme "
         "name=\"Plain\"><a:fillStyleLst>" +
         fills + fills + fills + "</a:fillStyleLst><a:lnStyleLst>" + lines +
         "</a:lnStyleLst><a:effectStyleLst><a:effectStyle><a:effectLst/></a:effectStyle><a:effectStyle>"
         "<a:effectLst/></a:effectStyle><a:effectStyle><a:effectLst/></a:effectStyle></a:effectStyleLst>"
         "<a:bgFillStyleLst>" +
         fills + fills + fills + "</a:bgFillStyleLst></a:fmtScheme></a:themeElements></a:theme>";
}

} // namespace MarkupText
} // namespace WRT
} // namespace Brevanteclor

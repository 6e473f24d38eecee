#include "engine/TextUtilities.h"

#include "common/FileSystem.h"
#include "common/Locale.h"
#include "common/StringConversions.h"
#include "engine/NumberRecognition.h"
#include "engine/Raise.h"

#include <algorithm>
#include <iomanip>
#include <locale.h>
#include <sstream>
#include <wctype.h>

namespace Brevanteclor {
namespace WRT {

namespace TextUtilitiesDetail {

// One Unicode character-class locale for the process, made once: case and
// letter tests must not depend on the locale the user runs the program in.
locale_t UnicodeCType() {
  static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  return locale;
}

template <class Char> bool IsDroppedControl(Char c) {
  const unsigned long v = static_cast<unsigned long>(c);
  return (v < 0x20 && v != 0x09 && v != 0x0A && v != 0x0D);
}

template <class String> String Escape(const String& text, const String& amp, const String& lt, const String& gt,
                                      const String& apos, const String& quot) {
  String out;
  out.reserve(text.size() + text.size() / 8);
  for (auto c : text) {
    switch (c) {
    case '&': out += amp; break;
    case '<': out += lt; break;
    case '>': out += gt; break;
    case '\'': out += apos; break;
    case '"': out += quot; break;
    default:
      if (!IsDroppedControl(c))
        out += c;
    }
  }
  return out;
}

bool IsRightToLeft(char16_t c) { return c >= 0x0591 && c <= 0x06FF; }

std::u16string WithoutSpaces(const std::u16string& s) {
  std::u16string out;
  for (char16_t c : s)
    if (c != u' ')
      out += c;
  return out;
}

bool StartsWith(const std::u16string& s, const char16_t* prefix) {
  const std::u16string p(prefix);
  return s.compare(0, p.size(), p) == 0;
}

} // namespace TextUtilitiesDetail

std::string EscapeXML(const std::string& text) {
  namespace D = TextUtilitiesDetail;
  std::string escaped = D::Escape<std::string>(text, "&amp;", "&lt;", "&gt;", "&apos;", "&quot;");
  // U+FFFE and U+FFFF are EF BF BE and EF BF BF in UTF-8.
  std::string out;
  out.reserve(escaped.size());
  for (size_t i = 0; i < escaped.size(); ++i) {
    if (i + 2 < escaped.size() && static_cast<unsigned char>(escaped[i]) == 0xEF &&
        static_cast<unsigned char>(escaped[i + 1]) == 0xBF &&
        (static_cast<unsigned char>(escaped[i + 2]) == 0xBE || static_cast<unsigned char>(escaped[i + 2]) == 0xBF)) {
      i += 2;
      continue;
    }
    out += escaped[i];
  }
  return out;
}

std::wstring EscapeXML(const std::wstring& text) {
  std::wstring escaped =
      TextUtilitiesDetail::Escape<std::wstring>(text, L"&amp;", L"&lt;", L"&gt;", L"&apos;", L"&quot;");
  escaped.erase(std::remove_if(escaped.begin(), escaped.end(), [](wchar_t c) { return c == 0xFFFE || c == 0xFFFF; }),
                escaped.end());
  return escaped;
}

std::wstring ToLowerAscii(const std::wstring& text) {
  std::wstring out(text);
  for (wchar_t& c : out)
    if (c >= L'A' && c <= L'Z')
      c = static_cast<wchar_t>(c - L'A' + L'a');
  return out;
}

bool EqualsIgnoreCase(const std::wstring& a, const std::wstring& b) { return ToLowerAscii(a) == ToLowerAscii(b); }

wchar_t FoldCase(wchar_t c) {
  const locale_t locale = TextUtilitiesDetail::UnicodeCType();
  if (locale)
    return static_cast<wchar_t>(towupper_l(static_cast<wint_t>(c), locale));
  return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c;
}

bool IsCombiningMark(char16_t c) {
  // The non-spacing and enclosing marks of the scripts whose fonts draw them
  // as glyphs of their own over or under the base letter.
  static const char16_t kRanges[][2] = {
      {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x05BF, 0x05BF}, {0x05C1, 0x05C2},
      {0x05C4, 0x05C5}, {0x05C7, 0x05C7}, {0x0610, 0x061A}, {0x064B, 0x065F}, {0x0670, 0x0670},
      {0x06D6, 0x06DC}, {0x06DF, 0x06E4}, {0x06E7, 0x06E8}, {0x06EA, 0x06ED}, {0x0900, 0x0902},
      {0x093A, 0x093A}, {0x093C, 0x093C}, {0x0941, 0x0948}, {0x094D, 0x094D}, {0x0951, 0x0957},
      {0x0962, 0x0963}, {0x0981, 0x0981}, {0x09BC, 0x09BC}, {0x09C1, 0x09C4}, {0x09CD, 0x09CD},
      {0x0A01, 0x0A02}, {0x0A3C, 0x0A51}, {0x0B01, 0x0B01}, {0x0B3C, 0x0B3C}, {0x0BC0, 0x0BC0},
      {0x0BCD, 0x0BCD}, {0x0E31, 0x0E31}, {0x0E34, 0x0E3A}, {0x0E47, 0x0E4E}, {0x0EB1, 0x0EB1},
      {0x0EB4, 0x0EBC}, {0x0EC8, 0x0ECD}, {0x0F18, 0x0F19}, {0x0F71, 0x0F7E}, {0x0F80, 0x0F84},
      {0x102D, 0x1030}, {0x1032, 0x1037}, {0x1039, 0x103A}, {0x17B7, 0x17BD}, {0x17C6, 0x17C6},
      {0x17C9, 0x17D3}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF}, {0x20D0, 0x20FF}, {0x302A, 0x302D},
      {0x3099, 0x309A}, {0xFB1E, 0xFB1E}, {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F}};
  if (c < 0x0300)
    return false;
  for (const auto& range : kRanges)
    if (c >= range[0] && c <= range[1])
      return true;
  return false;
}

bool IsUnicodeLetter(wchar_t c) {
  const locale_t locale = TextUtilitiesDetail::UnicodeCType();
  if (locale)
    return iswalpha_l(static_cast<wint_t>(c), locale) != 0;
  return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
}

int FindText(const std::wstring& text, const std::wstring& what, int from) {
  if (from < 0)
    from = 0;
  const size_t pos = text.find(what, static_cast<size_t>(from));
  return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

int FindUrlStart(const std::wstring& text, const int& from) {
  // The first form that occurs at all, in this order, wins.
  for (const wchar_t* literal : {L"www.", L"http:", L"https:"}) {
    const int pos = FindText(text, literal, from);
    if (pos >= 0)
      return pos;
  }
  return -1;
}

size_t FindChar(const std::u16string& text, char16_t ch, size_t from) {
  if (from >= text.size())
    return static_cast<size_t>(-1);
  const size_t pos = text.find(ch, from);
  return pos == std::u16string::npos ? static_cast<size_t>(-1) : pos;
}

int GetRomanNumeralValue(const std::wstring& text) {
  static const wchar_t* const lower[] = {L"i", L"ii", L"iii", L"iv", L"v", L"vi", L"vii", L"viii", L"ix", L"x"};
  static const wchar_t* const upper[] = {L"I", L"II", L"III", L"IV", L"V", L"VI", L"VII", L"VIII", L"IX", L"X"};
  for (int i = 0; i < 10; ++i)
    if (text == lower[i] || text == upper[i])
      return i + 1;
  return -1;
}

void ReorderRightToLeftText(std::u16string& text) {
  namespace D = TextUtilitiesDetail;
  if (std::none_of(text.begin(), text.end(), D::IsRightToLeft))
    return;
  std::vector<std::u16string> pieces;
  std::u16string run;
  for (char16_t c : text) {
    if (D::IsRightToLeft(c)) {
      if (!run.empty())
        pieces.push_back(run);
      run.clear();
      pieces.push_back(std::u16string(1, c));
    } else {
      run += c;
    }
  }
  if (!run.empty())
    pieces.push_back(run);
  std::u16string out;
  out.reserve(text.size());
  for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
    std::u16string piece = *it;
    if (piece.size() > 1 || !D::IsRightToLeft(piece[0])) {
      const size_t lastNonSpace = piece.find_last_not_of(u' ');
      if (lastNonSpace != std::u16string::npos && piece[lastNonSpace] == u':') {
        const size_t lead = piece.find_first_not_of(u' ');
        piece.erase(lastNonSpace, 1);
        piece.insert(lead, 1, u':');
      }
    }
    out += piece;
  }
  text = out;
}

int FindPageNumberInText(const std::u16string& text) {
  namespace D = TextUtilitiesDetail;
  const size_t n = text.size();
  // Dash form: "- 12 -".
  if (n >= 2 && text[0] == u'-' && text.find(u'-', 1) == n - 1) {
    std::u16string inner = text.substr(1, n - 2);
    while (inner.size() > 1 && inner[0] == u' ')
      inner.erase(0, 1);
    while (inner.size() >= 2 && inner.back() == u' ')
      inner.pop_back();
    if (IsNumber(inner) && inner.find(u'.') == std::u16string::npos && inner.find(u',') == std::u16string::npos)
      return 0;
    return -1;
  }
  // Slash form: "3/10".
  const size_t slash = text.find(u'/');
  if (slash != std::u16string::npos && slash >= 1 && slash + 1 < n) {
    const std::u16string compact = D::WithoutSpaces(text);
    const size_t s = compact.find(u'/');
    if (IsNumber(compact.substr(0, s)) && IsNumber(compact.substr(s + 1)))
      return 0;
    return -1;
  }
  if (text.find(u" of ") == std::u16string::npos && text.find(u" OF ") == std::u16string::npos) {
    if (text.empty())
      return -1;
    // Read in place: the running heads of every page are asked pairwise.
    // m is the length left once a closing "of" and the trailing blanks
    // (down to two characters) are cut off.
    size_t m = text.size();
    if (m > 2 && text.compare(m - 2, 2, u"of") == 0)
      m -= 2;
    while (m >= 2 && text[m - 1] == u' ')
      --m;
    size_t digits = 0;
    while (digits < m && text[m - 1 - digits] >= u'0' && text[m - 1 - digits] <= u'9')
      ++digits;
    if (digits == m)
      return 0;
    if (digits == 0)
      return -1;
    return static_cast<int>(m - digits);
  }
  std::u16string compact = D::WithoutSpaces(text);
  if (D::StartsWith(compact, u"page") || D::StartsWith(compact, u"Page") || D::StartsWith(compact, u"PAGE")) {
    compact.erase(0, 4);
    if (!compact.empty() && compact[0] == u':')
      compact.erase(0, 1);
  }
  size_t of = compact.find(u"of");
  if (of == std::u16string::npos)
    of = compact.find(u"OF");
  if (of == std::u16string::npos || compact.empty())
    return -1;
  const std::u16string before = compact.substr(0, of), after = compact.substr(of + 2);
  if (!IsNumber(before) || !(after.empty() || IsNumber(after)))
    return -1;
  const size_t at = text.find(compact[0]);
  return at == std::u16string::npos ? -1 : static_cast<int>(at);
}

int CompareHeaderFooterText(const std::u16string& a, const std::u16string& b, int pageA, int pageB) {
  if (a == b)
    return 0;
  return CompareHeaderFooterText(a, b, pageA, pageB, FindPageNumberInText(a));
}

int CompareHeaderFooterText(const std::u16string& a, const std::u16string& b, int pageA, int pageB,
                            int pageNumberAtA) {
  if (a == b)
    return 0;
  const int p = pageNumberAtA;
  if (p >= 0 && FindPageNumberInText(b) == p) {
    if (p == 0) {
      const long long d = static_cast<long long>(a.size()) - static_cast<long long>(b.size());
      return (d < 3 && d > -3) ? 1 : -1;
    }
    return a.compare(0, static_cast<size_t>(p), b, 0, static_cast<size_t>(p)) == 0 ? 1 : -1;
  }
  // Roman numerals are one to four ASCII letters: longer texts are none,
  // asked before both are converted (running heads and feet are compared
  // pairwise over every page).
  if (a.size() > 4 || b.size() > 4)
    return -1;
  // Only the letters of i to x can make one: other texts are passed by
  // before they are converted.
  const auto romanLetters = [](const std::u16string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char16_t c) {
      return c == u'i' || c == u'v' || c == u'x' || c == u'I' || c == u'V' || c == u'X';
    });
  };
  if (!romanLetters(a) || !romanLetters(b))
    return -1;
  int va = -1, vb = -1;
  try {
    va = GetRomanNumeralValue(KOB::U16ToWStr(a));
    vb = GetRomanNumeralValue(KOB::U16ToWStr(b));
  } catch (const KOB::Errors&) {
    // An unpaired surrogate is no roman numeral.
    return -1;
  }
  if (va > 0 && vb > 0 && (pageA < 0 || pageB < 0 || static_cast<long long>(vb) - va ==
                                                           static_cast<long long>(pageB) - pageA))
    return 1;
  return -1;
}

void RemoveProducedFiles(std::vector<std::wstring>& produced) {
  for (auto it = produced.rbegin(); it != produced.rend(); ++it)
    try {
      KOB::FileRemove(*it);
    } catch (...) {
    }
  produced.clear();
}

std::wstring GenerateNumberedFileName(const std::wstring& base, const std::wstring& delimiter, size_t number,
                                      size_t count, const std::wstring& suffix) {
  if (base.empty() || count == 0)
    WRT_THROW(wrongParam);
  if (number == 0 || number > count)
    WRT_THROW(wrongParam, static_cast<unsigned long long>(number));
  std::wostringstream out;
  KOB::ImbueStdLocaleW(out);
  out << base;
  if (count > 1) {
    int width = 0;
    for (size_t c = count; c; c /= 10)
      ++width;
    out << delimiter << std::setw(width) << std::setfill(L'0') << number;
  }
  out << suffix;
  return out.str();
}

std::string ReadStreamText(std::iostream& stream, int offset, size_t count) {
  if (count == 0)
    return std::string();
  const std::streampos write = stream.tellp();
  // A negative offset counts back from the end of the stream.
  stream.seekg(offset, offset < 0 ? std::ios::end : std::ios::beg);
  std::string out(count, '\0');
  stream.read(&out[0], static_cast<std::streamsize>(count));
  out.resize(static_cast<size_t>(std::max<std::streamsize>(0, stream.gcount())));
  stream.clear();
  stream.seekp(write);
  return out;
}

bool StreamEndsWith(std::iostream& stream, const std::string& tail) {
  const std::streamoff write = stream.tellp();
  if (write < static_cast<std::streamoff>(tail.size()))
    return false;
  return ReadStreamText(stream, static_cast<int>(write - static_cast<std::streamoff>(tail.size())), tail.size()) ==
         tail;
}

bool HasStreamOutput(std::ostream& stream) { return static_cast<int32_t>(stream.tellp()) > 0; }

void SeekBack(std::iostream& stream, unsigned count) {
  const std::streamoff write = stream.tellp();
  const std::streamoff to = write - static_cast<std::streamoff>(count);
  stream.seekp(to < 0 ? 0 : to);
  stream.clear();
}

bool ReplaceStreamTail(std::iostream& stream, const std::string& tail, const std::string& text) {
  const std::streamoff write = stream.tellp();
  if (write < static_cast<std::streamoff>(tail.size()) || !StreamEndsWith(stream, tail))
    return false;
  stream.seekp(write - static_cast<std::streamoff>(tail.size()));
  stream << text;
  return true;
}

std::string TakeStreamText(std::ostringstream& stream) {
  std::string text = stream.str();
  stream.str(std::string());
  stream.clear();
  stream.setf(std::ios::dec, std::ios::basefield);
  stream.setf(std::ios::fixed, std::ios::floatfield);
  return text;
}

void TimeLocal(tm& time) {
  tzset();
  const time_t now = ::time(nullptr);
  if (now == static_cast<time_t>(-1) || !localtime_r(&now, &time))
    WRT_THROW(unknown);
}

std::string FormatDate(const tm& time) {
  std::ostringstream out;
  KOB::ImbueStdLocale(out);
  out << (time.tm_year + 1900) << '-' << std::setw(2) << std::setfill('0') << (time.tm_mon + 1) << '-'
      << std::setw(2) << std::setfill('0') << time.tm_mday;
  return out.str();
}

std::string FormatTime(const tm& time) {
  std::ostringstream out;
  KOB::ImbueStdLocale(out);
  out << std::setw(2) << std::setfill('0') << time.tm_hour << ':' << std::setw(2) << std::setfill('0')
      << time.tm_min << ':' << std::setw(2) << std::setfill('0') << time.tm_sec;
  return out.str();
}

void RemoveFiles(std::vector<std::wstring>& files) {
  while (!files.empty()) {
    try {
      KOB::FileRemove(files.back());
    } catch (...) {
      // A file that cannot be deleted must not hide the failure being reported.
    }
    files.pop_back();
  }
}

} // namespace WRT
} // namespace Brevanteclor

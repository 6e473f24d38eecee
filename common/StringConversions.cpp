#include "common/StringConversions.h"

#include "common/Raise.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <type_traits>
#include <vector>

namespace Brevanteclor {
namespace KOB {

namespace StringConversionsDetail {

// Every range conversion is one loop: decode a code point from the source, encode
// it into the target. Decoders and encoders are templates over the unit types so
// that wide strings, std::string and U8String are read and written in place
// without copies or casts between pointer types.

const uint32_t kReplacementChar = 0xFFFD;
const uint32_t kMaxCodePoint = 0x10FFFF;

inline bool IsSurrogate(uint32_t v) { return v >= 0xD800 && v <= 0xDFFF; }
inline bool IsHighSurrogate(uint32_t v) { return v >= 0xD800 && v <= 0xDBFF; }
inline bool IsLowSurrogate(uint32_t v) { return v >= 0xDC00 && v <= 0xDFFF; }

// 32-bit units are compared unsigned: a negative wchar_t is above 10FFFF.
template <class Unit> inline uint32_t UnitValue(Unit u) {
  return static_cast<uint32_t>(static_cast<typename std::make_unsigned<Unit>::type>(u));
}

enum Encoding { utf8, utf16, utf32 };

// UTF-32 source. In strict mode a surrogate stops the conversion. A value above
// 10FFFF has no UTF-16 form: strict UTF-16 writing skips it and reports
// illegalInput at the end (`skipped`), lenient writing puts U+FFFD in its place.
// UTF-8 writing puts U+FFFD for a value above 1FFFFF in either mode; values
// 110000-1FFFFF get their four-byte form leniently, while strict mode refuses
// them, because F4 90 80 80 and beyond are not UTF-8 and no reader of the XML
// or path that holds them takes them back as meant.
template <Encoding To, class Unit>
RangeResult DecodeU32(const Unit* p, const Unit*, bool strict, uint32_t& value, size_t& length, bool& skipped) {
  uint32_t v = UnitValue(*p);
  length = 1;
  if (strict && IsSurrogate(v))
    return RangeResult::illegalInput;
  if (v > kMaxCodePoint) {
    if (To == utf16) {
      if (strict) {
        skipped = true;
        return RangeResult::sourceIncomplete; // nothing to write; the caller moves on
      }
      v = kReplacementChar;
    } else if (v > 0x1FFFFF) {
      v = kReplacementChar;
    } else if (strict) {
      return RangeResult::illegalInput;
    }
  }
  value = v;
  return RangeResult::ok;
}

// UTF-16 source. A high surrogate closing the source is copied unchanged as a
// value of its own, except in strict UTF-8 writing, where it is refused: ED A0 80
// is not UTF-8 (Python, expat and iconv refuse it), so the text could not be read
// back as meant.
template <Encoding To, class Unit>
RangeResult DecodeU16(const Unit* p, const Unit* end, bool strict, uint32_t& value, size_t& length) {
  uint32_t u = UnitValue(*p);
  length = 1;
  value = u;
  if (IsHighSurrogate(u)) {
    if (p + 1 == end)
      return strict && To == utf8 ? RangeResult::illegalInput : RangeResult::ok;
    uint32_t low = UnitValue(p[1]);
    if (IsLowSurrogate(low)) {
      value = ((u - 0xD800) << 10) + (low - 0xDC00) + 0x10000;
      length = 2;
    } else if (strict) {
      return RangeResult::illegalInput;
    }
  } else if (IsLowSurrogate(u) && strict) {
    return RangeResult::illegalInput;
  }
  return RangeResult::ok;
}

// UTF-8 source, one sequence by the acceptance rule: the lead byte announces the
// trailing bytes; a sequence that the end of the source cuts off is incomplete,
// and a complete one is judged for well-formedness. Decoded
// surrogates are refused only in strict UTF-16 writing.
template <Encoding To, class Unit>
RangeResult DecodeU8(const Unit* p, const Unit* end, bool strict, uint32_t& value, size_t& length) {
  const uint32_t lead = UnitValue(*p);
  size_t trail;
  if (lead <= 0xBF)
    trail = 0;
  else if (lead <= 0xDF)
    trail = 1;
  else if (lead <= 0xEF)
    trail = 2;
  else if (lead <= 0xF7)
    trail = 3;
  else if (lead <= 0xFB)
    trail = 4;
  else
    trail = 5;
  if (trail >= static_cast<size_t>(end - p)) {
    // Cut off by the end. A byte after the lead that no sequence can hold
    // there (below 80 or above BF) is text of its own, not the rest of a
    // character: taking the span as incomplete would drop it, and what follows
    // it, without a word.
    for (const Unit* q = p + 1; q < end; ++q)
      if (UnitValue(*q) < 0x80 || UnitValue(*q) > 0xBF)
        return RangeResult::illegalInput;
    return RangeResult::sourceIncomplete;
  }
  if (trail >= 4 || (lead >= 0x80 && lead <= 0xC1) || lead > 0xF4)
    return RangeResult::illegalInput;
  uint32_t v = trail == 0 ? lead : lead & (0x3Fu >> trail);
  for (size_t i = 1; i <= trail; ++i) {
    const uint32_t b = UnitValue(p[i]);
    if (b < 0x80 || b > 0xBF)
      return RangeResult::illegalInput;
    if (i == 1 && ((lead == 0xE0 && b < 0xA0) || (lead == 0xF0 && b < 0x90) || (lead == 0xF4 && b > 0x8F)))
      return RangeResult::illegalInput;
    v = (v << 6) | (b & 0x3F);
  }
  if (To == utf16 && strict && IsSurrogate(v))
    return RangeResult::illegalInput;
  value = v;
  length = trail + 1;
  return RangeResult::ok;
}

template <class Unit> bool EncodeU32(uint32_t v, Unit*& out, Unit* end) {
  if (out == end)
    return false;
  *out++ = static_cast<Unit>(v);
  return true;
}

template <class Unit> bool EncodeU16(uint32_t v, Unit*& out, Unit* end) {
  if (v < 0x10000) {
    if (out == end)
      return false;
    *out++ = static_cast<Unit>(v);
    return true;
  }
  if (end - out < 2)
    return false;
  v -= 0x10000;
  *out++ = static_cast<Unit>(0xD800 + (v >> 10));
  *out++ = static_cast<Unit>(0xDC00 + (v & 0x3FF));
  return true;
}

template <class Unit> bool EncodeU8(uint32_t v, Unit*& out, Unit* end) {
  size_t room = static_cast<size_t>(end - out);
  if (v < 0x80) {
    if (room < 1)
      return false;
    *out++ = static_cast<Unit>(v);
  } else if (v < 0x800) {
    if (room < 2)
      return false;
    *out++ = static_cast<Unit>(0xC0 | (v >> 6));
    *out++ = static_cast<Unit>(0x80 | (v & 0x3F));
  } else if (v < 0x10000) {
    if (room < 3)
      return false;
    *out++ = static_cast<Unit>(0xE0 | (v >> 12));
    *out++ = static_cast<Unit>(0x80 | ((v >> 6) & 0x3F));
    *out++ = static_cast<Unit>(0x80 | (v & 0x3F));
  } else {
    if (room < 4)
      return false;
    *out++ = static_cast<Unit>(0xF0 | (v >> 18));
    *out++ = static_cast<Unit>(0x80 | ((v >> 12) & 0x3F));
    *out++ = static_cast<Unit>(0x80 | ((v >> 6) & 0x3F));
    *out++ = static_cast<Unit>(0x80 | (v & 0x3F));
  }
  return true;
}

template <Encoding E> struct Encoder;
template <> struct Encoder<utf8> {
  template <class U> static bool Encode(uint32_t v, U*& o, U* e) { return EncodeU8(v, o, e); }
};
template <> struct Encoder<utf16> {
  template <class U> static bool Encode(uint32_t v, U*& o, U* e) { return EncodeU16(v, o, e); }
};
template <> struct Encoder<utf32> {
  template <class U> static bool Encode(uint32_t v, U*& o, U* e) { return EncodeU32(v, o, e); }
};

template <Encoding From, Encoding To, class InUnit, class OutUnit>
RangeResult Range(const InUnit*& sourcePos, const InUnit* sourceEnd, OutUnit*& targetPos, OutUnit* targetEnd,
                  RangeMode mode) {
  const bool strict = mode == RangeMode::strict;
  bool skipped = false;
  while (sourcePos < sourceEnd) {
    // A unit below 80 is a character of itself in every form: copied as it
    // stands while there is room.
    while (sourcePos < sourceEnd && targetPos < targetEnd && UnitValue(*sourcePos) < 0x80)
      *targetPos++ = static_cast<OutUnit>(*sourcePos++);
    if (sourcePos == sourceEnd)
      break;
    uint32_t value = 0;
    size_t length = 0;
    RangeResult r;
    if (From == utf32) {
      r = DecodeU32<To>(sourcePos, sourceEnd, strict, value, length, skipped);
      if (r == RangeResult::sourceIncomplete) { // a value skipped
        sourcePos += length;
        continue;
      }
    } else if (From == utf16) {
      r = DecodeU16<To>(sourcePos, sourceEnd, strict, value, length);
    } else {
      r = DecodeU8<To>(sourcePos, sourceEnd, strict, value, length);
    }
    if (r != RangeResult::ok)
      return r;
    OutUnit* out = targetPos;
    if (!Encoder<To>::Encode(value, out, targetEnd))
      return RangeResult::targetFull;
    targetPos = out;
    sourcePos += length;
  }
  return skipped ? RangeResult::illegalInput : RangeResult::ok;
}

// Runs a strict range conversion over the whole source into the output. Starts
// with room for one target unit per source unit (plus one) and doubles on
// targetFull, restarting from the first unit. A UTF-8 source cut off inside its
// last character loses that character; returns false, with an empty output, on
// ill-formed input.
template <Encoding From, Encoding To, class InString, class OutString>
bool Whole(const InString& source, OutString& output) {
  typedef typename InString::value_type InUnit;
  typedef typename OutString::value_type OutUnit;
  output.clear();
  if (source.empty())
    return true;
  const InUnit* begin = source.data();
  const InUnit* end = begin + source.size();
  size_t capacity = source.size();
  for (;;) {
    std::vector<OutUnit> buffer(capacity + 1);
    const InUnit* sp = begin;
    OutUnit* tb = buffer.data();
    OutUnit* tp = tb;
    RangeResult r = Range<From, To>(sp, end, tp, tb + capacity + 1, RangeMode::strict);
    if (r == RangeResult::ok || r == RangeResult::sourceIncomplete) {
      output.append(tb, tp);
      return true;
    }
    if (r != RangeResult::targetFull)
      return false;
    capacity *= 2;
  }
}

// glibc's UTF-8 locales still write the retired four- to six-byte forms of
// values above 10FFFF; those bytes are not UTF-8, so such a value counts as one
// the locale cannot represent.
inline bool IsWritableWide(wchar_t wc) { return UnitValue(wc) <= kMaxCodePoint; }

template <class OutString, class InString> void CopyValues(const InString& source, OutString& output) {
  typedef typename OutString::value_type OutUnit;
  output.clear();
  output.reserve(source.size());
  for (auto c : source)
    output.push_back(static_cast<OutUnit>(c));
}

} // namespace StringConversionsDetail

// ---- Range conversions ----

RangeResult RangeU32ToU16(const char32_t*& sourcePos, const char32_t* sourceEnd, char16_t*& targetPos,
                          char16_t* targetEnd, RangeMode mode) {
  using namespace StringConversionsDetail;
  return Range<utf32, utf16>(sourcePos, sourceEnd, targetPos, targetEnd, mode);
}

RangeResult RangeU16ToU32(const char16_t*& sourcePos, const char16_t* sourceEnd, char32_t*& targetPos,
                          char32_t* targetEnd, RangeMode mode) {
  using namespace StringConversionsDetail;
  return Range<utf16, utf32>(sourcePos, sourceEnd, targetPos, targetEnd, mode);
}

RangeResult RangeU16ToU8(const char16_t*& sourcePos, const char16_t* sourceEnd, unsigned char*& targetPos,
                         unsigned char* targetEnd, RangeMode mode) {
  using namespace StringConversionsDetail;
  return Range<utf16, utf8>(sourcePos, sourceEnd, targetPos, targetEnd, mode);
}

RangeResult RangeU8ToU16(const unsigned char*& sourcePos, const unsigned char* sourceEnd, char16_t*& targetPos,
                         char16_t* targetEnd, RangeMode mode) {
  using namespace StringConversionsDetail;
  return Range<utf8, utf16>(sourcePos, sourceEnd, targetPos, targetEnd, mode);
}

RangeResult RangeU32ToU8(const char32_t*& sourcePos, const char32_t* sourceEnd, unsigned char*& targetPos,
                         unsigned char* targetEnd, RangeMode mode) {
  using namespace StringConversionsDetail;
  return Range<utf32, utf8>(sourcePos, sourceEnd, targetPos, targetEnd, mode);
}

RangeResult RangeU8ToU32(const unsigned char*& sourcePos, const unsigned char* sourceEnd, char32_t*& targetPos,
                         char32_t* targetEnd, RangeMode mode) {
  using namespace StringConversionsDetail;
  return Range<utf8, utf32>(sourcePos, sourceEnd, targetPos, targetEnd, mode);
}

// ---- Whole-string converters ----
// Each raises in its own body so that the record names the converter the caller used.
#define KOB_STRCONV_WHOLE(from, to, source, output)                                                                    \
  do {                                                                                                                 \
    if (!StringConversionsDetail::Whole<StringConversionsDetail::from, StringConversionsDetail::to>(source, output))   \
      KOB_THROW(wrongFormat);                                                                                          \
  } while (0)
void U16ToU8(const std::u16string& source, U8String& output) { KOB_STRCONV_WHOLE(utf16, utf8, source, output); }
void U16ToU8Sys(const std::u16string& source, U8StringSys& output) { KOB_STRCONV_WHOLE(utf16, utf8, source, output); }
void U32ToU8(const std::u32string& source, U8String& output) { KOB_STRCONV_WHOLE(utf32, utf8, source, output); }
void U32ToU8Sys(const std::u32string& source, U8StringSys& output) { KOB_STRCONV_WHOLE(utf32, utf8, source, output); }
void U8ToU16(const U8String& source, std::u16string& output) { KOB_STRCONV_WHOLE(utf8, utf16, source, output); }
void U8SysToU16(const U8StringSys& source, std::u16string& output) { KOB_STRCONV_WHOLE(utf8, utf16, source, output); }
void U8ToU32(const U8String& source, std::u32string& output) { KOB_STRCONV_WHOLE(utf8, utf32, source, output); }
void U8SysToU32(const U8StringSys& source, std::u32string& output) { KOB_STRCONV_WHOLE(utf8, utf32, source, output); }
void U32ToU16(const std::u32string& source, std::u16string& output) { KOB_STRCONV_WHOLE(utf32, utf16, source, output); }
void U16ToU32(const std::u16string& source, std::u32string& output) { KOB_STRCONV_WHOLE(utf16, utf32, source, output); }

// ---- Locale converters ----

void StrToWStr(const std::string& source, std::wstring& output, wchar_t replacement) {
  output.clear();
  output.reserve(source.size());
  std::mbstate_t state = std::mbstate_t();
  const char* data = source.data();
  const size_t length = source.size();
  size_t p = 0;
  // Pending characters of one input sequence (result -3) can only be a handful;
  // counting them keeps the loop finite whatever the C library answers.
  int pendingWithoutProgress = 0;
  while (p < length) {
    wchar_t wc = 0;
    size_t n = std::mbrtowc(&wc, data + p, length - p, &state);
    const bool cutOff = n == static_cast<size_t>(-2);
    if (n == static_cast<size_t>(-1) || cutOff ||
        (n == static_cast<size_t>(-3) && ++pendingWithoutProgress > MB_LEN_MAX)) {
      if (replacement == 0)
        KOB_THROW(wrongFormat, static_cast<signed char>(data[p]));
      output.push_back(replacement);
      ++p;
      // A sequence that the end of the source cuts off (-2: every remaining
      // byte was offered) has put its bytes into the state; the bytes after
      // its lead are read afresh. After an invalid one the state runs on.
      if (cutOff)
        state = std::mbstate_t();
      pendingWithoutProgress = 0;
    } else if (n == static_cast<size_t>(-3)) {
      output.push_back(wc);
    } else if (n == 0) {
      output.push_back(L'\0');
      ++p;
      pendingWithoutProgress = 0;
    } else {
      output.push_back(wc);
      p += n;
      pendingWithoutProgress = 0;
    }
  }
}

void WStrToStr(const std::wstring& source, std::string& output, char replacement) {
  output.clear();
  output.reserve(source.size());
  std::mbstate_t state = std::mbstate_t();
  std::vector<char> buffer(MB_CUR_MAX);
  for (wchar_t wc : source) {
    size_t n = StringConversionsDetail::IsWritableWide(wc) ? std::wcrtomb(buffer.data(), wc, &state)
                                                           : static_cast<size_t>(-1);
    if (n == static_cast<size_t>(-1)) {
      if (replacement == 0)
        KOB_THROW(wrongFormat, static_cast<int>(static_cast<int32_t>(wc)));
      output.push_back(replacement);
    } else {
      output.append(buffer.data(), n);
    }
  }
}

// ---- Composed conversions ----

void U32ToWStr(const std::u32string& source, std::wstring& output) {
  StringConversionsDetail::CopyValues(source, output);
}
void WStrToU32(const std::wstring& source, std::u32string& output) {
  StringConversionsDetail::CopyValues(source, output);
}

#undef KOB_STRCONV_WHOLE

// Through a UTF-32 copy: a failure is the record of the UTF-32 converter.
void WStrToU8(const std::wstring& source, U8String& output) {
  output.clear();
  std::u32string u32;
  WStrToU32(source, u32);
  U32ToU8(u32, output);
}
void WStrToU8Sys(const std::wstring& source, U8StringSys& output) {
  output.clear();
  std::u32string u32;
  WStrToU32(source, u32);
  U32ToU8Sys(u32, output);
}
void WStrToU16(const std::wstring& source, std::u16string& output) {
  output.clear();
  std::u32string u32;
  WStrToU32(source, u32);
  U32ToU16(u32, output);
}
void U8ToWStr(const U8String& source, std::wstring& output) {
  output.clear();
  std::u32string u32;
  U8ToU32(source, u32);
  U32ToWStr(u32, output);
}
void U8SysToWStr(const U8StringSys& source, std::wstring& output) {
  output.clear();
  std::u32string u32;
  U8SysToU32(source, u32);
  U32ToWStr(u32, output);
}
void U16ToWStr(const std::u16string& source, std::wstring& output) {
  output.clear();
  std::u32string u32;
  U16ToU32(source, u32);
  U32ToWStr(u32, output);
}


void StrToU8(const std::string& source, U8String& output, wchar_t replacement) {
  output.clear();
  std::wstring wide;
  StrToWStr(source, wide, replacement);
  WStrToU8(wide, output);
}
void StrToU8Sys(const std::string& source, U8StringSys& output, wchar_t replacement) {
  output.clear();
  std::wstring wide;
  StrToWStr(source, wide, replacement);
  WStrToU8Sys(wide, output);
}
void StrToU16(const std::string& source, std::u16string& output, wchar_t replacement) {
  output.clear();
  std::wstring wide;
  StrToWStr(source, wide, replacement);
  WStrToU16(wide, output);
}
void StrToU32(const std::string& source, std::u32string& output, wchar_t replacement) {
  output.clear();
  std::wstring wide;
  StrToWStr(source, wide, replacement);
  WStrToU32(wide, output);
}
void U8ToStr(const U8String& source, std::string& output, char replacement) {
  output.clear();
  std::wstring wide;
  U8ToWStr(source, wide);
  WStrToStr(wide, output, replacement);
}
void U8SysToStr(const U8StringSys& source, std::string& output, char replacement) {
  output.clear();
  std::wstring wide;
  U8SysToWStr(source, wide);
  WStrToStr(wide, output, replacement);
}
void U16ToStr(const std::u16string& source, std::string& output, char replacement) {
  output.clear();
  std::wstring wide;
  U16ToWStr(source, wide);
  WStrToStr(wide, output, replacement);
}
void U32ToStr(const std::u32string& source, std::string& output, char replacement) {
  output.clear();
  std::wstring wide;
  U32ToWStr(source, wide);
  WStrToStr(wide, output, replacement);
}
void U8ToU8Sys(const U8String& source, U8StringSys& output) { output.assign(source.begin(), source.end()); }
void U8SysToU8(const U8StringSys& source, U8String& output) { output.assign(source.begin(), source.end()); }

// ---- By-value forms ----

namespace {
// Picks the reference form from the overload set by its signature.
template <class Out, class In> Out ConvertedCopy(void (*convert)(const In&, Out&), const In& source) {
  Out out;
  convert(source, out);
  return out;
}
template <class Out, class In, class R> Out ConvertedCopy(void (*convert)(const In&, Out&, R), const In& source, R r) {
  Out out;
  convert(source, out, r);
  return out;
}
} // namespace

U8String U16ToU8(const std::u16string& source) { return ConvertedCopy<U8String>(U16ToU8, source); }
U8StringSys U16ToU8Sys(const std::u16string& source) { return ConvertedCopy<U8StringSys>(U16ToU8Sys, source); }
U8String U32ToU8(const std::u32string& source) { return ConvertedCopy<U8String>(U32ToU8, source); }
U8StringSys U32ToU8Sys(const std::u32string& source) { return ConvertedCopy<U8StringSys>(U32ToU8Sys, source); }
std::u16string U8ToU16(const U8String& source) { return ConvertedCopy<std::u16string>(U8ToU16, source); }
std::u32string U8ToU32(const U8String& source) { return ConvertedCopy<std::u32string>(U8ToU32, source); }
std::u16string U32ToU16(const std::u32string& source) { return ConvertedCopy<std::u16string>(U32ToU16, source); }
std::u32string U16ToU32(const std::u16string& source) { return ConvertedCopy<std::u32string>(U16ToU32, source); }
std::wstring StrToWStr(const std::string& source, wchar_t replacement) { return ConvertedCopy<std::wstring>(StrToWStr, source, replacement); }
std::string WStrToStr(const std::wstring& source, char replacement) { return ConvertedCopy<std::string>(WStrToStr, source, replacement); }
std::wstring U32ToWStr(const std::u32string& source) { return ConvertedCopy<std::wstring>(U32ToWStr, source); }
std::u32string WStrToU32(const std::wstring& source) { return ConvertedCopy<std::u32string>(WStrToU32, source); }
U8String WStrToU8(const std::wstring& source) { return ConvertedCopy<U8String>(WStrToU8, source); }
U8StringSys WStrToU8Sys(const std::wstring& source) { return ConvertedCopy<U8StringSys>(WStrToU8Sys, source); }
std::u16string WStrToU16(const std::wstring& source) { return ConvertedCopy<std::u16string>(WStrToU16, source); }
std::wstring U8ToWStr(const U8String& source) { return ConvertedCopy<std::wstring>(U8ToWStr, source); }
std::wstring U16ToWStr(const std::u16string& source) { return ConvertedCopy<std::wstring>(U16ToWStr, source); }
U8String StrToU8(const std::string& source, wchar_t replacement) { return ConvertedCopy<U8String>(StrToU8, source, replacement); }
U8StringSys StrToU8Sys(const std::string& source, wchar_t replacement) { return ConvertedCopy<U8StringSys>(StrToU8Sys, source, replacement); }
std::u16string StrToU16(const std::string& source, wchar_t replacement) { return ConvertedCopy<std::u16string>(StrToU16, source, replacement); }
std::u32string StrToU32(const std::string& source, wchar_t replacement) { return ConvertedCopy<std::u32string>(StrToU32, source, replacement); }
std::string U8ToStr(const U8String& source, char replacement) { return ConvertedCopy<std::string>(U8ToStr, source, replacement); }
std::string U16ToStr(const std::u16string& source, char replacement) { return ConvertedCopy<std::string>(U16ToStr, source, replacement); }
std::string U32ToStr(const std::u32string& source, char replacement) { return ConvertedCopy<std::string>(U32ToStr, source, replacement); }

bool IsConvertibleU16ToU8(const std::u16string& source) {
  try {
    U8String out;
    U16ToU8(source, out);
    return true;
  } catch (const Errors&) {
    return false;
  }
}

bool IsConvertibleU32ToU8(const std::u32string& source) {
  try {
    U8String out;
    U32ToU8(source, out);
    return true;
  } catch (const Errors&) {
    return false;
  }
}

} // namespace KOB
} // namespace Brevanteclor

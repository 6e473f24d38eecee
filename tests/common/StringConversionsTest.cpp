/*
 * Tests the text converters at three levels. The range converters work on spans and report how far
 * they came; the whole-string converters build on the same rules and raise KOB::wrongFormat; the
 * locale converters go through the current LC_ALL setting and can put a replacement for what they
 * cannot convert. Hand-made tables fix the edge cases, while random input from fixed seeds is
 * compared with iconv as an independent reference. Helpers build ill-formed strings from byte
 * values, switch the locale for one test and view strings as raw bytes.
 */
#include "common/StringConversions.h"
#include "common/ErrorNames.h"
#include "common/Errors.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <cstring>
#include <functional>
#include <iconv.h>
#include <random>
#include <string>
#include <vector>

namespace StringConversionsTestHelpers {

using namespace Brevanteclor;
using KOB::RangeMode;
using KOB::RangeResult;
using KOB::U8String;

// Takes ints so that bytes can be listed in hex without casts; a zero byte is kept like the
// others, where a literal read as a C string would end.
U8String SCU8(std::initializer_list<int> bytes) {
  U8String s;
  for (int b : bytes)
    s.push_back(static_cast<unsigned char>(b));
  return s;
}

// With char as the element type, a value such as 0xC3 would be a narrowing error in a braced list
// where char is signed; the cast happens here instead.
std::string SCNarrow(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes)
    s.push_back(static_cast<char>(b));
  return s;
}

// Sets LC_ALL for one test and puts the previous setting back afterwards.
class ScopedLocale {
public:
  explicit ScopedLocale(const char* name) {
    const char* old = std::setlocale(LC_ALL, nullptr);
    // Kept as a copy, since the setlocale call that follows may overwrite the returned string.
    m_old = old ? old : "C";
    // A locale that is not installed leaves the setting as it was, so a test must check Ok()
    // before it relies on the new one.
    m_ok = std::setlocale(LC_ALL, name) != nullptr;
  }
  ~ScopedLocale() { std::setlocale(LC_ALL, m_old.c_str()); }
  bool Ok() const { return m_ok; }

private:
  std::string m_old;
  bool m_ok;
};

// Runs f, expects a one-record KOB::wrongFormat list, returns its Data1.
std::wstring ExpectWrongFormat(const std::function<void()>& f) {
  // Only KOB::Errors is caught; another exception type goes on to the test framework. When nothing
  // is raised the empty result could pass for empty data, which is why a failure is recorded as
  // well.
  try {
    f();
  } catch (const KOB::Errors& e) {
    EXPECT_EQ(e.size(), 1u);
    EXPECT_TRUE(e.IsLastError(KOB::wrongFormat)) << std::string(e.back().GetCode());
    return e.back().GetData1();
  }
  ADD_FAILURE() << "no KOB::wrongFormat raised";
  return std::wstring();
}

// The reference: glibc's iconv. Returns false when iconv refuses the input
// (an invalid or incomplete sequence).
bool Iconv(const char* to, const char* from, const std::string& in, std::string& out) {
  iconv_t cd = iconv_open(to, from);
  // Recorded as a failure, so that a conversion iconv does not offer is not taken for refused
  // input.
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    ADD_FAILURE() << "iconv_open " << from << " -> " << to;
    return false;
  }
  // Four times the input covers the largest growth among the pairs used here, one UTF-8 byte to
  // four bytes of UTF-32. The extra 16 keep the buffer non-empty for empty input.
  std::vector<char> buffer(in.size() * 4 + 16);
  char* inPtr = const_cast<char*>(in.data());
  size_t inLeft = in.size();
  char* outPtr = buffer.data();
  size_t outLeft = buffer.size();
  size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  iconv_close(cd);
  // Only -1 means refusal; out then keeps its former content. Other results count irreversible
  // conversions and are accepted.
  if (r == static_cast<size_t>(-1))
    return false;
  out.assign(buffer.data(), outPtr);
  return true;
}

// Gives the units in the host's byte order, so comparing with the "LE" encodings of iconv presumes
// a little-endian host. Those names also keep iconv from writing a byte order mark.
template <class Str> std::string AsBytes(const Str& s) {
  return std::string(reinterpret_cast<const char*>(s.data()), s.size() * sizeof(typename Str::value_type));
}

template <class Str> Str FromBytes(const std::string& bytes) {
  typedef typename Str::value_type Unit;
  // The division drops trailing bytes that do not fill a unit.
  Str s(bytes.size() / sizeof(Unit), Unit());
  if (!s.empty())
    std::memcpy(&s[0], bytes.data(), s.size() * sizeof(Unit));
  return s;
}

// Yields no surrogate, so a text made of these values is valid in all three encodings. Two of the
// six cases pick supplementary characters, which need pairs in UTF-16 and four bytes in UTF-8.
char32_t RandomCodePoint(std::mt19937& rng) {
  // The values on both sides of each change in encoded length and of the surrogate block, which
  // evenly spread numbers would seldom hit.
  static const char32_t edges[] = {0x0,    0x7F,   0x80,   0x7FF,   0x800,   0xD7FF,  0xE000,
                                   0xFEFF, 0xFFFD, 0xFFFF, 0x10000, 0x1F600, 0xFFFFF, 0x10FFFF};
  switch (rng() % 6) {
  case 0: return 0x20 + rng() % 0x5F;
  case 1: return 0x80 + rng() % (0x800 - 0x80);
  case 2: {
    char32_t v = 0x800 + rng() % (0x10000 - 0x800 - 0x800);
    // The range drawn is 0x800 short: 0xD7FF stays, 0xD800 becomes 0xE000 and the largest draw,
    // 0xF7FF, becomes 0xFFFF.
    return v >= 0xD800 ? v + 0x800 : v; // skip the surrogate block
  }
  case 3:
  case 4: return 0x10000 + rng() % (0x110000 - 0x10000);
  default: return edges[rng() % (sizeof(edges) / sizeof(edges[0]))];
  }
}

std::u32string RandomText(std::mt19937& rng) {
  std::u32string s;
  // From 0 to 39 characters, so empty texts occur too.
  size_t n = rng() % 40;
  for (size_t i = 0; i < n; ++i)
    s.push_back(RandomCodePoint(rng));
  return s;
}

} // namespace StringConversionsTestHelpers

namespace StringConversionsTests {

using namespace Brevanteclor;
using namespace StringConversionsTestHelpers;

// ---- Range conversions ----

struct U8RangeCase {
  U8String bytes;
  RangeResult strictResult;
  // Counted in source bytes, up to the start of the sequence that stopped the conversion.
  size_t strictConsumed;
  std::u32string strictOut;
  RangeResult lenientResult;
  std::u32string lenientOut;
  // A decoded surrogate: UTF-16 writing stops there in strict mode.
  bool surrogate = false;
};

TEST(StrConvRange, Utf8ReadersFollowTheAcceptanceRule) {
  const RangeResult ok = RangeResult::ok, inc = RangeResult::sourceIncomplete, bad = RangeResult::illegalInput;
  // The lead byte alone sets the expected length, even for leads that UTF-8 does not allow. 0xF8
  // announces four trailing bytes: with three before the end of the span it is cut off, with all
  // four it is illegal.
  const U8RangeCase cases[] = {
      {SCU8({0x61, 0x62, 0x63}), ok, 3, U"abc", ok, U"abc"},
      {SCU8({0x61, 0x00, 0x62}), ok, 3, std::u32string(U"a\0b", 3), ok, std::u32string(U"a\0b", 3)},
      {SCU8({0xEF, 0xBB, 0xBF}), ok, 3, U"\uFEFF", ok, U"\uFEFF"},
      {SCU8({0xF4, 0x8F, 0xBF, 0xBF}), ok, 4, U"\U0010FFFF", ok, U"\U0010FFFF"},
      // a sequence that the end of the span cuts off, by the length its lead
      // announces, whatever its lead and trailing bytes
      {SCU8({0x61, 0x62, 0xC3}), inc, 2, U"ab", inc, U"ab"},
      {SCU8({0x61, 0xE2, 0x82}), inc, 1, U"a", inc, U"a"},
      {SCU8({0xF0, 0x9F, 0x98}), inc, 0, U"", inc, U""},
      {SCU8({0x61, 0x62, 0xFF}), inc, 2, U"ab", inc, U"ab"},
      {SCU8({0x61, 0xC0}), inc, 1, U"a", inc, U"a"},
      {SCU8({0x61, 0xE0, 0x80}), inc, 1, U"a", inc, U"a"},
      {SCU8({0x61, 0x62, 0xF8, 0x80, 0x80, 0x80}), inc, 2, U"ab", inc, U"ab"},
      // ... unless a byte after the lead is no trailing byte at all: that is
      // text, which an incomplete span would drop
      {SCU8({0x61, 0xE2, 0x28}), bad, 1, U"a", bad, U"a"},
      {SCU8({0x61, 0xFF, 0x62}), bad, 1, U"a", bad, U"a"},
      {SCU8({0x61, 0xC0, 0x41}), bad, 1, U"a", bad, U"a"},
      {SCU8({0xF4, 0x90, 0xC3, 0xA9}), bad, 0, U"", bad, U""},
      // complete sequences that are not well-formed
      {SCU8({0xFF, 0x61, 0x62, 0x63, 0x64, 0x65, 0x66}), bad, 0, U"", bad, U""},
      {SCU8({0x80}), bad, 0, U"", bad, U""},
      // overlong forms, values above 10FFFF, bad trailing bytes, 5-byte forms
      {SCU8({0xC0, 0x80}), bad, 0, U"", bad, U""},
      {SCU8({0xC1, 0xBF}), bad, 0, U"", bad, U""},
      {SCU8({0xE0, 0x9F, 0xBF}), bad, 0, U"", bad, U""},
      {SCU8({0xF0, 0x8F, 0xBF, 0xBF}), bad, 0, U"", bad, U""},
      {SCU8({0xF4, 0x90, 0x80, 0x80}), bad, 0, U"", bad, U""},
      {SCU8({0xF5, 0x80, 0x80, 0x80}), bad, 0, U"", bad, U""},
      {SCU8({0xF4, 0x41, 0x80, 0x80}), bad, 0, U"", bad, U""},
      {SCU8({0xF8, 0x88, 0x80, 0x80, 0x80}), bad, 0, U"", bad, U""},
      {SCU8({0x41, 0xE2, 0x82, 0x41}), bad, 1, U"A", bad, U"A"},
      // encoded surrogates: kept by UTF-32 writing in both modes
      {SCU8({0x61, 0xED, 0xA0, 0x80}), ok, 4, std::u32string(U"a") + char32_t(0xD800), ok,
       std::u32string(U"a") + char32_t(0xD800), true},
      {SCU8({0xED, 0xBF, 0xBF}), ok, 3, std::u32string(1, char32_t(0xDFFF)), ok, std::u32string(1, char32_t(0xDFFF)),
       true},
  };
  for (const U8RangeCase& c : cases) {
    for (RangeMode mode : {RangeMode::strict, RangeMode::lenient}) {
      const bool strict = mode == RangeMode::strict;
      SCOPED_TRACE(::testing::Message() << "case " << (&c - cases) << (strict ? " strict" : " lenient"));
      // UTF-8 -> UTF-32
      std::u32string out32(c.bytes.size() + 1, U'\0');
      // The converters take both pointers by reference and leave them where they stopped, so the
      // differences from the starts give the amounts read and written.
      const unsigned char* sp = c.bytes.data();
      char32_t* tp = &out32[0];
      RangeResult r = KOB::RangeU8ToU32(sp, c.bytes.data() + c.bytes.size(), tp, tp + out32.size(), mode);
      // Trims the buffer to what was written. It had one place per source byte and one to spare,
      // so it cannot have run full.
      out32.resize(tp - &out32[0]);
      EXPECT_EQ(r, strict ? c.strictResult : c.lenientResult);
      EXPECT_EQ(out32, strict ? c.strictOut : c.lenientOut);
      if (strict) {
        EXPECT_EQ(static_cast<size_t>(sp - c.bytes.data()), c.strictConsumed);
      }
      // UTF-8 -> UTF-16 agrees on result and position (all decoded values here are in the BMP
      // or the one supplementary value, which becomes a pair), except that strict mode
      // stops at a surrogate
      std::u16string out16(c.bytes.size() + 2, u'\0');
      const unsigned char* sp16 = c.bytes.data();
      char16_t* tp16 = &out16[0];
      RangeResult r16 = KOB::RangeU8ToU16(sp16, c.bytes.data() + c.bytes.size(), tp16, tp16 + out16.size(), mode);
      // In the rows marked surrogate the encoded surrogate is the last three bytes, so strict
      // writing of UTF-16 stops at size - 3: at 1 for the four bytes 61 ED A0 80.
      if (strict && c.surrogate) {
        EXPECT_EQ(r16, bad);
        EXPECT_EQ(static_cast<size_t>(sp16 - c.bytes.data()), c.bytes.size() - 3);
      } else {
        EXPECT_EQ(r16, r);
        // Both targets must stop at the same source byte, also when the input is cut off or
        // illegal.
        EXPECT_EQ(sp16, sp);
      }
    }
  }
}

// Strict mode stops at a surrogate without its partner, lenient mode copies it as a single value.
// In D800 D800 DC00 the first unit stands alone and the other two still form U+10000.
TEST(StrConvRange, Utf16ReadersPairSurrogates) {
  struct Case {
    std::u16string units;
    RangeResult strictResult;
    // Counted in 16-bit units, so a surrogate pair counts as two.
    size_t strictConsumed;
    std::u32string strictOut;
    std::u32string lenientOut; // lenient always converts the whole span here
  };
  const RangeResult ok = RangeResult::ok, bad = RangeResult::illegalInput;
  const std::u32string d800(1, char32_t(0xD800)), de00(1, char32_t(0xDE00));
  const Case cases[] = {
      {u"\U0001F600", ok, 2, U"\U0001F600", U"\U0001F600"},
      {u"a\U0010FFFFb", ok, 4, U"a\U0010FFFFb", U"a\U0010FFFFb"},
      {std::u16string(1, char16_t(0xDE00)), bad, 0, U"", de00},
      {std::u16string{u'x', char16_t(0xD800), u'A'}, bad, 1, U"x", U"x" + d800 + U"A"},
      {std::u16string{char16_t(0xD800), char16_t(0xD800), char16_t(0xDC00)}, bad, 0, U"", d800 + U"\U00010000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "case " << (&c - cases));
    for (RangeMode mode : {RangeMode::strict, RangeMode::lenient}) {
      const bool strict = mode == RangeMode::strict;
      std::u32string out(c.units.size() + 1, U'\0');
      const char16_t* sp = c.units.data();
      char32_t* tp = &out[0];
      RangeResult r = KOB::RangeU16ToU32(sp, c.units.data() + c.units.size(), tp, tp + out.size(), mode);
      out.resize(tp - &out[0]);
      EXPECT_EQ(r, strict ? c.strictResult : ok);
      EXPECT_EQ(out, strict ? c.strictOut : c.lenientOut);
      EXPECT_EQ(static_cast<size_t>(sp - c.units.data()), strict ? c.strictConsumed : c.units.size());

      // UTF-16 -> UTF-8 follows the same rules; compare through UTF-32 -> UTF-8 lenient
      std::basic_string<unsigned char> out8(c.units.size() * 3 + 1, 0);
      // Three bytes per unit are enough: a single unit needs at most three, and a pair needs four
      // for its two units.
      const char16_t* sp8 = c.units.data();
      unsigned char* tp8 = &out8[0];
      RangeResult r8 = KOB::RangeU16ToU8(sp8, c.units.data() + c.units.size(), tp8, tp8 + out8.size(), mode);
      out8.resize(tp8 - &out8[0]);
      EXPECT_EQ(r8, r);
      EXPECT_EQ(sp8, sp);
      U8String expected8(out.size() * 4 + 1, 0);
      const char32_t* esp = out.data();
      unsigned char* etp = &expected8[0];
      // Lenient, because the UTF-32 text of the lenient round holds lone surrogates, which strict
      // mode would refuse to write.
      KOB::RangeU32ToU8(esp, out.data() + out.size(), etp, etp + expected8.size(), RangeMode::lenient);
      expected8.resize(etp - &expected8[0]);
      EXPECT_EQ(out8, expected8);
    }
  }
  // a high surrogate closing the span is copied into UTF-32 in both modes; as
  // UTF-8 it is written leniently as three bytes and refused in strict mode
  const std::u16string lone{u'a', char16_t(0xD800)};
  for (RangeMode mode : {RangeMode::strict, RangeMode::lenient}) {
    std::u32string out32(4, U'\0');
    const char16_t* sp = lone.data();
    char32_t* tp = &out32[0];
    // Even strict mode answers ok here: a high surrogate is refused only when a unit that is not
    // its partner follows it.
    EXPECT_EQ(KOB::RangeU16ToU32(sp, sp + 2, tp, tp + 4, mode), RangeResult::ok);
    out32.resize(tp - &out32[0]);
    EXPECT_EQ(out32, U"a" + d800);
    EXPECT_EQ(sp, lone.data() + 2);
  }
  U8String out8(8, 0);
  const char16_t* sp = lone.data();
  unsigned char* tp = &out8[0];
  EXPECT_EQ(KOB::RangeU16ToU8(sp, sp + 2, tp, tp + 8, RangeMode::lenient), RangeResult::ok);
  out8.resize(tp - &out8[0]);
  // D800 splits into the bits 1101, 100000 and 000000, which gives ED A0 80.
  EXPECT_EQ(out8, SCU8({0x61, 0xED, 0xA0, 0x80}));
  // Back to full length before the strict run, since the buffer was trimmed to four bytes above.
  out8.assign(8, 0);
  sp = lone.data();
  tp = &out8[0];
  EXPECT_EQ(KOB::RangeU16ToU8(sp, sp + 2, tp, tp + 8, RangeMode::strict), RangeResult::illegalInput);
  // The source pointer rests on the refused unit, and the "a" before it has been written.
  EXPECT_EQ(sp, lone.data() + 1);
  EXPECT_EQ(tp, &out8[0] + 1);
}

TEST(StrConvRange, Utf32ReadersRefuseSurrogatesAndValuesWithoutAForm) {
  // Lenient mode converts the whole span.
  struct Case {
    std::u32string values;
    RangeResult result16;
    // With a skipped value this is the whole span although the result is illegalInput, so for
    // UTF-16 the source pointer does not always mark the bad value.
    size_t consumed16;
    std::u16string strict16;
    std::u16string lenient16;
    // Kept apart from the UTF-16 columns because the two targets judge values above 10FFFF
    // differently: 200000 is illegal for UTF-16 but turns into U+FFFD in UTF-8 with the result ok.
    RangeResult result8;
    size_t consumed8;
    U8String strict8;
    U8String lenient8;
  };
  const RangeResult ok = RangeResult::ok, bad = RangeResult::illegalInput;
  const U8String fffd = SCU8({0xEF, 0xBF, 0xBD});
  const Case cases[] = {
      {U"a\U0001F600", ok, 2, u"a\U0001F600", u"a\U0001F600", ok, 2, SCU8({0x61, 0xF0, 0x9F, 0x98, 0x80}),
       SCU8({0x61, 0xF0, 0x9F, 0x98, 0x80})},
      {std::u32string{U'a', char32_t(0xD800), U'b'}, bad, 1, u"a", std::u16string{u'a', char16_t(0xD800), u'b'}, bad,
       1, SCU8({0x61}), SCU8({0x61, 0xED, 0xA0, 0x80, 0x62})},
      // above 10FFFF: UTF-16 skips it and reports it at the end; UTF-8 refuses
      // the four-byte values that are not UTF-8 and writes U+FFFD above 1FFFFF
      {std::u32string{U'a', char32_t(0x110000), U'b'}, bad, 3, u"ab", u"a\uFFFDb", bad, 1, SCU8({0x61}),
       SCU8({0x61, 0xF4, 0x90, 0x80, 0x80, 0x62})},
      {std::u32string{char32_t(0x1FFFFF)}, bad, 1, u"", u"\uFFFD", bad, 0, U8String(), SCU8({0xF7, 0xBF, 0xBF, 0xBF})},
      {std::u32string{char32_t(0xFFFFFFFF)}, bad, 1, u"", u"\uFFFD", ok, 1, fffd, fffd},
      {std::u32string{U'x', char32_t(0x200000), U'y'}, bad, 3, u"xy", u"x\uFFFDy", ok, 3, SCU8({0x78}) + fffd + SCU8({0x79}),
       SCU8({0x78}) + fffd + SCU8({0x79})},
      // a skipped value does not hide a later stop
      {std::u32string{char32_t(0x110000), U'c', char32_t(0xDC00)}, bad, 2, u"c",
       std::u16string{u'\uFFFD', u'c', char16_t(0xDC00)}, bad, 0, U8String(),
       SCU8({0xF4, 0x90, 0x80, 0x80, 0x63, 0xED, 0xB0, 0x80})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "case " << (&c - cases));
    for (RangeMode mode : {RangeMode::strict, RangeMode::lenient}) {
      const bool strict = mode == RangeMode::strict;
      // A value takes at most two 16-bit units; the extra place keeps the buffer from being empty
      // or full.
      std::u16string out16(c.values.size() * 2 + 1, u'\0');
      const char32_t* sp = c.values.data();
      char16_t* tp = &out16[0];
      RangeResult r = KOB::RangeU32ToU16(sp, c.values.data() + c.values.size(), tp, tp + out16.size(), mode);
      out16.resize(tp - &out16[0]);
      EXPECT_EQ(r, strict ? c.result16 : ok);
      EXPECT_EQ(out16, strict ? c.strict16 : c.lenient16);
      EXPECT_EQ(static_cast<size_t>(sp - c.values.data()), strict ? c.consumed16 : c.values.size());

      // Four bytes per value are enough, since what would need more is written as the three bytes
      // of U+FFFD.
      U8String out8(c.values.size() * 4 + 1, 0);
      const char32_t* sp8 = c.values.data();
      unsigned char* tp8 = &out8[0];
      RangeResult r8 = KOB::RangeU32ToU8(sp8, c.values.data() + c.values.size(), tp8, tp8 + out8.size(), mode);
      out8.resize(tp8 - &out8[0]);
      EXPECT_EQ(r8, strict ? c.result8 : ok);
      EXPECT_EQ(static_cast<size_t>(sp8 - c.values.data()), strict ? c.consumed8 : c.values.size());
      EXPECT_EQ(out8, strict ? c.strict8 : c.lenient8);
    }
  }
}

// A full target leaves both pointers in front of the character that did not fit, so a caller can
// go on from there with fresh room.
TEST(StrConvRange, ACharacterIsWrittenWholeOrNotAtAll) {
  // one 16-bit unit left: a surrogate pair does not fit
  std::u32string src = U"a\U0001F600";
  char16_t out16[2];
  const char32_t* sp = src.data();
  char16_t* tp = out16;
  // The "a" takes the first of two units; the pair needs two and only one is left.
  EXPECT_EQ(KOB::RangeU32ToU16(sp, sp + src.size(), tp, out16 + 2, RangeMode::strict), RangeResult::targetFull);
  EXPECT_EQ(sp, src.data() + 1);
  EXPECT_EQ(tp, out16 + 1);
  EXPECT_EQ(out16[0], u'a');
  // a full target ends the conversion even after a skipped value
  std::u32string skipped{U'a', char32_t(0x110000), U'\U0001F600'};
  sp = skipped.data();
  tp = out16;
  EXPECT_EQ(KOB::RangeU32ToU16(sp, sp + skipped.size(), tp, out16 + 2, RangeMode::strict), RangeResult::targetFull);
  // The skipped 110000 has been consumed, and targetFull takes precedence over the illegalInput
  // that it would cause at the end.
  EXPECT_EQ(sp, skipped.data() + 2);
  EXPECT_EQ(tp, out16 + 1);

  // three bytes left for "a" and a three-byte character
  std::u16string src16 = u"a\u20AC";
  unsigned char out8[3];
  const char16_t* sp16 = src16.data();
  unsigned char* tp8 = out8;
  // After "a" two bytes remain, one too few for the euro sign.
  EXPECT_EQ(KOB::RangeU16ToU8(sp16, sp16 + 2, tp8, out8 + 3, RangeMode::strict), RangeResult::targetFull);
  EXPECT_EQ(sp16, src16.data() + 1);
  EXPECT_EQ(tp8, out8 + 1);

  // no room at all
  U8String src8 = SCU8({0x61});
  char32_t out32[1];
  const unsigned char* sp8 = src8.data();
  char32_t* tp32 = out32;
  // Target begin and end are equal here, so nothing may be written or consumed.
  EXPECT_EQ(KOB::RangeU8ToU32(sp8, sp8 + 1, tp32, out32, RangeMode::strict), RangeResult::targetFull);
  EXPECT_EQ(sp8, src8.data());
  EXPECT_EQ(tp32, out32);

  // an empty span is complete
  EXPECT_EQ(KOB::RangeU8ToU32(sp8, sp8, tp32, out32, RangeMode::strict), RangeResult::ok);

  // a run of ASCII longer than the room stops where the room ends, and a bad
  // byte after ASCII is found where it stands
  U8String ascii = SCU8({0x61, 0x62, 0x63, 0x64});
  char16_t two[2];
  const unsigned char* ap = ascii.data();
  char16_t* tp2 = two;
  // Stopping exactly at the end of the room with source left is targetFull, not ok.
  EXPECT_EQ(KOB::RangeU8ToU16(ap, ap + ascii.size(), tp2, two + 2, RangeMode::strict), RangeResult::targetFull);
  EXPECT_EQ(ap, ascii.data() + 2);
  EXPECT_EQ(tp2, two + 2);
  EXPECT_EQ(two[1], u'b');
  U8String bad = SCU8({0x61, 0x62, 0x80, 0x63});
  char32_t four[4];
  const unsigned char* bp = bad.data();
  char32_t* tp4 = four;
  EXPECT_EQ(KOB::RangeU8ToU32(bp, bp + bad.size(), tp4, four + 4, RangeMode::strict), RangeResult::illegalInput);
  EXPECT_EQ(bp, bad.data() + 2);
  EXPECT_EQ(tp4, four + 2);
}

// ---- Whole-string converters ----

TEST(StrConvWhole, ConvertWellFormedTextInEveryDirection) {
  // Covers one to four bytes in UTF-8 and one or two units in UTF-16. U+FEFF inside the text must
  // stay an ordinary character and not be dropped as a byte order mark.
  const std::u32string text = U"A\u00E9\u20AC\uFEFF\U0001F600\U0010FFFF";
  const std::u16string text16 = u"A\u00E9\u20AC\uFEFF\U0001F600\U0010FFFF";
  const U8String text8 =
      SCU8({0x41, 0xC3, 0xA9, 0xE2, 0x82, 0xAC, 0xEF, 0xBB, 0xBF, 0xF0, 0x9F, 0x98, 0x80, 0xF4, 0x8F, 0xBF, 0xBF});
  const std::string text8sys(text8.begin(), text8.end());
  // Equal to the UTF-32 text value for value, which relies on a 32-bit wchar_t.
  const std::wstring wide = L"A\u00E9\u20AC\uFEFF\U0001F600\U0010FFFF";

  EXPECT_EQ(KOB::U32ToU8(text), text8);
  EXPECT_EQ(KOB::U32ToU8Sys(text), text8sys);
  EXPECT_EQ(KOB::U16ToU8(text16), text8);
  EXPECT_EQ(KOB::U16ToU8Sys(text16), text8sys);
  EXPECT_EQ(KOB::U8ToU16(text8), text16);
  EXPECT_EQ(KOB::U8ToU32(text8), text);
  EXPECT_EQ(KOB::U32ToU16(text), text16);
  EXPECT_EQ(KOB::U16ToU32(text16), text);
  std::u16string o16;
  std::u32string o32;
  KOB::U8SysToU16(text8sys, o16);
  KOB::U8SysToU32(text8sys, o32);
  EXPECT_EQ(o16, text16);
  EXPECT_EQ(o32, text);

  EXPECT_EQ(KOB::WStrToU8(wide), text8);
  EXPECT_EQ(KOB::WStrToU8Sys(wide), text8sys);
  EXPECT_EQ(KOB::WStrToU16(wide), text16);
  EXPECT_EQ(KOB::WStrToU32(wide), text);
  EXPECT_EQ(KOB::U32ToWStr(text), wide);
  EXPECT_EQ(KOB::U8ToWStr(text8), wide);
  EXPECT_EQ(KOB::U16ToWStr(text16), wide);
  std::wstring ow;
  KOB::U8SysToWStr(text8sys, ow);
  EXPECT_EQ(ow, wide);

  // the output is replaced, not appended to
  U8String o8 = SCU8({0x7A});
  KOB::U16ToU8(u"q", o8);
  EXPECT_EQ(o8, SCU8({0x71}));
}

// The outputs are filled before the calls, so that finding them empty shows that the converters
// cleared them.
TEST(StrConvWhole, IllFormedInputRaisesWrongFormatAndLeavesTheOutputEmpty) {
  const std::u16string lowAlone(1, char16_t(0xDE00));
  const std::u16string highThenA{char16_t(0xD800), u'A'};
  const std::u16string highLast{u'a', char16_t(0xD800)};
  const std::vector<U8String> bad8 = {SCU8({0xFF, 0x61, 0x62, 0x63, 0x64, 0x65, 0x66}),
                                      SCU8({0x61, 0x80}),
                                      SCU8({0xC0, 0x80}),
                                      SCU8({0xE0, 0x9F, 0xBF}),
                                      SCU8({0xF0, 0x8F, 0xBF, 0xBF}),
                                      SCU8({0xF4, 0x90, 0x80, 0x80}),
                                      SCU8({0xF4, 0x41, 0x80, 0x80}),
                                      SCU8({0xF8, 0x88, 0x80, 0x80, 0x80}),
                                      SCU8({0x61, 0xE2, 0x82, 0x61})};
  // values that neither UTF-16 nor UTF-8 can take (1FFFFF has a four-byte
  // pattern, but that is not UTF-8)
  const std::vector<std::u32string> bad32 = {std::u32string(1, char32_t(0xD800)), std::u32string(1, char32_t(0x110000)),
                                             std::u32string(1, char32_t(0x1FFFFF))};

  // highLast belongs to this loop only: UTF-8 refuses a high surrogate at the end, while UTF-32
  // and wide text take it, as WhatTheStrictRulesLetThrough shows.
  for (const std::u16string& s : {lowAlone, highThenA, highLast}) {
    U8String o8 = SCU8({1});
    std::string o8s = "x";
    ExpectWrongFormat([&] { KOB::U16ToU8(s, o8); });
    ExpectWrongFormat([&] { KOB::U16ToU8Sys(s, o8s); });
    EXPECT_TRUE(o8.empty() && o8s.empty());
    EXPECT_FALSE(KOB::IsConvertibleU16ToU8(s));
  }
  for (const std::u16string& s : {lowAlone, highThenA}) {
    std::u32string o32 = U"x";
    std::wstring ow = L"x";
    ExpectWrongFormat([&] { KOB::U16ToU32(s, o32); });
    ExpectWrongFormat([&] { KOB::U16ToWStr(s, ow); });
    EXPECT_TRUE(o32.empty() && ow.empty());
  }
  for (const U8String& s : bad8) {
    SCOPED_TRACE(::testing::Message() << "bytes " << ::testing::PrintToString(s));
    std::string sys(s.begin(), s.end());
    std::u16string o16 = u"x";
    std::u32string o32 = U"x";
    std::wstring ow = L"x";
    ExpectWrongFormat([&] { KOB::U8ToU16(s, o16); });
    EXPECT_TRUE(o16.empty());
    ExpectWrongFormat([&] { KOB::U8ToU32(s, o32); });
    EXPECT_TRUE(o32.empty());
    // Filled again, because the calls above have emptied both strings and the next ones must be
    // seen to do so themselves.
    o16.assign(1, u'x');
    o32.assign(1, U'x');
    ExpectWrongFormat([&] { KOB::U8SysToU16(sys, o16); });
    ExpectWrongFormat([&] { KOB::U8SysToU32(sys, o32); });
    ExpectWrongFormat([&] { KOB::U8ToWStr(s, ow); });
    ExpectWrongFormat([&] { KOB::U8SysToWStr(sys, ow); });
    EXPECT_TRUE(o16.empty() && o32.empty() && ow.empty());
  }
  for (const std::u32string& s : bad32) {
    U8String o8 = SCU8({1});
    std::u16string o16 = u"x";
    ExpectWrongFormat([&] { KOB::U32ToU8(s, o8); });
    ExpectWrongFormat([&] { KOB::U32ToU16(s, o16); });
    EXPECT_TRUE(o8.empty() && o16.empty());
    EXPECT_FALSE(KOB::IsConvertibleU32ToU8(s));
    // Copies each value unchanged, so the wide forms meet the same bad values.
    std::wstring wide(s.begin(), s.end());
    ExpectWrongFormat([&] { KOB::WStrToU8(wide); });
    ExpectWrongFormat([&] { KOB::WStrToU16(wide); });
  }
  // Valid text must be accepted as well, or a check that answered false to everything would pass.
  EXPECT_TRUE(KOB::IsConvertibleU16ToU8(u"\U0001F600"));
  EXPECT_TRUE(KOB::IsConvertibleU32ToU8(U"\U0010FFFF"));
}

// Strict does not mean that everything ill-formed raises. These inputs pass without an error, and
// some of them lose or change a character on the way.
TEST(StrConvWhole, WhatTheStrictRulesLetThrough) {
  const std::u32string d800(1, char32_t(0xD800));
  // a UTF-8 source cut off inside its last character loses that character
  for (const U8String& cut : {SCU8({0x61, 0x62, 0xC3}), SCU8({0x61, 0x62, 0xFF}), SCU8({0x61, 0x62, 0xE2, 0x82}),
                              SCU8({0x61, 0x62, 0xF4, 0x90, 0x80})}) {
    SCOPED_TRACE(::testing::PrintToString(cut));
    // F4 90 80 lacks its third trailing byte and is dropped as cut off; with that byte it would be
    // a complete sequence above 10FFFF and raise.
    EXPECT_EQ(KOB::U8ToU16(cut), u"ab");
    EXPECT_EQ(KOB::U8ToU32(cut), U"ab");
    EXPECT_EQ(KOB::U8ToWStr(cut), L"ab");
    std::u16string o16 = u"x";
    KOB::U8SysToU16(std::string(cut.begin(), cut.end()), o16);
    EXPECT_EQ(o16, u"ab");
  }
  // 10FFFF less 10000 is FFFFF; its upper and lower ten bits are both 3FF, which gives D800 + 3FF
  // = DBFF and DC00 + 3FF = DFFF.
  EXPECT_EQ(KOB::U8ToU16(SCU8({0xF4, 0x8F, 0xBF, 0xBF})), std::u16string({char16_t(0xDBFF), char16_t(0xDFFF)}));
  // an encoded surrogate has no UTF-16 form, but UTF-32 keeps it
  ExpectWrongFormat([] { KOB::U8ToU16(SCU8({0xED, 0xA0, 0x80})); });
  EXPECT_EQ(KOB::U8ToU32(SCU8({0xED, 0xA0, 0x80})), d800);
  EXPECT_EQ(KOB::U8ToWStr(SCU8({0xED, 0xA0, 0x80})), std::wstring(1, static_cast<wchar_t>(0xD800)));
  // a high surrogate closing UTF-16 text is copied into UTF-32
  EXPECT_EQ(KOB::U16ToU32(std::u16string{u'a', char16_t(0xD800)}), U"a" + d800);
  EXPECT_EQ(KOB::U16ToWStr(std::u16string{u'a', char16_t(0xD800)}), std::wstring(L"a") + static_cast<wchar_t>(0xD800));
  // a value above 1FFFFF (a negative wide character among them) becomes U+FFFD in UTF-8
  const U8String fffd = SCU8({0xEF, 0xBF, 0xBD});
  EXPECT_EQ(KOB::U32ToU8(std::u32string{U'a', char32_t(0x200000)}), SCU8({0x61}) + fffd);
  // As an unsigned 32-bit value -1 is FFFFFFFF, far above 1FFFFF.
  EXPECT_EQ(KOB::WStrToU8(std::wstring{static_cast<wchar_t>(-1)}), fffd);
  EXPECT_EQ(KOB::WStrToU8Sys(std::wstring{static_cast<wchar_t>(-1)}), std::string("\xEF\xBF\xBD"));
  // True means that the conversion does not raise, not that the text would survive a round trip.
  EXPECT_TRUE(KOB::IsConvertibleU32ToU8(std::u32string(1, char32_t(0xFFFFFFFF))));
  // ... but has no UTF-16 form
  ExpectWrongFormat([] { KOB::U32ToU16(std::u32string{U'a', char32_t(0x200000), U'b'}); });
}

// The end of the text cuts off a character only when every byte after its
// lead could belong to it; a byte that cannot is text in its own right, and
// taking the rest as one cut-off character would lose it without an error.
TEST(StrConvWhole, ACutOffCharacterNeverSwallowsTheTextAfterIt) {
  for (const U8String& s : {SCU8({0x61, 0xFF, 0x62}), SCU8({0x61, 0xF8, 0x41, 0x42, 0x43}),
                            SCU8({0x61, 0xC0, 0x41}), SCU8({0x61, 0xE2, 0x82, 0x7A}),
                            SCU8({0x61, 0xFC, 0xC3, 0xA9})}) {
    SCOPED_TRACE(::testing::PrintToString(s));
    // In 61 FC C3 A9 the lead FC announces five bytes, more than the text has, but C3 is no
    // trailing byte. The result is an error, and the complete character C3 A9 is not lost
    // unnoticed.
    ExpectWrongFormat([&] { KOB::U8ToU16(s); });
    ExpectWrongFormat([&] { KOB::U8ToWStr(s); });
  }
}

// The UTF converters leave Data1 empty, unlike the locale converters, which put the offending byte
// or character there as a number.
TEST(StrConvWhole, AnIllFormedSourceRaisesWithoutData) {
  EXPECT_EQ(ExpectWrongFormat([] { KOB::U8ToU16(SCU8({0x61, 0x62, 0xFF, 0x63, 0x64, 0x65, 0x66, 0x67})); }), L"");
  EXPECT_EQ(ExpectWrongFormat([] { KOB::U16ToU8(std::u16string{u'a', u'b', u'c', char16_t(0xDC00)}); }), L"");
  EXPECT_EQ(ExpectWrongFormat([] { KOB::U32ToU16(std::u32string{U'a', char32_t(0x110000)}); }), L"");
}

TEST(StrConvWhole, ComposedConversionsPassTheConvertersRecordOn) {
  // the record names the converter that met the bad unit
  const std::pair<std::function<void()>, const char*> cases[] = {
      {[] { KOB::WStrToU8(std::wstring(1, static_cast<wchar_t>(0xD800))); }, "U32ToU8"},
      {[] { KOB::WStrToU16(std::wstring(1, static_cast<wchar_t>(0x110000))); }, "U32ToU16"},
      {[] { KOB::U8ToWStr(SCU8({0x80})); }, "U8ToU32"},
      {[] { KOB::U16ToWStr(std::u16string(1, char16_t(0xDC00))); }, "U16ToU32"},
      {[] { KOB::U8ToStr(SCU8({0x80}), '?'); }, "U8ToU32"},
  };
  for (const auto& c : cases) {
    try {
      c.first();
      ADD_FAILURE() << "no error from the form of " << c.second;
    } catch (const KOB::Errors& e) {
      ASSERT_EQ(e.size(), 1u);
      EXPECT_TRUE(e.IsLastError(KOB::wrongFormat));
      const std::string function = e.back().GetFunction();
      // Searched with "KOB::" before and "(" after the name, so that "U32ToU8" does not also match
      // a longer name such as U32ToU8Sys.
      EXPECT_NE(function.find(std::string("KOB::") + c.second + "("), std::string::npos) << function;
    }
  }
}

TEST(StrConvWhole, TheGrowingBufferHandlesExpandingText) {
  // every character expands (1 -> 4 bytes, 1 -> 2 units), forcing the restarts
  std::u32string big(1000, U'\U0001F600');
  U8String u8 = KOB::U32ToU8(big);
  EXPECT_EQ(u8.size(), 4000u);
  EXPECT_EQ(KOB::U8ToU32(u8), big);
  std::u16string u16 = KOB::U32ToU16(big);
  EXPECT_EQ(u16.size(), 2000u);
  EXPECT_EQ(KOB::U16ToU8(u16), u8);
  std::u16string bmp(777, u'\u20AC');
  EXPECT_EQ(KOB::U16ToU8(bmp).size(), 3 * 777u);
}

// An empty source is no error for the converters, also with replacement 0, which makes the locale
// forms raise on bad input.
TEST(StrConvWhole, EmptySourcesGiveEmptyOutputs) {
  EXPECT_TRUE(KOB::U16ToU8(std::u16string()).empty());
  EXPECT_TRUE(KOB::U16ToU8Sys(std::u16string()).empty());
  EXPECT_TRUE(KOB::U32ToU8(std::u32string()).empty());
  EXPECT_TRUE(KOB::U32ToU8Sys(std::u32string()).empty());
  EXPECT_TRUE(KOB::U8ToU16(U8String()).empty());
  EXPECT_TRUE(KOB::U8ToU32(U8String()).empty());
  EXPECT_TRUE(KOB::U32ToU16(std::u32string()).empty());
  EXPECT_TRUE(KOB::U16ToU32(std::u16string()).empty());
  EXPECT_TRUE(KOB::StrToWStr(std::string(), 0).empty());
  EXPECT_TRUE(KOB::WStrToStr(std::wstring(), 0).empty());
  EXPECT_TRUE(KOB::U32ToWStr(std::u32string()).empty());
  EXPECT_TRUE(KOB::WStrToU32(std::wstring()).empty());
  EXPECT_TRUE(KOB::WStrToU8(std::wstring()).empty());
  EXPECT_TRUE(KOB::WStrToU8Sys(std::wstring()).empty());
  EXPECT_TRUE(KOB::WStrToU16(std::wstring()).empty());
  EXPECT_TRUE(KOB::U8ToWStr(U8String()).empty());
  EXPECT_TRUE(KOB::U16ToWStr(std::u16string()).empty());
  EXPECT_TRUE(KOB::StrToU8(std::string(), 0).empty());
  EXPECT_TRUE(KOB::StrToU8Sys(std::string(), 0).empty());
  EXPECT_TRUE(KOB::StrToU16(std::string(), 0).empty());
  EXPECT_TRUE(KOB::StrToU32(std::string(), 0).empty());
  EXPECT_TRUE(KOB::U8ToStr(U8String(), 0).empty());
  EXPECT_TRUE(KOB::U16ToStr(std::u16string(), 0).empty());
  EXPECT_TRUE(KOB::U32ToStr(std::u32string(), 0).empty());
  std::u16string o16 = u"x";
  std::u32string o32 = U"x";
  std::wstring ow = L"x";
  std::string os = "x";
  U8String o8 = SCU8({1});
  KOB::U8SysToU16(std::string(), o16);
  KOB::U8SysToU32(std::string(), o32);
  KOB::U8SysToWStr(std::string(), ow);
  KOB::U8SysToStr(std::string(), os, 0);
  KOB::U8SysToU8(std::string(), o8);
  EXPECT_TRUE(o16.empty() && o32.empty() && ow.empty() && os.empty() && o8.empty());
  // Filled again, since U8SysToStr has just emptied it and U8ToU8Sys must show the same.
  os = "x";
  KOB::U8ToU8Sys(U8String(), os);
  EXPECT_TRUE(os.empty());
}

TEST(StrConvWhole, ByteCopiesBetweenTheTwoNarrowUtf8Types) {
  // no validation: the bytes travel unchanged, also ill-formed ones
  U8String u8 = SCU8({0x61, 0xFF, 0x00, 0xC3});
  std::string sys;
  KOB::U8ToU8Sys(u8, sys);
  EXPECT_EQ(sys, SCNarrow({0x61, 0xFF, 0x00, 0xC3}));
  U8String back;
  KOB::U8SysToU8(sys, back);
  EXPECT_EQ(back, u8);
}

// Nothing is checked in this direction: a lone surrogate and a negative value pass both ways
// unchanged, -1 as FFFFFFFF.
TEST(StrConvWhole, WideValuesCopyOneToOne) {
  std::wstring w{L'a', static_cast<wchar_t>(0xD800), static_cast<wchar_t>(-1), L'\0'};
  std::u32string u = KOB::WStrToU32(w);
  ASSERT_EQ(u.size(), 4u);
  EXPECT_EQ(u[1], char32_t(0xD800));
  EXPECT_EQ(u[2], char32_t(0xFFFFFFFF));
  EXPECT_EQ(KOB::U32ToWStr(u), w);
}

// ---- Agreement with iconv ----

TEST(StrConvIconv, RandomValidTextAgreesWithIconv) {
  // The fixed seed makes each run draw the same texts, so a failing round can be repeated.
  std::mt19937 rng(20240611);
  for (int round = 0; round < 3000; ++round) {
    const std::u32string text = RandomText(rng);
    SCOPED_TRACE(::testing::Message() << "round " << round);
    std::string ref8, ref16, ref32;
    ASSERT_TRUE(Iconv("UTF-8", "UTF-32LE", AsBytes(text), ref8));
    ASSERT_TRUE(Iconv("UTF-16LE", "UTF-32LE", AsBytes(text), ref16));
    ASSERT_TRUE(Iconv("UTF-32LE", "UTF-8", ref8, ref32));
    // Checks the reference first: unless iconv returns its own input, the comparisons below mean
    // nothing.
    ASSERT_EQ(ref32, AsBytes(text));

    const U8String u8 = KOB::U32ToU8(text);
    const std::u16string u16 = KOB::U32ToU16(text);
    EXPECT_EQ(AsBytes(u8), ref8);
    EXPECT_EQ(AsBytes(u16), ref16);
    // The readers get iconv's output rather than that of our own writers, so two converters with
    // matching mistakes cannot cancel each other out.
    EXPECT_EQ(AsBytes(KOB::U16ToU8(FromBytes<std::u16string>(ref16))), ref8);
    EXPECT_EQ(AsBytes(KOB::U8ToU16(FromBytes<U8String>(ref8))), ref16);
    EXPECT_EQ(AsBytes(KOB::U8ToU32(FromBytes<U8String>(ref8))), ref32);
    EXPECT_EQ(AsBytes(KOB::U16ToU32(FromBytes<std::u16string>(ref16))), ref32);
    EXPECT_EQ(KOB::U8ToWStr(u8), KOB::U32ToWStr(text));
    EXPECT_EQ(KOB::U16ToWStr(u16), KOB::U32ToWStr(text));
    // Stops after the first bad round, as thousands of further messages would add nothing.
    if (::testing::Test::HasFailure())
      break;
  }
}

// Bytes that a lead announces after it: 00-BF none, C0-DF one, E0-EF two,
// F0-F7 three, F8-FB four, FC-FF five.
size_t AnnouncedTrail(unsigned char lead) {
  return lead <= 0xBF ? 0 : lead <= 0xDF ? 1 : lead <= 0xEF ? 2 : lead <= 0xF7 ? 3 : lead <= 0xFB ? 4 : 5;
}

// Each string goes through the range converter, the whole-string converter and iconv. An illegal
// stop must raise and be refused by iconv; a cut-off end must give the text before it; otherwise
// all three must agree on the whole string.
TEST(StrConvIconv, RandomBytesAreRefusedExactlyWhenIconvRefusesThem) {
  // bytes from the interesting corners of the UTF-8 table, so that most strings are
  // nearly well-formed. iconv refuses a cut-off last sequence that the converters
  // drop; up to that point the two agree.
  static const unsigned char alphabet[] = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF,
                                           0xC0, 0xC1, 0xC2, 0xC3, 0xDF, 0xE0, 0xE2, 0xED, 0xEE,
                                           0xEF, 0xF0, 0xF1, 0xF4, 0xF5, 0xF8, 0xFC, 0xFE, 0xFF};
  std::mt19937 rng(77);
  int accepted = 0, refused = 0, cut = 0;
  for (int round = 0; round < 20000; ++round) {
    std::string bytes;
    size_t n = 1 + rng() % 8;
    for (size_t i = 0; i < n; ++i)
      bytes.push_back(static_cast<char>(alphabet[rng() % sizeof(alphabet)]));
    SCOPED_TRACE(::testing::Message() << "bytes " << ::testing::PrintToString(bytes));
    const U8String u8(bytes.begin(), bytes.end());
    std::u16string range(bytes.size() + 1, u'\0');
    const unsigned char* sp = u8.data();
    char16_t* tp = &range[0];
    const RangeResult r = KOB::RangeU8ToU16(sp, u8.data() + u8.size(), tp, tp + range.size(), RangeMode::strict);
    range.resize(tp - &range[0]);
    // Everything before this byte was converted; the comparisons with iconv use it as the end of
    // the well-formed part.
    const size_t stop = static_cast<size_t>(sp - u8.data());
    // A UTF-8 byte gives at most one 16-bit unit (four bytes give two), so the buffer of size + 1
    // cannot fill up.
    ASSERT_NE(r, RangeResult::targetFull);

    std::u16string whole;
    bool ours = true;
    try {
      KOB::U8SysToU16(bytes, whole);
    } catch (const KOB::Errors&) {
      ours = false;
    }
    std::string ref16;
    if (r == RangeResult::illegalInput) {
      ASSERT_FALSE(ours);
      ASSERT_FALSE(Iconv("UTF-16LE", "UTF-8", bytes, ref16));
      // iconv must accept the part before the stop, which shows that the converter did not run
      // past an earlier bad sequence.
      ASSERT_TRUE(Iconv("UTF-16LE", "UTF-8", bytes.substr(0, stop), ref16));
      ++refused;
      continue;
    }
    ASSERT_TRUE(ours);
    ASSERT_EQ(whole, range);
    ASSERT_TRUE(Iconv("UTF-16LE", "UTF-8", bytes.substr(0, stop), ref16));
    ASSERT_EQ(AsBytes(whole), ref16);
    if (r == RangeResult::sourceIncomplete) {
      // one sequence, cut off: shorter than its lead announces, and nothing
      // after the lead but trailing bytes
      ASSERT_LT(stop, bytes.size());
      // The announced sequence must reach past the end. For 41 E2 82, stop is 1 and E2 announces
      // two, so 3 >= 3 holds; with a final AC the size would be 4 and the check would fail.
      ASSERT_GE(stop + AnnouncedTrail(static_cast<unsigned char>(bytes[stop])), bytes.size());
      for (size_t i = stop + 1; i < bytes.size(); ++i)
        ASSERT_TRUE(static_cast<unsigned char>(bytes[i]) >= 0x80 && static_cast<unsigned char>(bytes[i]) <= 0xBF);
      ++cut;
    } else {
      ASSERT_EQ(stop, bytes.size());
      ASSERT_TRUE(Iconv("UTF-16LE", "UTF-8", bytes, ref16));
      ++accepted;
    }
  }
  // the alphabet must exercise every outcome
  EXPECT_GT(accepted, 100);
  EXPECT_GT(refused, 100);
  EXPECT_GT(cut, 100);
}

// Here the cut-off case needs no special treatment: like iconv, the UTF-8 writer refuses a high
// surrogate at the end of UTF-16 text.
TEST(StrConvIconv, RandomUtf16AndUtf32UnitsAreRefusedExactlyWhenIconvRefusesThem) {
  static const char16_t units16[] = {0x41, 0xE9, 0xD7FF, 0xD800, 0xDBFF, 0xDC00, 0xDFFF, 0xE000, 0xFFFF};
  static const char32_t units32[] = {0x41, 0xD7FF, 0xD800, 0xDFFF, 0xE000, 0x10FFFF, 0x110000, 0x7FFFFFFF};
  std::mt19937 rng(5);
  for (int round = 0; round < 5000; ++round) {
    std::u16string s16;
    std::u32string s32;
    size_t n = 1 + rng() % 5;
    for (size_t i = 0; i < n; ++i) {
      s16.push_back(units16[rng() % (sizeof(units16) / sizeof(units16[0]))]);
      s32.push_back(units32[rng() % (sizeof(units32) / sizeof(units32[0]))]);
    }
    std::string ref;
    bool iconvOk = Iconv("UTF-8", "UTF-16LE", AsBytes(s16), ref);
    bool ours = KOB::IsConvertibleU16ToU8(s16);
    ASSERT_EQ(ours, iconvOk) << ::testing::PrintToString(s16);
    if (ours) {
      ASSERT_EQ(AsBytes(KOB::U16ToU8(s16)), ref);
    }

    // above 1FFFFF the converter writes U+FFFD
    std::u32string forIconv = s32;
    // iconv refuses such values, so they are replaced beforehand as the converter would do; 110000
    // stays, and both must refuse it.
    for (char32_t& v : forIconv)
      if (v > 0x1FFFFF)
        v = 0xFFFD;
    iconvOk = Iconv("UTF-8", "UTF-32LE", AsBytes(forIconv), ref);
    ours = KOB::IsConvertibleU32ToU8(s32);
    ASSERT_EQ(ours, iconvOk) << ::testing::PrintToString(s32);
    if (ours) {
      ASSERT_EQ(AsBytes(KOB::U32ToU8(s32)), ref);
    }
  }
}

// ---- Locale converters ----

TEST(StrConvLocale, StrToWStrReadsAsciiAsTheCLibraryDoes) {
  // Every byte from 01 to 7F, alone, at the end of a longer ASCII text and
  // before a character or a bad byte that the C library reads, in the C
  // locale and in UTF-8, against mbrtowc byte by byte.
  for (const char* name : {"C", "C.UTF-8"}) {
    ScopedLocale locale(name);
    ASSERT_TRUE(locale.Ok()) << name;
    // Starts at 1 because a zero byte is covered by StrToWStrUnderUtf8.
    for (int b = 1; b < 0x80; ++b) {
      const std::string texts[] = {std::string(1, static_cast<char>(b)),
                                   "Liberation" + std::string(1, static_cast<char>(b)),
                                   std::string(1, static_cast<char>(b)) + SCNarrow({0xC3, 0xA9, 0x41}),
                                   std::string(1, static_cast<char>(b)) + SCNarrow({0xFF, 0x41})};
      for (const std::string& text : texts) {
        std::wstring expected;
        std::mbstate_t state = std::mbstate_t();
        // Builds the expected text with mbrtowc at run time, so the test does not presume how the
        // C library treats bytes above 7F in the C locale. A byte that cannot be read gives one
        // "?" and the reading goes on at the next byte.
        for (size_t p = 0; p < text.size();) {
          wchar_t wc = 0;
          const size_t n = std::mbrtowc(&wc, text.data() + p, text.size() - p, &state);
          if (n == static_cast<size_t>(-1) || n == static_cast<size_t>(-2)) {
            expected.push_back(L'?');
            // After -2 the state holds the start of an unfinished character, which would be joined
            // to the next byte if it were not reset.
            if (n == static_cast<size_t>(-2))
              state = std::mbstate_t();
            ++p;
          } else {
            expected.push_back(wc);
            // mbrtowc returns 0 for a NUL character, which still occupies one byte.
            p += n == 0 ? 1 : n;
          }
        }
        EXPECT_EQ(KOB::StrToWStr(text, L'?'), expected) << name << " " << ::testing::PrintToString(text);
      }
    }
  }
}

TEST(StrConvLocale, StrToWStrUnderUtf8) {
  ScopedLocale locale("C.UTF-8");
  ASSERT_TRUE(locale.Ok());
  // The length 4 is given because the expected text contains a NUL, at which the literal alone
  // would end.
  EXPECT_EQ(KOB::StrToWStr(SCNarrow({0x61, 0xC3, 0xA9, 0x00, 0x62}), 0), std::wstring(L"a\u00E9\0b", 4));
  EXPECT_EQ(KOB::StrToWStr(SCNarrow({0xF0, 0x9F, 0x98, 0x80}), 0), L"\U0001F600");

  struct Case {
    std::string bytes;
    wchar_t replacement;
    std::wstring out;
  } cases[] = {
      {SCNarrow({0x61, 0xC3, 0x28}), L'?', L"a?("},
      // the conversion runs on after a bad byte: the next character is read whole
      {SCNarrow({0xC3, 0x28, 0xC3, 0xA9}), L'_', L"_(\u00E9"},
      // a character cut off by the end of the source ends the conversion
      {SCNarrow({0x61, 0xE2, 0x82}), L'?', L"a??"},
      {SCNarrow({0x61, 0xF0}), L' ', L"a "},
      {SCNarrow({0xFF, 0xFE}), L'?', L"??"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KOB::StrToWStr(c.bytes, c.replacement), c.out) << ::testing::PrintToString(c.bytes);
  }

  std::wstring out;
  // Data1 is the offending byte as a signed number: C3 is 195, and 195 - 256 = -61. In the cut-off
  // text below it is the lead byte, E2, 226 - 256 = -30.
  EXPECT_EQ(ExpectWrongFormat([&] { KOB::StrToWStr(SCNarrow({0x61, 0xC3, 0x28}), out, 0); }), L"-61");
  // Unlike the UTF converters, the locale converters leave in the output what they had converted
  // before the error.
  EXPECT_EQ(out, L"a");
  EXPECT_EQ(ExpectWrongFormat([&] { KOB::StrToWStr(SCNarrow({0x61, 0x62, 0xE2, 0x82}), out, 0); }), L"-30");
  EXPECT_EQ(out, L"ab");
}

TEST(StrConvLocale, WStrToStrUnderUtf8) {
  ScopedLocale locale("de_DE.UTF-8");
  ASSERT_TRUE(locale.Ok());
  EXPECT_EQ(KOB::WStrToStr(std::wstring(L"\u00E9\0\U0001F600", 3), 0),
            SCNarrow({0xC3, 0xA9, 0x00, 0xF0, 0x9F, 0x98, 0x80}));
  std::string out;
  // In this direction Data1 is the wide character itself in decimal, here negative.
  EXPECT_EQ(ExpectWrongFormat([&] { KOB::WStrToStr(std::wstring{L'a', static_cast<wchar_t>(-1)}, out, 0); }), L"-1");
  EXPECT_EQ(out, "a");
  // glibc would write the retired 4- to 6-byte forms of values above 10FFFF; they are
  // not Unicode and are refused like any unrepresentable character
  EXPECT_EQ(KOB::WStrToStr(std::wstring{L'a', static_cast<wchar_t>(0x7FFFFFFF), L'b'}, '?'), "a?b");
  EXPECT_EQ(ExpectWrongFormat([&] { KOB::WStrToStr(std::wstring{static_cast<wchar_t>(0x110000)}, out, 0); }),
            L"1114112");
  // DC00 is 56320 in decimal; a lone surrogate is refused like a value above 10FFFF.
  EXPECT_EQ(ExpectWrongFormat([&] { KOB::WStrToStr(std::wstring{static_cast<wchar_t>(0xDC00)}, out, 0); }), L"56320");
}

TEST(StrConvLocale, StrToWStrTakesWhatTheCLibraryDecodes) {
  ScopedLocale locale("C.UTF-8");
  ASSERT_TRUE(locale.Ok());
  // glibc decodes the retired forms of values above 10FFFF; they are kept as
  // wide values, which the UTF converters then judge
  EXPECT_EQ(KOB::StrToWStr(SCNarrow({0x61, 0xF4, 0x90, 0x80, 0x80}), 0),
            std::wstring(L"a") + static_cast<wchar_t>(0x110000));
  // F8 adds no bits of its own and 88 contributes 8, shifted left by 18: 200000, read as a single
  // wide value, after which the z follows normally.
  EXPECT_EQ(KOB::StrToWStr(SCNarrow({0xF8, 0x88, 0x80, 0x80, 0x80, 0x7A}), 0),
            std::wstring(1, static_cast<wchar_t>(0x200000)) + L"z");
  // The locale step accepts the bytes as 110000; the error comes from the UTF-16 step after it.
  ExpectWrongFormat([] { KOB::StrToU16(SCNarrow({0xF4, 0x90, 0x80, 0x80}), 0); });
  // and refuses an encoded surrogate
  std::wstring out = L"x";
  // The byte named is the lead ED, 237 - 256 = -19, and not the trailing byte that makes it a
  // surrogate.
  EXPECT_EQ(ExpectWrongFormat([&] { KOB::StrToWStr(SCNarrow({0x61, 0xED, 0xA0, 0x80}), out, 0); }), L"-19");
  EXPECT_EQ(out, L"a");
  // Each of the three bytes is replaced by itself, and the reading resumes at the z.
  EXPECT_EQ(KOB::StrToWStr(SCNarrow({0xED, 0xA0, 0x80, 0x7A}), L'?'), L"???z");
}

TEST(StrConvLocale, ConvertersUnderTheCLocale) {
  ScopedLocale locale("C");
  ASSERT_TRUE(locale.Ok());
  EXPECT_EQ(KOB::WStrToStr(L"\u00E9", '?'), "?");
  std::string out;
  // 233 is E9, the character that the C locale cannot write; the c after it is not reached.
  EXPECT_EQ(ExpectWrongFormat([&] { KOB::WStrToStr(L"ab\u00E9c", out, 0); }), L"233");
  EXPECT_EQ(out, "ab");
  EXPECT_EQ(KOB::StrToWStr("plain", 0), L"plain");

  // composed conversions that end in the locale keep what was written before the error
  EXPECT_EQ(KOB::U16ToStr(u"x\u00E9y", '_'), "x_y");
  // Emptied first, because out still holds the same "ab" that the next call is expected to leave.
  out.clear();
  ExpectWrongFormat([&] { KOB::U32ToStr(U"ab\u00E9c", out, 0); });
  EXPECT_EQ(out, "ab");
  // ... while an error of the UTF step leaves them empty
  out = "x";
  // The replacement serves the locale step only, so the stray byte 80 raises in the UTF-8 step
  // although "?" is given.
  ExpectWrongFormat([&] { KOB::U8ToStr(SCU8({0x61, 0x80}), out, '?'); });
  EXPECT_TRUE(out.empty());
}

// These forms go through wide text, one step for the locale and one for UTF, so under a UTF-8
// locale the bytes must come back unchanged.
TEST(StrConvLocale, ComposedConversionsThroughTheLocale) {
  ScopedLocale locale("C.UTF-8");
  ASSERT_TRUE(locale.Ok());
  const std::string sys = SCNarrow({0x61, 0xC3, 0xA9, 0xF0, 0x9F, 0x98, 0x80});
  const U8String u8 = SCU8({0x61, 0xC3, 0xA9, 0xF0, 0x9F, 0x98, 0x80});
  EXPECT_EQ(KOB::StrToU8(sys, 0), u8);
  EXPECT_EQ(KOB::StrToU8Sys(sys, 0), sys);
  EXPECT_EQ(KOB::StrToU16(sys, 0), u"a\u00E9\U0001F600");
  EXPECT_EQ(KOB::StrToU32(sys, 0), U"a\u00E9\U0001F600");
  EXPECT_EQ(KOB::U8ToStr(u8, 0), sys);
  EXPECT_EQ(KOB::U16ToStr(u"a\u00E9\U0001F600", 0), sys);
  EXPECT_EQ(KOB::U32ToStr(U"a\u00E9\U0001F600", 0), sys);
  std::string out;
  KOB::U8SysToStr(sys, out, 0);
  EXPECT_EQ(out, sys);
  // the replacement is passed to the locale step
  EXPECT_EQ(KOB::StrToU16(SCNarrow({0x61, 0xFF}), L'?'), u"a?");
  // FF is 255, and 255 - 256 = -1; the record of the locale step reaches the caller with its data.
  EXPECT_EQ(ExpectWrongFormat([] { KOB::StrToU8(SCNarrow({0x61, 0xFF}), 0); }), L"-1");
  // the reference forms empty their output
  U8String o8 = SCU8({0x7A});
  KOB::StrToU8(std::string("q"), o8, 0);
  EXPECT_EQ(o8, SCU8({0x71}));
}

} // namespace StringConversionsTests

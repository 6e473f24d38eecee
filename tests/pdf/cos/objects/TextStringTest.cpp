// PDF text strings: PDFDocEncoding and UTF-16BE with the byte order mark.
#include "pdf/cos/TextString.h"
#include "tests/pdf/cos/objects/ObjectsTestSupport.h"

#include <gtest/gtest.h>

namespace Brevanteclor {
namespace MUZ {
namespace TextStringTestNs {

using namespace COS;
using ObjectsTestSupport::RaisedCode;

// Three table and loop tests cover conversion between PDF text string bytes and UTF-16 text. Bytes
// spells raw strings as numbers, so zero bytes and codes above 0x7F stay visible. Decoding runs
// twice on the same row, lenient with the failure in the return value and strict with the failure
// raised. Encoding is checked against expected bytes, which are then decoded again. The last test
// sends the single byte codes through PDFDocDecodeByte and back through PDFDocEncodeChar.
std::string Bytes(std::initializer_list<unsigned> values) {
  std::string bytes;
  for (unsigned value : values)
    bytes.push_back(static_cast<char>(value));
  return bytes;
}

TEST(TextString, Decode) {
  struct Case {
    const char* name;
    std::string bytes;
    // The lenient return value; false also means that the strict call must raise.
    bool ok;
    std::u16string text;
  };
  // Worked rows: D8 3D DE 00 gives the units D83D and DE00, the pair for U+1F600. In the language
  // escape the units 001B, 656E and 001B are dropped, which leaves 0041.
  const Case cases[] = {
      {"UTF-16", Bytes({0xFE, 0xFF, 0x00, 0x48, 0x00, 0x69}), true, u"Hi"},
      {"mark alone", Bytes({0xFE, 0xFF}), true, u""},
      {"odd length", Bytes({0xFE, 0xFF, 0x00}), false, u""},
      {"surrogates copied as they are", Bytes({0xFE, 0xFF, 0xD8, 0x3D, 0xDE, 0x00}), true, u"\U0001F600"},
      {"lone surrogate copied", Bytes({0xFE, 0xFF, 0xDC, 0x00}), true, std::u16string(1, char16_t(0xDC00))},
      {"language escape", Bytes({0xFE, 0xFF, 0x00, 0x1B, 0x65, 0x6E, 0x00, 0x1B, 0x00, 0x41}), true, u"A"},
      {"language and country escape", Bytes({0xFE, 0xFF, 0x00, 0x1B, 0x65, 0x6E, 0x55, 0x53, 0x00, 0x1B, 0x00, 0x41}),
       true, u"A"},
      {"escape in the middle", Bytes({0xFE, 0xFF, 0x00, 0x41, 0x00, 0x1B, 0x64, 0x65, 0x00, 0x1B, 0x00, 0x42}), true,
       u"AB"},
      {"truncated escape", Bytes({0xFE, 0xFF, 0x00, 0x1B, 0x65, 0x6E}), false, u""},
      {"truncated escape with country", Bytes({0xFE, 0xFF, 0x00, 0x1B, 0x65, 0x6E, 0x55, 0x53}), false, u""},
      {"PDFDoc ASCII", "Hi", true, u"Hi"},
      {"PDFDoc bullet", Bytes({0x80}), true, u"\u2022"},
      {"PDFDoc euro", Bytes({0xA0}), true, u"\u20AC"},
      {"PDFDoc z caron", Bytes({0x9E}), true, u"\u017E"},
      {"PDFDoc breve", Bytes({0x18}), true, u"\u02D8"},
      {"PDFDoc undefined codes become spaces", Bytes({0x7F, 0xAD, 0x00, 0x9F, 0x41}), true, u"    A"},
      {"PDFDoc controls kept", "a\tb\nc\r", true, u"a\tb\nc\r"},
      {"PDFDoc Latin-1", Bytes({0xE9, 0xFF}), true, u"\u00E9\u00FF"},
      {"FF FE is not a mark", Bytes({0xFF, 0xFE}), true, u"\u00FF\u00FE"},
      {"FE alone", Bytes({0xFE}), true, u"\u00FE"},
      {"empty", "", true, u""},
  };
  for (const Case& c : cases) {
    // A non-empty start shows that the decoder replaces the text, and empties it when it fails.
    std::u16string text = u"previous";
    EXPECT_EQ(TextStringDecode(c.bytes, text, false), c.ok) << c.name;
    EXPECT_EQ(text, c.text) << c.name;
    const std::string strictCode = RaisedCode([&] { TextStringDecode(c.bytes, text, true); });
    EXPECT_EQ(strictCode, c.ok ? "" : "MUZ::ERR_PDF_SYNTAX") << c.name;
  }
}

TEST(TextString, Encode) {
  struct Case {
    const char* name;
    std::u16string text;
    std::string bytes;
  };
  // One character without a PDFDoc code turns the whole string into UTF-16, so the "a" before
  // U+4E2D takes the two bytes 00 61.
  const Case cases[] = {
      {"ASCII", u"Hi", "Hi"},
      {"euro", u"\u20AC", Bytes({0xA0})},
      {"bullet and ligature", u"\u2022\uFB01", Bytes({0x80, 0x93})},
      {"empty", u"", ""},
      {"outside PDFDoc", u"a\u4E2D", Bytes({0xFE, 0xFF, 0x00, 0x61, 0x4E, 0x2D})},
      {"NUL", std::u16string(u"a\0b", 3), Bytes({0xFE, 0xFF, 0x00, 0x61, 0x00, 0x00, 0x00, 0x62})},
      {"soft hyphen has no PDFDoc code", u"\u00AD", Bytes({0xFE, 0xFF, 0x00, 0xAD})},
      // Text whose PDFDoc bytes would begin FE FF must not read back as UTF-16.
      {"starts with thorn and y diaeresis", u"\u00FE\u00FFab",
       Bytes({0xFE, 0xFF, 0x00, 0xFE, 0x00, 0xFF, 0x00, 0x61, 0x00, 0x62})},
      {"thorn and y diaeresis later", u"a\u00FE\u00FF", Bytes({0x61, 0xFE, 0xFF})},
      {"y diaeresis first", u"\u00FF\u00FE", Bytes({0xFF, 0xFE})},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextStringEncode(c.text), c.bytes) << c.name;
    std::u16string back;
    EXPECT_TRUE(TextStringDecode(c.bytes, back, true)) << c.name;
    EXPECT_EQ(back, c.text) << c.name << " (read back)";
  }
}

TEST(TextString, PDFDocTableRoundTrips) {
  int defined = 0;
  for (unsigned code = 0; code < 256; ++code) {
    // 0xFFFF is not zero, so an undefined code passes only if the call itself writes 0.
    char16_t unit = 0xFFFF;
    const bool known = PDFDocDecodeByte(static_cast<unsigned char>(code), unit);
    EXPECT_EQ(known, unit != 0) << code;
    if (!known)
      continue;
    // The loop skips undefined codes, so a table refusing too many would pass without this count,
    // which must end at 232.
    ++defined;
    unsigned char byte = 0;
    EXPECT_TRUE(PDFDocEncodeChar(unit, byte)) << code;
    // Getting the same code back also proves that no two codes share a character: 0xA0 gives
    // U+20AC, which gives 0xA0.
    EXPECT_EQ(byte, code) << code;
  }
  // Undefined: 0x00-0x08, 0x0B, 0x0C, 0x0E-0x17, 0x7F, 0x9F and 0xAD.
  EXPECT_EQ(defined, 256 - (9 + 2 + 10 + 3));
  // Starts non-zero to show that a refused character sets the byte to 0.
  unsigned char byte = 0x55;
  EXPECT_FALSE(PDFDocEncodeChar(0, byte));
  EXPECT_EQ(byte, 0);
  EXPECT_FALSE(PDFDocEncodeChar(0x4E2D, byte));
  EXPECT_FALSE(PDFDocEncodeChar(0x001B, byte)); // the code 0x1B is the dot above accent, not ESC
}

} // namespace TextStringTestNs
} // namespace MUZ
} // namespace Brevanteclor

// Byte classes, token tests and PDF name tests.
#include "pdf/cos/Lexical.h"
#include "pdf/cos/NameTests.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace LexicalTestNs {

using namespace COS;

// Every byte value against the one set of bytes each class is defined by.
TEST(Lexical, ByteClassesOverAllBytes) {
  struct Case {
    const char* name;
    // The tests take a plain char, which may be signed, so the bytes from 128 up can reach them as
    // negative values.
    bool (*test)(char);
    std::string members;
  };
  // The white space set starts with a NUL and therefore needs its length of 6; without it the
  // string would be empty.
  const Case cases[] = {
      {"IsWhiteSpace", IsWhiteSpace, std::string("\0\t\n\f\r ", 6)},
      {"IsDelimiter", IsDelimiter, "()<>[]{}/%"},
      {"IsEOL", IsEOL, "\r\n"},
      {"IsDigit", IsDigit, "0123456789"},
      {"IsOctalDigit", IsOctalDigit, "01234567"},
      {"IsHexDigit", IsHexDigit, "0123456789abcdefABCDEF"},
  };
  for (const Case& c : cases) {
    // Runs over all 256 values in an int, because a char counter could not pass its own limit to
    // end the loop.
    for (int byte = 0; byte < 256; ++byte) {
      const char character = static_cast<char>(byte);
      // Searching a std::string finds the NUL byte as a member like others, and does not take a
      // terminator for one.
      const bool member = c.members.find(character) != std::string::npos;
      EXPECT_EQ(c.test(character), member) << c.name << " " << byte;
    }
  }
  EXPECT_FALSE(IsWhiteSpace('\x0B')); // vertical tab is not PDF white space
  EXPECT_FALSE(IsDelimiter('#'));
  // Regular bytes are those in neither the white space set nor the delimiter set, so "#" and bytes
  // above 127 belong to them.
  EXPECT_TRUE(IsRegular('#'));
  EXPECT_TRUE(IsRegular('\x80'));
  EXPECT_FALSE(IsRegular(' '));
  EXPECT_FALSE(IsRegular('/'));
}

// IsNumberText looks only at which characters occur: digits, signs and points in any arrangement.
// That is why "+-", "." and "1.2.3" pass while "1e5" fails. IsUnsignedIntegerText wants digits
// alone, and the empty token fails all three tests.
TEST(Lexical, TokenTests) {
  struct Case {
    std::string token;
    bool boolean;
    bool number;
    bool unsignedInteger;
  };
  const Case cases[] = {
      {"true", true, false, false},   {"false", true, false, false}, {"True", false, false, false},
      {"truex", false, false, false}, {"", false, false, false},     {"0", false, true, true},
      {"007", false, true, true},     {"+1", false, true, false},    {"-.5", false, true, false},
      {".", false, true, false},      {"+-", false, true, false},    {"1.2.3", false, true, false},
      {"--1", false, true, false},    {"+", false, true, false},     {"1e5", false, false, false},
      {"12a", false, false, false},   {" 1", false, false, false},   {std::string("1\0", 2), false, false, false},
  };
  for (const Case& c : cases) {
    // The quotes in the message make an empty token or a leading blank visible.
    EXPECT_EQ(IsBooleanText(c.token), c.boolean) << '"' << c.token << '"';
    EXPECT_EQ(IsNumberText(c.token), c.number) << '"' << c.token << '"';
    EXPECT_EQ(IsUnsignedIntegerText(c.token), c.unsignedInteger) << '"' << c.token << '"';
  }
  EXPECT_TRUE(PreferLiteralStrings());
  // The empty name and one containing "#" are valid. The name refused below has a NUL inside, and
  // its length of 3 keeps the "B" after it.
  EXPECT_TRUE(IsValidName(""));
  EXPECT_TRUE(IsValidName("A#20B"));
  EXPECT_FALSE(IsValidName(std::string("A\0B", 3)));
}

TEST(NameTests, ColourSpaceAndFilterNames) {
  // The second argument says whether the abbreviated names are accepted too.
  typedef bool (*Test)(std::string_view, bool);
  struct Case {
    const char* testName;
    Test test;
    // Accepted whatever the second argument is; the names in the next list count only when it is
    // true.
    std::vector<const char*> full;
    std::vector<const char*> abbreviated;
  };
  // The sets overlap without being equal: "CalCMYK" counts as a device colour space, but "CalGray"
  // and "CalRGB" do not, although IsGrayName and IsRGBName accept them.
  const Case cases[] = {
      {"IsColorSpaceName",
       IsColorSpaceName,
       {"DeviceGray", "DeviceRGB", "DeviceCMYK", "CalGray", "CalRGB", "CalCMYK", "Lab", "ICCBased", "Indexed",
        "Separation", "DeviceN"},
       {"G", "RGB", "CMYK", "I"}},
      {"IsDeviceColorSpaceName",
       IsDeviceColorSpaceName,
       {"DeviceGray", "DeviceRGB", "DeviceCMYK", "CalCMYK"},
       {"G", "RGB", "CMYK"}},
      {"IsDeviceGrayName", IsDeviceGrayName, {"DeviceGray"}, {"G"}},
      {"IsDeviceRGBName", IsDeviceRGBName, {"DeviceRGB"}, {"RGB"}},
      {"IsDeviceCMYKName", IsDeviceCMYKName, {"DeviceCMYK", "CalCMYK"}, {"CMYK"}},
      {"IsGrayName", IsGrayName, {"DeviceGray", "CalGray"}, {"G"}},
      {"IsRGBName", IsRGBName, {"DeviceRGB", "CalRGB"}, {"RGB"}},
      {"IsCMYKName", IsCMYKName, {"DeviceCMYK", "CalCMYK"}, {"CMYK"}},
      {"IsIndexedName", IsIndexedName, {"Indexed"}, {"I"}},
      {"IsASCIIHexDecodeName", IsASCIIHexDecodeName, {"ASCIIHexDecode"}, {"AHx"}},
      {"IsASCII85DecodeName", IsASCII85DecodeName, {"ASCII85Decode"}, {"A85"}},
      {"IsLZWDecodeName", IsLZWDecodeName, {"LZWDecode"}, {"LZW"}},
      {"IsFlateDecodeName", IsFlateDecodeName, {"FlateDecode"}, {"Fl"}},
      {"IsRunLengthDecodeName", IsRunLengthDecodeName, {"RunLengthDecode"}, {"RL"}},
      {"IsCCITTFaxDecodeName", IsCCITTFaxDecodeName, {"CCITTFaxDecode"}, {"CCF"}},
      {"IsDCTDecodeName", IsDCTDecodeName, {"DCTDecode"}, {"DCT"}},
  };
  // Every name that any test knows, plus near misses: each test must accept exactly
  // its own names.
  std::vector<std::string> universe = {"Pattern", "devicegray",  "DEVICERGB", "Flate", "fl",     "DeviceGray ",
                                       "",        "JBIG2Decode", "JPXDecode", "Crypt", "Device", "Cal"};
  // All names are gathered before the first check, so each test also meets the names of the tests
  // listed after it. Names shared by several rows, such as "G", are merely tried more than once.
  for (const Case& c : cases) {
    universe.insert(universe.end(), c.full.begin(), c.full.end());
    universe.insert(universe.end(), c.abbreviated.begin(), c.abbreviated.end());
  }
  for (const Case& c : cases) {
    for (const std::string& name : universe) {
      const bool isFull = std::find(c.full.begin(), c.full.end(), name) != c.full.end();
      const bool isShort = std::find(c.abbreviated.begin(), c.abbreviated.end(), name) != c.abbreviated.end();
      // The same name is tried in both modes: "RGB" has to fail IsRGBName without abbreviations
      // and pass with them, while "DeviceRGB" passes both times.
      EXPECT_EQ(c.test(name, false), isFull) << c.testName << " '" << name << "'";
      EXPECT_EQ(c.test(name, true), isFull || isShort) << c.testName << " '" << name << "' abbreviated";
    }
  }
  // These three tests take no second argument: shortened forms such as "JBIG2" and "JPX" are
  // refused outright, and case matters, as "crypt" shows.
  EXPECT_TRUE(IsJBIG2DecodeName("JBIG2Decode"));
  EXPECT_FALSE(IsJBIG2DecodeName("JBIG2"));
  EXPECT_TRUE(IsJPXDecodeName("JPXDecode"));
  EXPECT_FALSE(IsJPXDecodeName("JPX"));
  EXPECT_TRUE(IsCryptName("Crypt"));
  EXPECT_FALSE(IsCryptName("crypt"));
}

} // namespace LexicalTestNs
} // namespace MUZ
} // namespace Brevanteclor

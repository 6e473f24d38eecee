// The JPX filter: images made by OpenJPEG's own tools decode to the samples
// opj_decompress gives, our encoder's output decodes back exactly at every
// depth, the dictionary rules, and cut data ending in errors quickly.
#include "pdf/cos/filter/JPX.h"
#include "pdf/Raise.h"
#include "pdf/cos/Object.h"
#include "tests/pdf/cos/file/DocumentTestSupport.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>

namespace Brevanteclor {
namespace MUZ {
namespace JpxTestDetail {

using COS::Object;
using COS::ObjectPtr;
using DocumentTestSupport::CodeOf;
namespace Filter = COS::Filter;

// TEST_F takes the suite name from the fixture class, so this alias lets the tests run on the
// shared LibraryTest fixture while being reported as JpxTest.
typedef DocumentTestSupport::LibraryTest JpxTest;

// Holds only the two size entries, with no ColorSpace or BitsPerComponent, so a plain decode has
// to report both through its result. Tests add or erase entries on the returned object to build
// their cases.
Object ImageStream(int64_t width, int64_t height) {
  Object stream;
  stream.MakeDictionary();
  stream.type = Object::Type::Stream;
  stream.dictionary.Set("Width", std::make_shared<Object>(width));
  stream.dictionary.Set("Height", std::make_shared<Object>(height));
  return stream;
}

// A file that cannot be opened gives an empty string, not an error, so a missing tool output shows
// up later as a failed comparison.
std::string ReadAll(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// The temporary stream is destroyed at the end of the statement, which flushes and closes the file
// before a tool is started on it.
void WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The process number keeps test processes that run at the same time from overwriting each other's
// files.
std::string TempPath(const std::string& name) {
  return std::string(TOVI_BIN_DIR) + "/jpxtest-" + std::to_string(::getpid()) + "-" + name;
}

// The raster of a binary PGM or PPM (8 or 16 bits, big-endian as PDF):
// what follows the fourth header token, comments skipped.
std::string PnmRaster(const std::string& pnm) {
  size_t at = 0;
  // The four tokens are the magic, width, height and maximum value. A '#' counts as a comment only
  // where a token could begin, and the newline that ends it is skipped as ordinary white space.
  for (int token = 0; token < 4; ++token) {
    while (at < pnm.size() && (std::isspace(static_cast<unsigned char>(pnm[at])) || pnm[at] == '#')) {
      if (pnm[at] == '#')
        while (at < pnm.size() && pnm[at] != '\n')
          ++at;
      else
        ++at;
    }
    while (at < pnm.size() && !std::isspace(static_cast<unsigned char>(pnm[at])))
      ++at;
  }
  // Exactly one white space byte separates the header from the samples. Skipping more would eat
  // samples that happen to equal a space or newline. In "P5\n37 23\n255\n" the scan stops at index
  // 12 and the raster starts at 13.
  return at < pnm.size() ? pnm.substr(at + 1) : std::string();
}

bool HaveTools() {
  return std::system("command -v opj_compress >/dev/null && command -v opj_decompress >/dev/null") == 0;
}

struct ToolCase {
  const char* Magic; // P5 grey, P6 RGB
  unsigned Width;
  unsigned Height;
  // Also selects the sample size: up to 255 a sample takes one byte in the raster, above that two.
  unsigned Maxval;
  const char* Suffix; // .jp2 file or .j2k codestream
  const char* ColorSpace;
  int64_t Bits;
};

TEST_F(JpxTest, ToolMadeImagesDecodeLikeOpjDecompress) {
  if (!HaveTools()) {
    GTEST_SKIP() << "opj_compress/opj_decompress not installed (libopenjp2-tools)";
  }
  // The .j2k case is a bare codestream without the JP2 container and its colour box, yet the same
  // colour space name is expected for its three components.
  const ToolCase cases[] = {{"P5", 37, 23, 255, ".jp2", "DeviceGray", 8},
                            {"P6", 64, 48, 255, ".jp2", "DeviceRGB", 8},
                            {"P6", 5, 3, 255, ".j2k", "DeviceRGB", 8},
                            {"P5", 20, 10, 65535, ".jp2", "DeviceGray", 16}};
  // The seed is fixed, so every run codes the same images and a failure can be repeated.
  std::mt19937 random(11);
  for (const ToolCase& c : cases) {
    SCOPED_TRACE(std::string(c.Magic) + " " + std::to_string(c.Width) + "x" + std::to_string(c.Height) + c.Suffix);
    const size_t samples = size_t(c.Width) * c.Height * (std::string(c.Magic) == "P6" ? 3 : 1);
    std::string raster;
    for (size_t i = 0; i < samples; ++i) {
      // A smooth ramp with noise: something a wavelet coder has to work at.
      const unsigned value = static_cast<unsigned>((i * 7 + random() % 13) % (c.Maxval + 1));
      // For 16 bits the two pushes store the low 16 bits of value * 257, high byte first. A value
      // of 300 gives 77100, or 0x12D2C, stored as 2D 2C. Values below 256 give two equal bytes, so
      // only the larger ones would reveal swapped byte order.
      if (c.Maxval > 255)
        raster.push_back(static_cast<char>((value * 257) >> 8));
      raster.push_back(static_cast<char>(c.Maxval > 255 ? (value * 257) & 0xFF : value));
    }
    const std::string header = std::string(c.Magic) + "\n" + std::to_string(c.Width) + " " + std::to_string(c.Height) +
                               "\n" + std::to_string(c.Maxval) + "\n";
    const std::string ext = std::string(c.Magic) == "P6" ? ".ppm" : ".pgm";
    const std::string in = TempPath("in" + ext), coded = TempPath(std::string("coded") + c.Suffix),
                      back = TempPath("back" + ext);
    WriteAll(in, header + raster);
    // Two resolution levels are few enough for the 5x3 image. No rate is given, so the coding
    // stays lossless, which the raster comparison below relies on.
    ASSERT_EQ(std::system(("opj_compress -n 2 -i " + in + " -o " + coded + " >/dev/null 2>&1").c_str()), 0);
    ASSERT_EQ(std::system(("opj_decompress -i " + coded + " -o " + back + " >/dev/null 2>&1").c_str()), 0);
    std::string data = ReadAll(coded);
    const std::string expected = PnmRaster(ReadAll(back));
    std::remove(in.c_str());
    std::remove(coded.c_str());
    std::remove(back.c_str());
    EXPECT_EQ(expected, raster); // the tools' own lossless round trip

    Object stream = ImageStream(c.Width, c.Height);
    Filter::JpxDecodeResult result;
    // Decoding works in place: data goes in as the coded file and comes out as the raw samples.
    Filter::JPXDecode(data, stream, nullptr, result);
    EXPECT_EQ(data, expected);
    EXPECT_TRUE(result.SetColorSpace);
    EXPECT_EQ(result.ColorSpace, c.ColorSpace);
    EXPECT_EQ(result.BitsPerComponent, c.Bits);
  }
}

struct EncodeCase {
  const char* ColorSpace;
  uint32_t Components;
  uint8_t Bits;
  uint32_t Width;
  uint32_t Height;
};

TEST_F(JpxTest, OurEncoderIsLosslessAtEveryDepth) {
  const EncodeCase cases[] = {{"DeviceGray", 1, 8, 31, 17}, {"G", 1, 1, 13, 9},           {"CalGray", 1, 2, 7, 5},
                              {"DeviceGray", 1, 4, 9, 9},   {"DeviceGray", 1, 16, 12, 8}, {"DeviceRGB", 3, 8, 40, 30},
                              {"RGB", 3, 4, 5, 4},          {"DeviceRGB", 3, 16, 6, 6},   {"DeviceCMYK", 4, 8, 10, 10},
                              {"CalCMYK", 4, 1, 3, 3},      {"DeviceGray", 1, 8, 1, 1}};
  std::mt19937 random(5);
  for (const EncodeCase& c : cases) {
    SCOPED_TRACE(std::string(c.ColorSpace) + " " + std::to_string(c.Bits));
    // Rows are padded to whole bytes. Five RGB pixels of 4 bits make 60 bits, so 8 bytes with 4
    // bits unused.
    const size_t rowBytes = (size_t(c.Width) * c.Components * c.Bits + 7) / 8;
    // The zero fill matters twice: the packing below ORs samples into place, and the padding bits
    // must be zero to match the decoder's output.
    std::string image(rowBytes * c.Height, '\0');
    for (uint32_t y = 0; y < c.Height; ++y)
      for (size_t i = 0; i < size_t(c.Width) * c.Components; ++i) {
        const uint32_t value = random() & ((1u << c.Bits) - 1);
        const size_t bit = i * c.Bits;
        // The packing in the other branch needs a sample to lie within one byte, which holds for
        // 1, 2, 4 and 8 bits; at 16 its shift count would be out of range. With 4 bits, sample 2
        // starts at bit 8 and is shifted by 4 into the high half of byte 1, and sample 3 is
        // shifted by 0 into the low half.
        if (c.Bits == 16) {
          image[y * rowBytes + 2 * i] = static_cast<char>(value >> 8);
          image[y * rowBytes + 2 * i + 1] = static_cast<char>(value);
        } else {
          image[y * rowBytes + bit / 8] |= static_cast<char>(value << (8 - c.Bits - bit % 8));
        }
      }
    std::string data = image;
    Filter::JPXEncode(data, c.Width, c.Height, c.Bits, c.ColorSpace, 100);
    // A JP2 file opens with a box whose four-byte length precedes its type, so this shows that the
    // encoder wrote the container and not a bare codestream.
    ASSERT_EQ(data.compare(4, 4, "jP  "), 0);
    Object stream = ImageStream(c.Width, c.Height);
    Filter::JpxDecodeResult result;
    Filter::JPXDecode(data, stream, nullptr, result);
    EXPECT_EQ(data, image);
    EXPECT_EQ(result.BitsPerComponent, c.Bits);
    // The decoder names the space by its component count, so "G" and "CalGray" both come back as
    // DeviceGray.
    EXPECT_EQ(result.ColorSpace, c.Components == 1 ? "DeviceGray" : c.Components == 3 ? "DeviceRGB" : "DeviceCMYK");
  }
}

TEST_F(JpxTest, EncoderRefusesWhatItCannotCode) {
  // One byte short of the 100 that a 10x10 grey image needs. The 2x2 calls below need far less, so
  // each of them fails for its own bad argument and not for lack of data.
  std::string data(99, '\0');
  EXPECT_EQ(CodeOf([&] { Filter::JPXEncode(data, 10, 10, 8, "DeviceGray", 100); }), "MUZ::ERR_PDF_OBJECT_DAMAGED");
  EXPECT_EQ(CodeOf([&] { Filter::JPXEncode(data, 2, 2, 8, "Indexed", 100); }), "MUZ::ERR_INCONSISTENCY");
  EXPECT_EQ(CodeOf([&] { Filter::JPXEncode(data, 2, 2, 3, "DeviceGray", 100); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(CodeOf([&] { Filter::JPXEncode(data, 0, 2, 8, "DeviceGray", 100); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(CodeOf([&] { Filter::JPXEncode(data, 2, 2, 8, "DeviceGray", 0); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(data, std::string(99, '\0'));
  // Longer data: the bytes after the image are not coded.
  std::string longer(101, '\x40');
  Filter::JPXEncode(longer, 10, 10, 8, "DeviceGray", 100);
  Object stream = ImageStream(10, 10);
  Filter::JpxDecodeResult result;
  Filter::JPXDecode(longer, stream, nullptr, result);
  EXPECT_EQ(longer, std::string(100, '\x40'));
}

TEST_F(JpxTest, DictionaryRulesLeaveDataUntouchedOnFailure) {
  // Three by two pixels of three components, 18 bytes, matching the ImageStream(3, 2) that each
  // case starts from.
  std::string coded(3 * 2 * 3, '\x10');
  Filter::JPXEncode(coded, 3, 2, 8, "DeviceRGB", 100);

  struct Case {
    const char* Name;
    std::function<void(Object&)> Change;
    const char* Code;
  };
  // The codes tell the kinds of fault apart: a size that disagrees with the image is damage, a
  // missing size is an unrecognized format, and a size of the wrong type is a syntax error. A
  // reference counts as the wrong type here because the null document gives nothing to resolve it
  // with.
  const Case cases[] = {
      {"width differs", [](Object& s) { s.dictionary.Set("Width", std::make_shared<Object>(int64_t(4))); },
       "MUZ::ERR_PDF_OBJECT_DAMAGED"},
      {"no height", [](Object& s) { s.dictionary.Erase("Height"); }, "MUZ::ERR_IMG_UNRECOGNIZED_FORMAT"},
      {"width a name", [](Object& s) { s.dictionary.Set("Width", std::make_shared<Object>(std::string("W"), true)); },
       "MUZ::ERR_PDF_SYNTAX"},
      {"width a reference, no document",
       [](Object& s) { s.dictionary.Set("Width", std::make_shared<Object>(COS::ObjID(3, 0))); }, "MUZ::ERR_PDF_SYNTAX"},
      {"SMaskInData 3", [](Object& s) { s.dictionary.Set("SMaskInData", std::make_shared<Object>(int64_t(3))); },
       "MUZ::ERR_IMG_UNRECOGNIZED_FORMAT"},
      {"SMaskInData -1", [](Object& s) { s.dictionary.Set("SMaskInData", std::make_shared<Object>(int64_t(-1))); },
       "MUZ::ERR_IMG_UNRECOGNIZED_FORMAT"},
      {"SMaskInData a name",
       [](Object& s) { s.dictionary.Set("SMaskInData", std::make_shared<Object>(std::string("A"), true)); },
       "MUZ::ERR_NOT_IMPLEMENTED"},
      {"SMaskInData with SMask",
       [](Object& s) {
         s.dictionary.Set("SMaskInData", std::make_shared<Object>(int64_t(1)));
         // This reference cannot be resolved without a document either, yet the clash of the two
         // entries is the error expected.
         s.dictionary.Set("SMask", std::make_shared<Object>(COS::ObjID(9, 0)));
       },
       "MUZ::ERR_PDF_OBJECT_DAMAGED"},
      {"ImageMask a number", [](Object& s) { s.dictionary.Set("ImageMask", std::make_shared<Object>(int64_t(1))); },
       "MUZ::ERR_PDF_SYNTAX"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // A fresh stream for each case keeps one case's edit from leaking into the next.
    Object stream = ImageStream(3, 2);
    c.Change(stream);
    std::string data = coded;
    Filter::JpxDecodeResult result;
    EXPECT_EQ(CodeOf([&] { Filter::JPXDecode(data, stream, nullptr, result); }), c.Code);
    EXPECT_EQ(data, coded);
    EXPECT_FALSE(result.Decoded);
  }

  // An existing colour space is kept; an image mask gets neither entry.
  Object withSpace = ImageStream(3, 2);
  withSpace.dictionary.Set("ColorSpace", std::make_shared<Object>(std::string("CalRGB"), true));
  std::string data = coded;
  Filter::JpxDecodeResult result;
  Filter::JPXDecode(data, withSpace, nullptr, result);
  EXPECT_EQ(data, std::string(18, '\x10'));
  EXPECT_FALSE(result.SetColorSpace);
  EXPECT_TRUE(result.SetBitsPerComponent);
  Object mask = ImageStream(3, 2);
  mask.dictionary.Set("ImageMask", std::make_shared<Object>(true));
  data = coded;
  // The result still holds SetBitsPerComponent as true from the call before, so the checks below
  // also prove that a decode resets the flags it does not raise.
  Filter::JPXDecode(data, mask, nullptr, result);
  EXPECT_FALSE(result.SetColorSpace);
  EXPECT_FALSE(result.SetBitsPerComponent);
}

TEST_F(JpxTest, TruncatedDataEndsInErrorsQuickly) {
  std::mt19937 random(9);
  // Noise barely compresses, which keeps the coded image long enough for all the cuts below to be
  // real truncations; the size assertion guards that.
  std::string image(96 * 64 * 3, '\0');
  for (char& ch : image)
    ch = static_cast<char>(random());
  std::string coded = image;
  Filter::JPXEncode(coded, 96, 64, 8, "DeviceRGB", 100);
  ASSERT_GT(coded.size(), 1000u);
  // The first two cuts end inside the 12-byte JP2 signature box, while the last one loses only the
  // final three bytes.
  for (size_t cut : {size_t(1), size_t(11), size_t(40), size_t(90), size_t(200), coded.size() / 2, coded.size() - 3}) {
    SCOPED_TRACE(cut);
    std::string data = coded.substr(0, cut);
    const std::string before = data;
    Object stream = ImageStream(96, 64);
    Filter::JpxDecodeResult result;
    const std::string code = CodeOf([&] { Filter::JPXDecode(data, stream, nullptr, result); });
    // Which error is raised may depend on where the cut falls, so only the nine-character prefix
    // is compared. An empty code, meaning that nothing was thrown, fails the check too.
    EXPECT_EQ(code.compare(0, 9, "MUZ::ERR_"), 0) << code;
    EXPECT_EQ(data, before);
  }
  // Long enough to hold headers but without any JP2 or codestream signature, so this covers input
  // of an unknown kind, not a truncated image.
  std::string garbage(500, '\x33');
  Object stream = ImageStream(96, 64);
  Filter::JpxDecodeResult result;
  EXPECT_EQ(CodeOf([&] { Filter::JPXDecode(garbage, stream, nullptr, result); }).compare(0, 9, "MUZ::ERR_"), 0);
}

} // namespace JpxTestDetail
} // namespace MUZ
} // namespace Brevanteclor

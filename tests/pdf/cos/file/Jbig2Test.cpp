// The JBIG2 filter: our generic-region encoder read back by jbig2dec (through
// the library and, when installed, its command-line tool), the /JBIG2Globals
// lookup, and damaged or hostile data ending in errors quickly.
#include "pdf/cos/filter/JBIG2.h"
#include "pdf/Raise.h"
#include "pdf/cos/Object.h"
#include "pdf/cos/filter/Jbig2Stream.h"
#include "tests/pdf/cos/file/DocumentTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <unistd.h>

namespace Brevanteclor {
namespace MUZ {
namespace Jbig2TestDetail {

using COS::Object;
using COS::ObjectPtr;
using DocumentTestSupport::CodeOf;
namespace Filter = COS::Filter;

// The alias makes the shared library fixture the suite class, so the TEST_F cases below report
// under this file's own name.
typedef DocumentTestSupport::LibraryTest Jbig2Test;

// PDF 1-bit rows (0 = black); padding bits past the width are white (1),
// as the decoder gives them back.
std::string MakeImage(uint32_t width, uint32_t height, const char* pattern, unsigned seed) {
  // Rows are padded to whole bytes: a width of 9 gives (9 + 7) / 8 = 2 bytes, and 8 gives 1.
  const size_t stride = (width + 7) / 8;
  // Starting from all ones and only clearing the bits of black pixels leaves the padding white
  // without a separate step.
  std::string rows(stride * height, '\xFF');
  // The generator's sequence is fixed by the standard, so a seed gives the same picture on each
  // run and a failure can be repeated.
  std::mt19937 random(seed);
  for (uint32_t y = 0; y < height; ++y)
    for (uint32_t x = 0; x < width; ++x) {
      bool black = false;
      const std::string p = pattern;
      // A name matched by no branch, such as "white", leaves the pixel white. The disc has a
      // radius of a third of the width around the centre; at 40x30 the limit is 1600 / 9 = 177, so
      // 13 pixels from the centre is black (169) and 14 is not (196). The int64_t casts keep
      // differences left of or above the centre negative instead of wrapping.
      if (p == "black")
        black = true;
      else if (p == "checker")
        black = ((x + y) & 1) != 0;
      else if (p == "stripes")
        black = (x / 3) % 2 == 0;
      else if (p == "random")
        black = (random() & 1) != 0;
      else if (p == "sparse")
        black = random() % 97 == 0;
      else if (p == "disc")
        black = (int64_t(x) - width / 2) * (int64_t(x) - width / 2) +
                    (int64_t(y) - height / 2) * (int64_t(y) - height / 2) <
                int64_t(width) * width / 9;
      // The leftmost pixel is the high bit: x = 10 lands in byte 1 with 0x80 >> 2 = 0x20, so the
      // byte is masked with 0xDF.
      if (black)
        rows[y * stride + x / 8] &= static_cast<char>(~(0x80 >> (x % 8)));
    }
  return rows;
}

struct ImageCase {
  uint32_t Width;
  uint32_t Height;
  const char* Pattern;
};

// The widths mix exact multiples of 8 (8, 64, 640) with ones that leave padding bits (1, 9, 17,
// 100, 300, 513), and sizes run from a single pixel upwards.
const ImageCase kImageCases[] = {{1, 1, "white"},    {1, 1, "black"},    {8, 1, "checker"},    {9, 3, "random"},
                                 {17, 17, "disc"},   {64, 2, "stripes"}, {300, 200, "random"}, {640, 480, "sparse"},
                                 {513, 301, "disc"}, {100, 100, "black"}};

// Writes bytes to a fresh temporary file and returns its path.
std::string WriteTemp(const std::string& bytes, const char* suffix) {
  // The process id keeps test processes running side by side apart; within one process, the same
  // suffix gives the same path again.
  std::string path = std::string(TOVI_BIN_DIR) + "/jbig2test-" + std::to_string(::getpid()) + suffix;
  // The stream is a temporary that closes at the end of this statement, so the bytes are flushed
  // before a caller hands the path to another program.
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path;
}

TEST_F(Jbig2Test, OurEncoderRoundTripsThroughJbig2dec) {
  ObjectPtr parms;
  for (const ImageCase& c : kImageCases) {
    SCOPED_TRACE(std::to_string(c.Width) + "x" + std::to_string(c.Height) + " " + c.Pattern);
    const std::string image = MakeImage(c.Width, c.Height, c.Pattern, c.Width * 31 + c.Height);
    std::string data = image;
    Filter::JBIG2Encode(data, parms, c.Width, c.Height, 1);
    // Encoding and decoding both work in place, so without this check a pair that did nothing
    // would pass the round trip.
    EXPECT_NE(data, image);
    Filter::JBIG2DecodeWithGlobals(data, std::string());
    EXPECT_EQ(data, image);
  }
}

TEST_F(Jbig2Test, CompressesPlainImagesWell) {
  ObjectPtr parms;
  std::string data = MakeImage(1000, 1000, "white", 0);
  Filter::JBIG2Encode(data, parms, 1000, 1000, 1);
  // The raw rows take 125 * 1000 = 125000 bytes, so the limits ask for better than 625 to 1 here
  // and 25 to 1 for the disc.
  EXPECT_LT(data.size(), 200u);
  data = MakeImage(1000, 1000, "disc", 0);
  Filter::JBIG2Encode(data, parms, 1000, 1000, 1);
  EXPECT_LT(data.size(), 5000u);
}

TEST_F(Jbig2Test, CommandLineDecoderReadsOurOutput) {
  ObjectPtr parms;
  // The shell returns non-zero when the tool is not on the path, and the test is then skipped, not
  // failed.
  if (std::system("command -v jbig2dec >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "jbig2dec command-line tool not installed";
  }
  const ImageCase c{123, 45, "random"};
  const std::string image = MakeImage(c.Width, c.Height, c.Pattern, 7);
  std::string data = image;
  Filter::JBIG2Encode(data, parms, c.Width, c.Height, 1);
  const std::string in = WriteTemp(data, ".jb2");
  const std::string out = in + ".pbm";
  ASSERT_EQ(std::system(("jbig2dec --embedded -t pbm -o " + out + " " + in + " >/dev/null 2>&1").c_str()), 0);
  std::ifstream file(out, std::ios::binary);
  std::string pbm((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::remove(in.c_str());
  std::remove(out.c_str());
  // Checking the exact header proves the size the tool read and makes it right to take everything
  // after these 10 bytes as pixel rows.
  const std::string header = "P4\n123 45\n";
  ASSERT_EQ(pbm.compare(0, header.size(), header), 0);
  std::string rows = pbm.substr(header.size());
  for (char& ch : rows)
    ch = static_cast<char>(~ch); // PBM has 1 = black
  // Padding bits are the tool's business; compare pixels only.
  for (size_t y = 0; y < c.Height; ++y)
    for (size_t x = 0; x < c.Width; ++x) {
      // A width of 123 needs 16 bytes a row, with 5 padding bits that x never reaches. The & 1
      // keeps just the wanted bit, so sign extension of a negative char does no harm.
      ASSERT_EQ((rows[y * 16 + x / 8] >> (7 - x % 8)) & 1, (image[y * 16 + x / 8] >> (7 - x % 8)) & 1) << x << "," << y;
    }
}

TEST_F(Jbig2Test, EncoderRefusesShortSamplesAndEmptySizes) {
  ObjectPtr parms;
  // A 9x9 image needs 2 bytes a row, 18 in all, so these 9 are too few; the refusal must also
  // leave them untouched.
  std::string data(9, '\0');
  EXPECT_EQ(CodeOf([&] { Filter::JBIG2Encode(data, parms, 9, 9, 1); }), "MUZ::ERR_PDF_OBJECT_DAMAGED");
  EXPECT_EQ(data, std::string(9, '\0'));
  EXPECT_EQ(CodeOf([&] { Filter::JBIG2Encode(data, parms, 0, 9, 1); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(CodeOf([&] { Filter::JBIG2Encode(data, parms, 9, 0, 1); }), "MUZ::ERR_WRONG_PARAM");
}

// The parameters are left as given: the stream made holds everything itself.
TEST_F(Jbig2Test, EncoderLeavesTheParametersAlone) {
  for (const bool given : {false, true}) {
    ObjectPtr parms;
    if (given) {
      parms = std::make_shared<Object>();
      parms->MakeDictionary();
    }
    const ObjectPtr before = parms;
    std::string data = MakeImage(10, 3, "random", 3);
    Filter::JBIG2Encode(data, parms, 10, 3, 1);
    // This compares pointers, so it catches a replaced or newly created object; entries added to
    // the same dictionary would slip through and are looked for separately below.
    EXPECT_EQ(parms, before);
    if (given) {
      EXPECT_TRUE(parms->dictionary.IsEmpty());
    }
  }
}

ObjectPtr GlobalsParms(ObjectPtr value) {
  ObjectPtr parms = std::make_shared<Object>();
  parms->MakeDictionary();
  parms->dictionary.Set("JBIG2Globals", value);
  return parms;
}

TEST_F(Jbig2Test, GlobalsAreReadThroughTheDocumentAndDecodedApart) {
  const std::string image = MakeImage(40, 30, "disc", 1);
  std::string encoded = image;
  Brevanteclor::MUZ::COS::ObjectPtr jbig2Parms;
  Filter::JBIG2Encode(encoded, jbig2Parms, 40, 30, 1);

  // Globals holding one comment extension segment (page 0), stored encoded
  // in a form the stream decoder has to undo first.
  std::string segment("\x00\x00\x00\x0A\x3E\x00\x00\x00\x00\x00\x09", 11);
  // The literal is split because a hex escape takes as many hex digits as follow, and "\x00a"
  // would swallow the letter. The explicit length keeps the embedded zero bytes.
  segment += std::string("\x20\x00\x00\x00"
                         "a\0b\0\0",
                         9);
  const std::string globals = "REVERSED:" + std::string(segment.rbegin(), segment.rend());
  const DocumentTestSupport::Opened source = DocumentTestSupport::OpenWithObjects(
      {{5, "<< /Length " + std::to_string(globals.size()) + " >>\nstream\n" + globals + "\nendstream"}});
  int decodes = 0;
  // Undoes the reversal in place, as the decoder expects of its callback. The marker check fails
  // if a stream arrives already decoded, and the counter shows how often the callback ran.
  auto decodeStream = [&](Object& stream) {
    ++decodes;
    ASSERT_EQ(stream.text.compare(0, 9, "REVERSED:"), 0);
    const std::string body = stream.text.substr(9);
    stream.text.assign(body.rbegin(), body.rend());
  };
  std::string data = encoded;
  Filter::JBIG2Decode(data, GlobalsParms(std::make_shared<Object>(COS::ObjID(5, 0))), source.doc.get(), decodeStream);
  EXPECT_EQ(decodes, 1);
  // The comment segment must not change the picture, so the result equals the original image.
  EXPECT_EQ(data, image);

  // Globals that are not a reference, or a reference to something other
  // than a stream, or no document to read them through.
  struct Case {
    ObjectPtr Value;
    const COS::Document* Source;
    const char* Code;
  };
  // The number equals the object number of the real stream, so a decoder that took a plain integer
  // for a reference would find that stream and fail this case.
  auto number = std::make_shared<Object>(int64_t(5));
  const DocumentTestSupport::Opened notStream = DocumentTestSupport::OpenWithObjects({{5, "1"}});
  const Case cases[] = {{number, source.doc.get(), "MUZ::ERR_PDF_STRUCTURE"},
                        {std::make_shared<Object>(COS::ObjID(5, 0)), notStream.doc.get(), "MUZ::ERR_PDF_STRUCTURE"},
                        {std::make_shared<Object>(COS::ObjID(5, 0)), nullptr, "MUZ::ERR_PDF_SYNTAX"}};
  for (const Case& c : cases) {
    data = encoded;
    EXPECT_EQ(CodeOf([&] { Filter::JBIG2Decode(data, GlobalsParms(c.Value), c.Source, decodeStream); }), c.Code);
    // A failed lookup must leave the encoded data as it was, and data is reset for each case so
    // that one cannot affect the next.
    EXPECT_EQ(data, encoded);
  }
}

TEST_F(Jbig2Test, TruncatedOrHostileDataEndsInErrorsQuickly) {
  const std::string image = MakeImage(300, 300, "random", 3);
  std::string encoded = image;
  Brevanteclor::MUZ::COS::ObjectPtr jbig2Parms;
  Filter::JBIG2Encode(encoded, jbig2Parms, 300, 300, 1);
  // Noise hardly compresses, and this bound keeps the fixed cuts below well inside the data, with
  // half the size beyond the cut at 100.
  ASSERT_GT(encoded.size(), 200u);

  // Cut inside the page information: no page, an error, the data as it was.
  for (size_t cut : {size_t(5), size_t(20)}) {
    SCOPED_TRACE(cut);
    std::string data = encoded.substr(0, cut);
    const std::string before = data;
    const std::string code = CodeOf([&] { Filter::JBIG2DecodeWithGlobals(data, std::string()); });
    // Any error code of the library will do here. CodeOf gives an empty string when nothing is
    // raised, which also fails this comparison.
    EXPECT_EQ(code.compare(0, 9, "MUZ::ERR_"), 0) << code;
    EXPECT_EQ(data, before);
  }
  // Cut inside the region header or its coded data: the page, as far as it
  // decoded, at its full size.
  for (size_t cut : {size_t(40), size_t(60), size_t(100), encoded.size() / 2, encoded.size() - 12}) {
    SCOPED_TRACE(cut);
    std::string data = encoded.substr(0, cut);
    EXPECT_EQ(CodeOf([&] { Filter::JBIG2DecodeWithGlobals(data, std::string()); }), "");
    // The division comes first: 307 / 8 = 38 bytes a row, times 300 rows is 11400. Only the size
    // is checked, since the pixels past the cut are not defined by the test.
    EXPECT_EQ(data.size(), size_t(300 + 7) / 8 * 300);
  }

  // A page of 2^31 x 2^31 pixels with no region.
  std::string huge("\x00\x00\x00\x00\x30\x00\x01\x00\x00\x00\x13"
                   "\x7F\xFF\xFF\xFF\x7F\xFF\xFF\xFF\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00",
                   30);
  // Such a page would need about 2^59 bytes, so it has to be refused with a library error instead
  // of being allocated.
  const std::string code = CodeOf([&] { Filter::JBIG2DecodeWithGlobals(huge, std::string()); });
  EXPECT_EQ(code.compare(0, 9, "MUZ::ERR_"), 0) << code;

  std::string empty;
  EXPECT_EQ(CodeOf([&] { Filter::JBIG2DecodeWithGlobals(empty, std::string()); }), "MUZ::ERR_WRONG_PARAM");
  std::string garbage(64, '\x5A');
  EXPECT_EQ(CodeOf([&] { Filter::JBIG2DecodeWithGlobals(garbage, std::string()); }).compare(0, 9, "MUZ::ERR_"), 0);
}

} // namespace Jbig2TestDetail
} // namespace MUZ
} // namespace Brevanteclor

// JPEG 2000 pictures that carry a palette of their own (a JP2 pclr box).
// Without a colour space in the dictionary the palette colours the picture,
// as OpenJPEG's own opj_decompress shows it; under /Indexed the document's
// table does, so the samples must stay the raw indices, never rescaled. The
// depth always comes from the codestream, whatever /BitsPerComponent says.
#include "pdf/cos/Object.h"
#include "pdf/cos/filter/JPX.h"
#include "pdf/cos/filter/JpxStream.h"
#include "tests/pdf/cos/file/DocumentTestSupport.h"
#include "tests/pdf/cos/file/FileFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace JpxIndexedTestDetail {

using COS::Object;
using DocumentTestSupport::CodeOf;
namespace Filter = COS::Filter;
namespace FF = FileFixtures;

typedef DocumentTestSupport::LibraryTest JpxIndexedTest;

const uint32_t kWidth = 24;
const uint32_t kHeight = 10;
const unsigned char kPalette[4][3] = {{200, 30, 10}, {10, 180, 40}, {20, 40, 220}, {250, 250, 250}};

std::string BigEndian(uint64_t value, int bytes) {
  std::string out;
  for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8)
    out.push_back(static_cast<char>((value >> shift) & 0xFF));
  return out;
}

std::string Box(const char* type, const std::string& body) {
  return BigEndian(body.size() + 8, 4) + std::string(type, 4) + body;
}

// The codestream inside a JP2 file our own encoder wrote.
std::string Codestream(const std::string& jp2) {
  size_t at = 0;
  while (at + 8 <= jp2.size()) {
    const uint64_t length = (uint64_t(uint8_t(jp2[at])) << 24) | (uint64_t(uint8_t(jp2[at + 1])) << 16) |
                            (uint64_t(uint8_t(jp2[at + 2])) << 8) | uint64_t(uint8_t(jp2[at + 3]));
    const std::string type = jp2.substr(at + 4, 4);
    if (type == "jp2c")
      return jp2.substr(at + 8, length == 0 ? std::string::npos : length - 8);
    if (length < 8)
      break;
    at += length;
  }
  return std::string();
}

std::vector<uint32_t> Indices() {
  std::vector<uint32_t> indices;
  for (uint32_t y = 0; y < kHeight; ++y)
    for (uint32_t x = 0; x < kWidth; ++x)
      indices.push_back((x / 3 + y) % 4);
  return indices;
}

// A JP2 file of one component of the given depth whose samples index a
// four-entry RGB palette.
std::string PaletteJp2(uint32_t bits) {
  const std::string plain = COS::Filter::JpxStream::Encode(Indices(), kWidth, kHeight, 1, bits,
                                                           COS::Filter::JpxStream::ColorSpace::Gray, 100);
  const std::string codestream = Codestream(plain);
  EXPECT_FALSE(codestream.empty());
  const std::string ihdr = BigEndian(kHeight, 4) + BigEndian(kWidth, 4) + BigEndian(1, 2) +
                           std::string(1, static_cast<char>(bits - 1)) + std::string{7, 0, 0};
  const std::string colr = std::string{1, 0, 0} + BigEndian(16, 4); // enumerated sRGB
  std::string pclr = BigEndian(4, 2) + std::string(1, 3) + std::string{7, 7, 7};
  for (const auto& entry : kPalette)
    pclr.append(reinterpret_cast<const char*>(entry), 3);
  std::string cmap;
  for (int column = 0; column < 3; ++column)
    cmap += BigEndian(0, 2) + std::string(1, 1) + std::string(1, static_cast<char>(column));
  const std::string signature = BigEndian(12, 4) + "jP  " + std::string("\x0D\x0A\x87\x0A", 4);
  const std::string ftyp = Box("ftyp", "jp2 " + BigEndian(0, 4) + "jp2 ");
  return signature + ftyp + Box("jp2h", Box("ihdr", ihdr) + Box("colr", colr) + Box("pclr", pclr) + Box("cmap", cmap)) +
         Box("jp2c", codestream);
}

std::string PaletteColours() {
  std::string out;
  for (uint32_t index : Indices())
    out.append(reinterpret_cast<const char*>(kPalette[index]), 3);
  return out;
}

Object ImageStream(bool indexed, int64_t declaredBits) {
  Object stream;
  stream.MakeDictionary();
  stream.type = Object::Type::Stream;
  stream.dictionary.Set("Width", std::make_shared<Object>(int64_t(kWidth)));
  stream.dictionary.Set("Height", std::make_shared<Object>(int64_t(kHeight)));
  if (declaredBits > 0)
    stream.dictionary.Set("BitsPerComponent", std::make_shared<Object>(declaredBits));
  if (indexed) {
    auto space = std::make_shared<Object>();
    space->MakeArray();
    space->array.PushBack(std::make_shared<Object>(std::string("Indexed"), true));
    space->array.PushBack(std::make_shared<Object>(std::string("DeviceRGB"), true));
    space->array.PushBack(std::make_shared<Object>(int64_t(3)));
    space->array.PushBack(std::make_shared<Object>(std::string(reinterpret_cast<const char*>(kPalette), 12), false));
    stream.dictionary.Set("ColorSpace", space);
  }
  return stream;
}

TEST_F(JpxIndexedTest, PaletteAppliesOnlyWithoutIndexedColourSpace) {
  struct Case {
    const char* what;
    uint32_t codestreamBits;
    bool indexed;
    int64_t declaredBits; // 0: no entry
    uint32_t resultBits;
  };
  const Case cases[] = {
      {"palette applied, 8-bit indices", 8, false, 0, 8},
      {"indexed, 8-bit indices", 8, true, 8, 8},
      {"indexed, depth from the codestream", 4, true, 8, 4},
      {"indexed, 5-bit indices widened unscaled", 5, true, 5, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string data = PaletteJp2(c.codestreamBits);
    const Object stream = ImageStream(c.indexed, c.declaredBits);
    Filter::JpxDecodeResult result;
    ASSERT_EQ(CodeOf([&] { Filter::JPXDecode(data, stream, nullptr, result); }), "");
    EXPECT_TRUE(result.SetBitsPerComponent);
    EXPECT_EQ(result.BitsPerComponent, c.resultBits);
    if (!c.indexed) {
      EXPECT_EQ(result.ColorSpace, "DeviceRGB");
      EXPECT_EQ(data, PaletteColours());
      continue;
    }
    EXPECT_FALSE(result.SetColorSpace);
    std::string expected;
    if (c.resultBits == 8)
      for (uint32_t index : Indices())
        expected.push_back(static_cast<char>(index));
    else // two 4-bit indices a byte, rows starting on a byte
      for (uint32_t y = 0; y < kHeight; ++y)
        for (uint32_t x = 0; x < kWidth; x += 2)
          expected.push_back(static_cast<char>((Indices()[y * kWidth + x] << 4) | Indices()[y * kWidth + x + 1]));
    EXPECT_EQ(data, expected);
  }
}

// The hand-made file is one a peer reads as we read it without /Indexed.
TEST_F(JpxIndexedTest, PeerAppliesTheSamePalette) {
  if (!FF::HaveTool("opj_decompress"))
    GTEST_SKIP() << "opj_decompress not installed (libopenjp2-tools)";
  FF::PrivateFolder folder("tovi-jpxindexed");
  FF::WriteFile(folder.Path("p.jp2"), PaletteJp2(8));
  ASSERT_EQ(FF::Status("opj_decompress -i " + FF::Quote(folder.Path("p.jp2")) + " -o " +
                       FF::Quote(folder.Path("p.ppm")) + " >/dev/null 2>&1"),
            0);
  const std::string ppm = FF::ReadFile(folder.Path("p.ppm"));
  ASSERT_GE(ppm.size(), PaletteColours().size());
  EXPECT_EQ(ppm.substr(ppm.size() - PaletteColours().size()), PaletteColours());
}

} // namespace JpxIndexedTestDetail
} // namespace MUZ
} // namespace Brevanteclor

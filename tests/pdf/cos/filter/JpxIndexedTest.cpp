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
#include "tests/pdf/cos/filter/PaletteJp2.h"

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
using namespace PaletteJp2Support;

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
    ASSERT_FALSE(data.empty());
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

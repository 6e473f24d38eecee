// Document::AddImage: packing of caller rows, the soft mask, and the checks
// made before anything is created.
#include "tests/pdf/dal/DocumentTestSupport.h"

#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/Stream_XObject_Image.h"
#include "pdf/dal/Colors.h"
#include "pdf/dal/ImageRows.h"

#include <gtest/gtest.h>

#include <limits>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace DocumentTestSupport;

// These tests check DAL::GetRowBytes directly and then drive Document::AddImage through accepted
// and refused calls. The accepted images are compared in memory as packed stream data, then placed
// on a page and saved two ways so that outside tools can read them. The refused calls are tables
// of closures, each run for its error code and for its data fields. Modification is followed
// through the document's own flag, so a test has to know that flag's state before its first call.
TEST(DalImages, PackedRowLengths) {
  struct Case {
    uint32_t width, components, bits;
    uint64_t bytes;
  };
  // A row is width x components x bits, rounded up to whole bytes: 10 x 1 x 1 is 10 bits and takes
  // 2 bytes, 1 x 3 x 4 is 12 bits and also takes 2. The last case needs 64-bit arithmetic, since
  // even its byte count is eight times the largest 32-bit value.
  const std::vector<Case> cases = {
      {10, 1, 1, 2},
      {8, 1, 1, 1},
      {9, 1, 1, 2},
      {3, 3, 8, 9},
      {5, 4, 16, 40},
      {7, 1, 2, 2},
      {1, 3, 4, 2},
      {0, 3, 8, 0},
      {std::numeric_limits<uint32_t>::max(), 4, 16, uint64_t(std::numeric_limits<uint32_t>::max()) * 8}};
  for (const Case& c : cases)
    EXPECT_EQ(DAL::GetRowBytes(c.width, c.components, c.bits), c.bytes) << c.width << " " << c.components;
}

// One page drawing /Im1 and /Im2, which a test puts into its resources.
std::string ImagesTestDrawingPage() {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources << >> /Contents 4 0 R >>");
  // Each image is drawn in a 20 x 20 square, and the q and Q pairs keep the first matrix from
  // being applied to the second image as well.
  b.Add(4, PdfBuilder::Stream("", "q 20 0 0 20 10 10 cm /Im1 Do Q q 20 0 0 20 50 50 cm /Im2 Do Q"));
  return b.Build();
}

TEST(DalImages, RowsArePackedAndTheMaskIsGray) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(ImagesTestDrawingPage(), path);
  document->TakeSnapshot();

  // 10 pixels of 1-bit gray: 2 bytes a row, the caller's rows are 4 apart.
  const std::vector<uint8_t> gray = {0xA1, 0xB2, 0xEE, 0xEE, 0xC3, 0xD4, 0xEE, 0xEE, 0xE5, 0xF6, 0xEE, 0xEE};
  // The arguments run width, stride, height. A row of 10 bits needs 2 bytes, so bytes 0-1, 4-5 and
  // 8-9 are kept and the 0xEE padding must not reach the stream. Zero alpha sizes are accepted
  // here because the alpha pointer is null.
  const DAL::Image::Ptr bits = document->AddImage(10, 4, 3, DAL::ColorSpaceGray22, DAL::BPC_1, gray.data(),
                                                  0, 0, 0, DAL::BPC_8, nullptr);
  const ADP::Stream_XObject_ImagePtr image = bits->GetImageADP();
  EXPECT_TRUE(image.IsIndirect());
  EXPECT_EQ(image->GetData(), std::string("\xA1\xB2\xC3\xD4\xE5\xF6"));
  EXPECT_EQ(image->BitsPerComponent, 1);
  EXPECT_FALSE(image->SMask);

  // RGB with stride 3 x width is one block; the alpha plane becomes an SMask.
  std::vector<uint8_t> rgb(2 * 3 * 2);
  // The largest value is 11 x 20 = 220, so all twelve bytes fit and differ, and a swapped or lost
  // byte shows up.
  for (size_t i = 0; i < rgb.size(); ++i)
    rgb[i] = static_cast<uint8_t>(i * 20);
  const std::vector<uint8_t> alpha = {0, 85, 0xEE, 170, 255, 0xEE}; // rows 3 apart, 2 used
  const DAL::Image::Ptr picture = document->AddImage(2, 6, 2, DAL::ColorSpaceSRGB, DAL::BPC_8, rgb.data(),
                                                     2, 3, 2, DAL::BPC_8, alpha.data());
  const ADP::Stream_XObject_ImagePtr withMask = picture->GetImageADP();
  EXPECT_EQ(withMask->GetData(), std::string(rgb.begin(), rgb.end()));
  EXPECT_EQ(withMask->Width, 2u);
  EXPECT_EQ(withMask->Height, 2u);
  EXPECT_EQ(DAL::Colors::GetCompNum(withMask->ColorSpace), 3);
  // This has to be an ASSERT because the lines after it dereference the mask.
  ASSERT_TRUE(withMask->SMask);
  EXPECT_TRUE(withMask->SMask.IsIndirect());
  EXPECT_EQ(withMask->SMask->ColorSpace->type, ADP::ColorSpace::DeviceGray);
  // The length 4 is given because the first byte is zero and would otherwise end the string at
  // once. 0x55 and 0xAA are 85 and 170; the padding after each pair is gone.
  EXPECT_EQ(withMask->SMask->GetData(), std::string("\x00\x55\xAA\xFF", 4));

  // Placed on the page, the saved files show both images to pdfimages.
  ADP::Dictionary_PagePtr page = document->GetPages().front()->GetDictionary();
  // The page is edited through its dictionary and not through a document setter, so it is marked
  // by hand for the save to pick up the new resources.
  page.MarkModified();
  if (!page->Resources)
    page->Resources.New();
  page->Resources->XObject.items1["Im1"] = withMask;
  page->Resources->XObject.items1["Im2"] = image;
  // The plain save to the opened path comes first, because SetFullSave changes the mode of the
  // same document for the SaveTo that follows.
  document->Save(nullptr);
  const std::string full = WorkDir("imagesfull") + "/full.pdf";
  document->GetCore()->GetDocument().SetFullSave();
  document->SaveTo(FileStream(full, true), nullptr);
  for (const std::string& file : {path, full}) {
    std::string output;
    EXPECT_TRUE(QpdfCheck(file, &output)) << output;
    std::string list;
    EXPECT_EQ(AdpTestSupport::Run("pdfimages -list '" + file + "'", &list), 0);
    EXPECT_NE(list.find("smask"), std::string::npos) << list;
    // The columns are colour space, components and bits, matched with the padding pdfimages
    // prints. The mask is gray too but has 8 bits, so only the 1-bit image satisfies this.
    EXPECT_NE(list.find("gray    1   1"), std::string::npos) << list;
  }
}

TEST(DalImages, BadArgumentsCreateNothing) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(FlatDocument({300}), path);
  // The two oversized cases claim far more than these 64 bytes, so they must be refused before any
  // row is read.
  const uint8_t buffer[64] = {};
  // Compared again after the whole table has run: no refused call may change the flag.
  const bool modifiedBefore = document->GetCore()->IsModified();
  const auto add = [&](uint32_t w, uint32_t s, uint32_t h, DAL::ColorSpace cs, int bits, const uint8_t* data,
                       uint32_t aw, uint32_t as, uint32_t ah, int abits, const uint8_t* alpha) {
    // The inner lambda copies its values, since the parameters of add no longer exist when the
    // table's calls are run.
    return [=] {
      document->AddImage(w, s, h, cs, static_cast<DAL::BitsPerComponent>(bits), data, aw, as, ah,
                         static_cast<DAL::BitsPerComponent>(abits), alpha);
    };
  };
  struct Case {
    const char* name;
    std::function<void()> call;
    const char* code;
    const char* data; // Data1..3 joined by spaces
  };
  // An RGB row of 4 pixels needs 12 bytes, so stride 11 is one short. In the huge case a row needs
  // eight times the given stride. The large case has a fitting stride, but 196608 x 65536 is
  // exactly 3 x 2^32, which would be 0 in 32 bits; its data is the row length and the height.
  const std::vector<Case> cases = {
      {"width 0", add(0, 3, 1, DAL::ColorSpaceSRGB, 8, buffer, 0, 0, 0, 8, nullptr), "MUZ::ERR_WRONG_PARAM", "0 3 1"},
      {"stride 0", add(1, 0, 1, DAL::ColorSpaceSRGB, 8, buffer, 0, 0, 0, 8, nullptr), "MUZ::ERR_WRONG_PARAM", "1 0 1"},
      {"height 0", add(1, 3, 0, DAL::ColorSpaceSRGB, 8, buffer, 0, 0, 0, 8, nullptr), "MUZ::ERR_WRONG_PARAM", "1 3 0"},
      {"no buffer", add(1, 3, 1, DAL::ColorSpaceSRGB, 8, nullptr, 0, 0, 0, 8, nullptr), "MUZ::ERR_WRONG_PARAM",
       "1 3 1"},
      {"alpha sizes 0", add(1, 3, 1, DAL::ColorSpaceSRGB, 8, buffer, 0, 1, 1, 8, buffer), "MUZ::ERR_WRONG_PARAM",
       "0 1 1"},
      {"3 bits", add(1, 3, 1, DAL::ColorSpaceSRGB, 3, buffer, 0, 0, 0, 8, nullptr), "MUZ::ERR_WRONG_PARAM", "3  "},
      {"stride below the row", add(4, 11, 2, DAL::ColorSpaceSRGB, 8, buffer, 0, 0, 0, 8, nullptr),
       "MUZ::ERR_WRONG_PARAM", "4 11 2"},
      {"unknown colour space", add(1, 3, 1, static_cast<DAL::ColorSpace>(9), 8, buffer, 0, 0, 0, 8, nullptr),
       "MUZ::ERR_INCONSISTENCY", "9  "},
      // Sizes whose product wraps 32 bits are refused by size, not allocated.
      {"huge", add(0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, DAL::ColorSpaceCMYK, 16, buffer, 0, 0, 0, 8, nullptr),
       "MUZ::ERR_WRONG_PARAM", "4294967295 4294967295 4294967295"},
      {"large but packed", add(65536, 65536 * 3, 65536, DAL::ColorSpaceSRGB, 8, buffer, 0, 0, 0, 8, nullptr),
       "MUZ::ERR_NOT_ENOUGH_RESOURCES", "196608 65536 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CodeOf(c.call), c.code);
    // Each field is fetched by running the call again. A field that was not set is empty, which is
    // why some expected strings end in blanks.
    const std::string data = DataOf(c.call, 1) + " " + DataOf(c.call, 2) + " " + DataOf(c.call, 3);
    EXPECT_EQ(data, c.data);
  }
  EXPECT_EQ(document->GetCore()->IsModified(), modifiedBefore);

  // A mask refused is found once the image is the document's: the image stays.
  struct Late {
    const char* name;
    uint32_t alphaWidth;
    int alphaBits;
    const char* data;
  };
  // Nine 16-bit mask pixels need 18 bytes against a stride of 1. The image arguments are valid in
  // both cases, so only the mask can fail.
  for (const Late& c : {Late{"alpha 3 bits", 1, 3, "3  "}, Late{"alpha stride below the row", 9, 16, "9 1 1"}}) {
    SCOPED_TRACE(c.name);
    std::string again;
    const DAL::Document::Ptr fresh = OpenDocument(FlatDocument({300}), again);
    // Without a clean start the last check would prove nothing, and that is also why each case
    // opens its own document.
    ASSERT_FALSE(fresh->GetCore()->IsModified());
    const auto call = [&] {
      fresh->AddImage(1, 3, 1, DAL::ColorSpaceSRGB, DAL::BPC_8, buffer, c.alphaWidth, 1, 1,
                      static_cast<DAL::BitsPerComponent>(c.alphaBits), buffer);
    };
    EXPECT_EQ(CodeOf(call), "MUZ::ERR_WRONG_PARAM");
    EXPECT_EQ(DataOf(call, 1) + " " + DataOf(call, 2) + " " + DataOf(call, 3), c.data);
    EXPECT_TRUE(fresh->GetCore()->IsModified()) << "the image was not kept";
  }
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor

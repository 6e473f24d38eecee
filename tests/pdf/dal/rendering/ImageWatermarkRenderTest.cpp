// Image watermarks (an image XObject and inline images) at 0, 30 and 90
// degrees, opacity 0.5, made by us and saved once, drawn by us and by mutool
// at 150 dpi: within the pixel-distance rule, and clearly nearer mutool than
// the page without them.
#include "tests/pdf/dal/rendering/RenderTestSupport.h"

#include "pdf/adp/ColorSpace.h"
#include "pdf/dal/Image.h"
#include "pdf/dal/annotations/Watermark.h"

#include <gtest/gtest.h>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace RenderTestSupport;

// Builds the input for the test below: a blank 400 x 300 page is opened, given six watermarks in
// two rows of three, saved, and its path returned. Drawing starts from the saved file, so both
// renderers read the same bytes.
std::string ImageWatermarkFile() {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 300] >>");
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(b.Build(), path);
  const DAL::Page::Ptr page = document->GetPage(1);
  // A 16 x 8 colour ramp as an image XObject.
  std::vector<uint8_t> rgb;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) {
      // No channel wraps in the casts: red climbs from 0 to 240, green from 0 to 224, and blue
      // falls from 255 to 15.
      rgb.push_back(static_cast<uint8_t>(x * 16));
      rgb.push_back(static_cast<uint8_t>(y * 32));
      rgb.push_back(static_cast<uint8_t>(255 - x * 16));
    }
  // 48 is the bytes in a row, 16 pixels of 3 channels, so the buffer must hold 48 * 8 = 384 bytes.
  const DAL::Image::Ptr ramp = document->AddImage(16, 48, 8, DAL::ColorSpaceSRGB, DAL::BPC_8, rgb.data(),
                                                  0, 0, 0, DAL::BPC_8, nullptr);
  // A 4 x 4 gray checkerboard drawn inline.
  ADP::ColorSpacePtr gray;
  gray.New();
  gray->type = ADP::ColorSpace::DeviceGray;
  // The explicit length is needed because the first byte is zero: without it the string would end
  // there and be empty.
  const std::string checks("\x00\xff\x00\xff\xff\x00\xff\x00\x00\xff\x00\xff\xff\x00\xff\x00", 16);
  const auto board = std::make_shared<DAL::Image>(document->GetCore(), 4, 4, 8, gray, std::vector<double>(), checks);
  const double angles[] = {0, 30, 90};
  for (int i = 0; i < 3; ++i) {
    // Each cell is 110 wide and starts 125 after the last, so the third spans 270 to 380 and stays
    // on the page.
    const auto xobject =
        page->AddRootWatermark(RectAltUS(20 + i * 125, 170, 130 + i * 125, 280), ramp, SizeUS(100, 50), angles[i], L"");
    xobject->SetOpacity(0.5);
    const auto inlined =
        page->AddRootWatermark(RectAltUS(20 + i * 125, 20, 130 + i * 125, 130), board, SizeUS(60, 60), angles[i], L"");
    inlined->SetOpacity(0.5);
  }
  const std::string out = WorkDir("image-watermark-render") + "/watermarks.pdf";
  document->GetCore()->GetDocument().SetFullSave();
  document->SaveTo(FileStream(out, true), nullptr);
  return out;
}

TEST(ImageWatermarkRendering, TurnedTranslucentImagesMatchMutool) {
  const std::string path = ImageWatermarkFile();
  const std::string dir = WorkDir("image-watermark-render");
  std::string report;
  ASSERT_TRUE(QpdfCheck(path, &report)) << report;
  DAL::Document::Ptr document = OpenDocumentFile(path, 0);
  // Declared after the document, so it is released before the document reference goes.
  DAL::Core::AutoLock lock(document->GetCore());
  DAL::Rendering::PageImage with, without;
  // The two renders differ only in the last argument, so any difference between them comes from
  // that flag.
  with.Render(*document->GetPage(1), 150, DAL::Rendering::PageImage::RGB, nullptr, true);
  without.Render(*document->GetPage(1), 150, DAL::Rendering::PageImage::RGB, nullptr, false);
  WriteFile(dir + "/ours.ppm", with.ToNetpbm());
  WriteFile(dir + "/bare.ppm", without.ToNetpbm());
  // The resolution must equal that of our renders, or the pictures would differ in size: 400 x 300
  // points at 150 dpi is about 833 x 625 pixels.
  ASSERT_EQ(AdpTestSupport::Run("mutool draw -q -r 150 -o " + dir + "/mupdf.ppm '" + path + "' 1"), 0);
  PixelDistance::Image ours, bare, theirs;
  ASSERT_TRUE(PixelDistance::Read(dir + "/ours.ppm", ours));
  ASSERT_TRUE(PixelDistance::Read(dir + "/bare.ppm", bare));
  ASSERT_TRUE(PixelDistance::Read(dir + "/mupdf.ppm", theirs));
  const PixelDistance::Result result = PixelDistance::Compare(ours, theirs);
  EXPECT_TRUE(result.sameSize);
  EXPECT_LT(result.PageShare(), 1.0) << PixelDistance::ToJson(result);
  EXPECT_LT(result.InkShare(), 5.0) << PixelDistance::ToJson(result);
  const PixelDistance::Result bareResult = PixelDistance::Compare(bare, theirs);
  // Guards against an empty pass: if mutool drew no watermarks either, the bare page would match
  // it and fail here. With an ink share of 3 for ours, the bare page must exceed 13.
  EXPECT_GT(bareResult.InkShare(), result.InkShare() + 10) << PixelDistance::ToJson(bareResult);
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor

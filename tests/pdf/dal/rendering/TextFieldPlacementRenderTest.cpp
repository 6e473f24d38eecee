// A text field without a stored look places its value across the box as
// /Q and the comb flag ask: right or centred, or one character a cell. Both
// peers make such a look themselves; ours differs from theirs in at most
// two thirds of the pixels that the same value drawn from the left edge does.
#include "tests/pdf/dal/rendering/RenderBothPeersSupport.h"

#include <gtest/gtest.h>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace RenderTestSupport;

// One text field (widget 10) on a 200 by 60 page, with Helvetica as /Helv.
std::string OneTextField(const std::string& keys) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [10 0 R] /DR << /Font << /Helv 50 0 R >> >> "
           "/DA (/Helv 0 Tf 0 g) >> >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 60] /Contents 4 0 R /Resources << >> /Annots [10 0 R] >>");
  b.Add(4, PdfBuilder::Stream("", ""));
  b.Add(10, "<< /Type /Annot /Subtype /Widget /P 3 0 R /FT /Tx /T (f) /F 4 /Rect [10 20 190 44] " + keys + " >>");
  b.Add(50, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
  return b.Build();
}

PixelDistance::Image Ours(const std::string& path, int dpi, const std::string& out) {
  {
    DAL::Document::Ptr document = OpenDocumentFile(path, 0);
    DAL::Core::AutoLock lock(document->GetCore());
    DAL::Rendering::PageImage image;
    image.Render(*document->GetPage(1), dpi, DAL::Rendering::PageImage::RGB, nullptr, true);
    WriteImage(image, out);
  }
  PixelDistance::Image image;
  EXPECT_TRUE(PixelDistance::Read(out, image));
  return image;
}

TEST(TextFieldPlacementRender, QuaddingAndCombCellsPlaceTheValueAsBothPeersDo) {
  const struct {
    const char* name;
    std::string keys;
    std::string fromTheLeft; // the same value with neither
  } cases[] = {
      {"right", "/Q 2 /V (Right 12345) /DA (/Helv 14 Tf 0 0 1 rg)", "/V (Right 12345) /DA (/Helv 14 Tf 0 0 1 rg)"},
      {"centred", "/Q 1 /V (Middle 123) /DA (/Helv 14 Tf 0 0 1 rg)", "/V (Middle 123) /DA (/Helv 14 Tf 0 0 1 rg)"},
      {"comb", "/Ff 16777216 /MaxLen 8 /V (1234) /DA (/Helv 14 Tf 0 g)", "/V (1234) /DA (/Helv 14 Tf 0 g)"},
  };
  const std::string dir = WorkDir("text-field-placement");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path, plain;
    OpenDocument(OneTextField(c.keys), path, 0);
    OpenDocument(OneTextField(c.fromTheLeft), plain, 0);
    for (int dpi : {96, 150}) {
      const std::string r = std::to_string(dpi);
      ASSERT_EQ(0, AdpTestSupport::Run("pdftoppm -r " + r + " -f 1 -l 1 -singlefile '" + path + "' '" + dir + "/poppler'"));
      ASSERT_EQ(0, AdpTestSupport::Run("mutool draw -q -r " + r + " -o '" + dir + "/mupdf.ppm' '" + path + "' 1"));
      PixelDistance::Image poppler, mupdf;
      ASSERT_TRUE(PixelDistance::Read(dir + "/poppler.ppm", poppler));
      ASSERT_TRUE(PixelDistance::Read(dir + "/mupdf.ppm", mupdf));
      const PixelDistance::Image ours = Ours(path, dpi, dir + "/ours.ppm");
      const PixelDistance::Image left = Ours(plain, dpi, dir + "/left.ppm");
      for (const PixelDistance::Image* peer : {&poppler, &mupdf}) {
        const PixelDistance::Result placed = PixelDistance::Compare(ours, *peer);
        const PixelDistance::Result leftward = PixelDistance::Compare(left, *peer);
        ASSERT_TRUE(placed.sameSize);
        EXPECT_LT(placed.differing * 3, leftward.differing * 2)
            << dpi << " dpi: placed " << PixelDistance::ToJson(placed) << " from the left "
            << PixelDistance::ToJson(leftward);
      }
    }
  }
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor

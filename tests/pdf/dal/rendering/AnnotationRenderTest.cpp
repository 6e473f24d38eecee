// Annotation appearances drawn over the page: highlights, underlines, ink and carets made
// by us (straight and slanted quadrilaterals) against mutool at 72 and 150
// dpi by the pixel-distance rule; broken appearances are passed over.
#include "tests/pdf/dal/rendering/RenderTestSupport.h"

#include "pdf/dal/annotations/AnnotationUtilities.h"
#include "pdf/dal/rendering/AnnotationAppearances.h"

#include <gtest/gtest.h>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace RenderTestSupport;
typedef KOB::Point<UserSpace> Pt;

// A page with text and our markup over it, saved fully.
std::string MarkedFile() {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> "
           ">> >>");
  const std::string text = "BT /F1 24 Tf 20 150 Td (Marked text) Tj 0 -60 Td (Underlined) Tj ET";
  b.Add(4, "<< /Length " + std::to_string(text.size()) + " >>stream\n" + text + "\nendstream");
  b.Add(5, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(b.Build(), path);
  const DAL::Page::Ptr page = document->GetPage(1);
  page->AddRootTextMarkup(8, {Pt(18, 145), Pt(160, 145), Pt(160, 172), Pt(18, 172)}, L"");
  page->AddRootTextMarkup(9, {Pt(18, 86), Pt(140, 86), Pt(140, 110), Pt(18, 110)}, L"");
  page->AddRootTextMarkup(8, {Pt(180, 40), Pt(260, 60), Pt(250, 100), Pt(170, 80)}, L"");
  page->AddRootInk({{Pt(20, 20), Pt(60, 50), Pt(100, 25), Pt(140, 60)}, {Pt(30, 70), Pt(90, 75)}}, L"");
  page->AddRootCaret(RectAltUS(200, 120, 240, 168), true, L"");
  const std::string out = WorkDir("annot-render") + "/marked.pdf";
  document->GetCore()->GetDocument().SetFullSave();
  document->SaveTo(FileStream(out, true), nullptr);
  return out;
}

TEST(AnnotationRendering, HighlightsUnderlinesInkAndCaretsMatchMutool) {
  const std::string path = MarkedFile();
  const std::string dir = WorkDir("annot-render");
  for (int dpi : {72, 150}) {
    SCOPED_TRACE(dpi);
    DAL::Document::Ptr document = OpenDocumentFile(path, 0);
    DAL::Core::AutoLock lock(document->GetCore());
    DAL::Rendering::PageImage with, without;
    with.Render(*document->GetPage(1), dpi, DAL::Rendering::PageImage::RGB, nullptr, true);
    without.Render(*document->GetPage(1), dpi, DAL::Rendering::PageImage::RGB, nullptr, false);
    WriteImage(with, dir + "/ours.ppm");
    WriteImage(without, dir + "/bare.ppm");
    ASSERT_EQ(AdpTestSupport::Run("mutool draw -q -r " + std::to_string(dpi) + " -o " + dir + "/mupdf.ppm '" + path + "' 1"), 0);
    PixelDistance::Image ours, bare, theirs;
    ASSERT_TRUE(PixelDistance::Read(dir + "/ours.ppm", ours));
    ASSERT_TRUE(PixelDistance::Read(dir + "/bare.ppm", bare));
    ASSERT_TRUE(PixelDistance::Read(dir + "/mupdf.ppm", theirs));
    const PixelDistance::Result result = PixelDistance::Compare(ours, theirs);
    EXPECT_TRUE(result.sameSize);
    EXPECT_LT(result.PageShare(), 1.0) << PixelDistance::ToJson(result);
    EXPECT_LT(result.InkShare(), 5.0) << PixelDistance::ToJson(result);
    // Without the appearances the page is clearly farther from mutool's.
    const PixelDistance::Result bareResult = PixelDistance::Compare(bare, theirs);
    EXPECT_GT(bareResult.InkShare(), result.InkShare() + 10) << PixelDistance::ToJson(bareResult);
  }
}

TEST(AnnotationRendering, BrokenAppearancesArePassedOver) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Annots [10 0 R 11 0 R 12 0 R] >>");
  b.Add(10, "<< /Type /Annot /Subtype /Square /Rect [0 0 50 50] /AP << /N 20 0 R >> >>");
  b.Add(11, "<< /Type /Annot /Subtype /Square /Rect [0 0 50 50] /AP << /N 21 0 R >> >>");
  b.Add(12, "<< /Type /Annot /Subtype /Square /Rect [50 50 100 100] /AP << /N 22 0 R >> >>");
  // A form drawing itself, a flat box, and one good square.
  b.Add(20, "<< /Type /XObject /Subtype /Form /BBox [0 0 10 10] /Resources << /XObject << /X 20 0 R >> >> /Length 5 "
            ">>stream\n/X Do\nendstream");
  b.Add(21, "<< /Type /XObject /Subtype /Form /BBox [0 0 10 0] /Length 17 >>stream\n0 0 10 10 re f\nendstream");
  b.Add(22, "<< /Type /XObject /Subtype /Form /BBox [0 0 10 10] /Length 17 >>stream\n0 0 10 10 re f\nendstream");
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(b.Build(), path, 0);
  DAL::Core::AutoLock lock(document->GetCore());
  DAL::Rendering::PageImage image;
  image.Render(*document->GetPage(1), 72, DAL::Rendering::PageImage::Gray, nullptr, true);
  // Top right (the good square) is black, bottom left stays white.
  const auto& pixels = image.GetPixels();
  EXPECT_EQ(pixels[25 * 100 + 75], 0);
  EXPECT_EQ(pixels[75 * 100 + 25], 255);
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor

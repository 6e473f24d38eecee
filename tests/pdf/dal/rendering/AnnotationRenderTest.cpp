// Annotation appearances drawn over the page: highlights, underlines, ink and carets made
// by us (straight and slanted quadrilaterals) against mutool at 72 and 150
// dpi by the pixel-distance rule; broken appearances are passed over.
#include "tests/pdf/dal/rendering/RenderTestSupport.h"

#include "pdf/dal/annotations/AnnotationUtilities.h"
#include "pdf/dal/rendering/AnnotationAppearances.h"
#include "pdf/dal/rendering/PageRendering.h"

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

// Highlights and ink without an appearance (as the corpus file that has
// none): their generated pictures against mutool's, which makes its own.
TEST(AnnotationRendering, MissingAppearancesAreGeneratedAsMutoolDrawsThem) {
  const std::string path = std::string(TOVI_CORPUS_DIR) + "/sample-files/024-annotations/annotated_pdf.pdf";
  const std::string dir = WorkDir("annot-missing");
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
    // mutool rounds a highlight's ends out beyond its quadrilaterals; ours
    // fills the quadrilaterals as they are, so its ink differs by those ends.
    EXPECT_LT(result.InkShare(), 10.0) << PixelDistance::ToJson(result);
    const PixelDistance::Result bareResult = PixelDistance::Compare(bare, theirs);
    EXPECT_GT(bareResult.InkShare(), result.InkShare() + 10) << PixelDistance::ToJson(bareResult);
    // Nothing was stored: the annotations still have no appearance.
    for (const DAL::Annotation::Ptr& annotation : document->GetPage(1)->GetRootAnnotations())
      EXPECT_TRUE(annotation->GetAppStmADP(DAL::Annotation::N).IsEmpty());
  }
}

// A text markup without an appearance whose Rect lies away from its
// quadrilaterals (as the corpus's annotated file has one): mutool and
// pdftoppm both draw the mark over the quadrilaterals and nothing in the
// Rect, so the page drawing of one is not cut to its Rect.
TEST(AnnotationRendering, MarkupsWithoutAppearanceAreDrawnOverTheirQuadrilateralsOutsideTheirRect) {
  struct Case {
    const char* name;
    const char* annotation;
    int band[4]; // x1 y1 x2 y2 in page units, around the quadrilateral
    int rect[4];
    int channel; // the channel the mark takes out
  };
  const Case cases[] = {
      {"highlight",
       "<< /Type /Annot /Subtype /Highlight /Rect [0 0 20 20] /C [0 0 1] /QuadPoints [50 90 90 90 50 60 90 60] >>",
       {45, 55, 95, 95},
       {0, 0, 20, 20},
       0},
      {"underline",
       "<< /Type /Annot /Subtype /Underline /Rect [80 0 100 20] /C [1 0 0] /QuadPoints [10 40 40 40 10 20 40 20] >>",
       {5, 15, 45, 45},
       {80, 0, 100, 20},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PdfBuilder b;
    b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
    b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Annots [10 0 R] >>");
    b.Add(10, c.annotation);
    std::string path;
    const DAL::Document::Ptr document = OpenDocument(b.Build(), path, 0);
    const std::string dir = WorkDir("annot-off-rect");
    {
      DAL::Core::AutoLock lock(document->GetCore());
      DAL::Rendering::PageImage image;
      image.Render(*document->GetPage(1), 72, DAL::Rendering::PageImage::RGB, nullptr, true);
      WriteImage(image, dir + "/ours.ppm");
    }
    ASSERT_EQ(AdpTestSupport::Run("mutool draw -q -r 72 -o " + dir + "/mupdf.ppm '" + path + "' 1"), 0);
    ASSERT_EQ(AdpTestSupport::Run("pdftoppm -r 72 -singlefile '" + path + "' " + dir + "/poppler 2>/dev/null"), 0);
    for (const char* name : {"ours", "mupdf", "poppler"}) {
      SCOPED_TRACE(name);
      PixelDistance::Image image;
      ASSERT_TRUE(PixelDistance::Read(dir + "/" + name + ".ppm", image));
      ASSERT_EQ(image.width, 100u);
      ASSERT_EQ(image.height, 100u);
      // Pixels whose mark channel is taken well down, within a box of page units.
      const auto marked = [&](const int* box) {
        size_t count = 0;
        for (int y = box[1]; y < box[3]; ++y)
          for (int x = box[0]; x < box[2]; ++x)
            count += image.rgb[((99 - y) * 100 + x) * 3 + c.channel] < 160 ? 1 : 0;
        return count;
      };
      EXPECT_GT(marked(c.band), 20u);
      EXPECT_EQ(marked(c.rect), 0u);
    }
  }
}

// A missing appearance of a kind that generates none, and one without a
// colour, draw nothing.
TEST(AnnotationRendering, MissingAppearanceWithoutColourDrawsNothing) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Annots [10 0 R 11 0 R 12 0 R 13 0 R 14 0 R] "
           ">>");
  b.Add(10, "<< /Type /Annot /Subtype /Highlight /Rect [0 0 50 50] /QuadPoints [0 50 50 50 0 0 50 0] >>");
  // Carets: with the paragraph symbol the artwork (lower right), without it nothing.
  b.Add(13, "<< /Type /Annot /Subtype /Caret /Rect [55 5 95 45] /Sy /P /C [0 0 1] >>");
  b.Add(14, "<< /Type /Annot /Subtype /Caret /Rect [5 55 45 95] /C [0 0 1] >>");
  b.Add(11, "<< /Type /Annot /Subtype /Square /Rect [0 0 50 50] /C [0 0 0] >>");
  b.Add(12, "<< /Type /Annot /Subtype /Highlight /Rect [50 50 100 100] /C [0 0 1] "
            "/QuadPoints [50 100 100 100 50 50 100 50] >>");
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(b.Build(), path, 0);
  DAL::Core::AutoLock lock(document->GetCore());
  DAL::Rendering::PageImage image;
  image.Render(*document->GetPage(1), 72, DAL::Rendering::PageImage::Gray, nullptr, true);
  const auto& pixels = image.GetPixels();
  EXPECT_EQ(pixels[75 * 100 + 25], 255); // lower left: no colour, a kind that draws none
  EXPECT_LT(pixels[25 * 100 + 75], 64);  // upper right: the blue highlight
  size_t caretInk = 0, plainCaretInk = 0;
  for (int y = 55; y < 95; ++y)
    for (int x = 55; x < 95; ++x)
      caretInk += pixels[y * 100 + x] < 128 ? 1 : 0;
  for (int y = 5; y < 45; ++y)
    for (int x = 5; x < 35; ++x) // the highlight's rounded end reaches left of x 50
      plainCaretInk += pixels[y * 100 + x] < 128 ? 1 : 0;
  EXPECT_GT(caretInk, 20u);
  EXPECT_EQ(plainCaretInk, 0u);
}

// The page's own rendering into a caller's buffer: the content drawn with
// the page's resources over the given area, nothing else.
TEST(PageRendering, RendersTheContentIntoTheCallersBuffer) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R /Resources << >> >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 /Resources << /ExtGState << /G << /ca 0.5 >> >> >> >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Contents 4 0 R >>");
  const std::string content = "/G gs 0 g 0 0 50 100 re f";
  b.Add(4, "<< /Length " + std::to_string(content.size()) + " >>stream\n" + content + "\nendstream");
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(b.Build(), path, 0);
  DAL::Core::AutoLock lock(document->GetCore());
  std::vector<uint8_t> buffer(100 * 100, 7);
  DAL::Rendering::Renderer::Options options;
  DAL::Rendering::RenderPage(*document->GetPage(1), buffer.data(), 100, 100, DAL::ColorSpaceGray22, {1.0}, false,
                             -100, RectAltUS(0, 0, 100, 100), RectAltUS(0, 0, 100, 100),
                             KOB::RightAnglesDegs(0, true), DAL::Rendering::Renderer::NoAdjustment, options, nullptr,
                             nullptr);
  // Left half half-grey through the inherited graphics state, right half the background.
  EXPECT_NEAR(buffer[50 * 100 + 10], 128, 10);
  EXPECT_EQ(buffer[50 * 100 + 90], 255);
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

// A kind the annotation class has no record for (Redact came with PDF 1.7,
// Projection with PDF 2.0) is still an annotation of the page: a reader shows
// it by its appearance, as it shows every other kind.
TEST(AnnotationRendering, KindsWithoutARecordAreDrawnByTheirAppearance) {
  const char* const kinds[] = {"Redact", "Projection"};
  for (const char* kind : kinds) {
    SCOPED_TRACE(kind);
    PdfBuilder b;
    b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
    b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Annots [10 0 R 11 0 R] >>");
    b.Add(10, std::string("<< /Type /Annot /Subtype /") + kind + " /Rect [50 50 100 100] /AP << /N 20 0 R >> >>");
    b.Add(11, "<< /Type /Annot /Subtype /Square /Rect [0 0 50 50] /AP << /N 20 0 R >> >>");
    b.Add(20, "<< /Type /XObject /Subtype /Form /BBox [0 0 10 10] /Length 17 >>stream\n0 0 10 10 re f\nendstream");
    std::string path;
    const DAL::Document::Ptr document = OpenDocument(b.Build(), path, 0);
    DAL::Core::AutoLock lock(document->GetCore());
    DAL::Rendering::PageImage image;
    image.Render(*document->GetPage(1), 72, DAL::Rendering::PageImage::Gray, nullptr, true);
    const auto& pixels = image.GetPixels();
    EXPECT_EQ(pixels[25 * 100 + 75], 0); // upper right: the kind without a record
    EXPECT_EQ(pixels[75 * 100 + 25], 0); // lower left: the square beside it
    EXPECT_EQ(pixels[25 * 100 + 25], 255);
  }
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor

// One annotation drawn on its own into a caller's buffer must give the same
// pixels as the same annotation drawn over its page, so that the application's
// on-page items and the page images agree: every kind, upright and on a page
// turned a quarter, and the buffer's rules (stride, sizes, bad arguments).
#include "tests/pdf/dal/rendering/RenderTestSupport.h"

#include "pdf/dal/annotations/Annotation.h"
#include "pdf/dal/rendering/AnnotationAppearances.h"
#include "pdf/dal/rendering/PageImage.h"

#include <cmath>
#include <gtest/gtest.h>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace RenderTestSupport;
typedef KOB::Point<UserSpace> Pt;

// A blank page (so that a crop of the page image holds only the
// annotation) with annotations of several kinds, saved fully.
std::string AnnotatedBlankPage(int rotate) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Rotate " + std::to_string(rotate) +
               " /Contents 4 0 R >>");
  b.Add(4, "<< /Length 0 >>stream\n\nendstream");
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(b.Build(), path);
  const DAL::Page::Ptr page = document->GetPage(1);
  page->AddRootTextMarkup(8, {Pt(18, 145), Pt(160, 145), Pt(160, 172), Pt(18, 172)}, L"");
  page->AddRootInk({{Pt(20, 20), Pt(60, 50), Pt(100, 25), Pt(140, 60)}, {Pt(30, 70), Pt(90, 75)}}, L"");
  page->AddRootCaret(RectAltUS(200, 150, 240, 196), true, L"");
  page->AddRootSquare(RectAltUS(180, 20, 280, 90), L"");
  page->AddRootStamp(RectAltUS(170, 100, 290, 140), "Approved", L"");
  const std::string out = WorkDir("one-annot-" + std::to_string(rotate)) + "/page.pdf";
  document->GetCore()->GetDocument().SetFullSave();
  document->SaveTo(FileStream(out, true), nullptr);
  return out;
}

// Pixels (RGBA) of a w x h window of the page image from (x0, y0).
std::vector<uint8_t> Crop(const DAL::Rendering::PageImage& image, uint32_t x0, uint32_t y0, uint32_t w, uint32_t h) {
  std::vector<uint8_t> out;
  for (uint32_t y = y0; y < y0 + h && y < image.GetHeight(); ++y)
    for (uint32_t x = x0; x < x0 + w && x < image.GetWidth(); ++x)
      for (int c = 0; c < 4; ++c)
        out.push_back(image.GetPixels()[(static_cast<size_t>(y) * image.GetWidth() + x) * 4 + c]);
  return out;
}

// Share of pixels whose channels differ by more than the tolerance.
double DifferingShare(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  if (a.size() != b.size() || a.empty())
    return 1.0;
  size_t differing = 0;
  for (size_t i = 0; i < a.size(); i += 4) {
    for (int c = 0; c < 4; ++c)
      if (std::abs(int(a[i + c]) - int(b[i + c])) > 32) {
        ++differing;
        break;
      }
  }
  return double(differing) / double(a.size() / 4);
}

size_t InkPixels(const std::vector<uint8_t>& pixels) {
  size_t ink = 0;
  for (size_t i = 3; i < pixels.size(); i += 4)
    ink += pixels[i] > 0;
  return ink;
}

TEST(OneAnnotationRendering, EachKindMatchesItsPlaceOnThePageUprightAndTurned) {
  const double scale = 2; // 144 dpi: whole pixels at whole points
  for (int rotate : {0, 90, 180, 270}) {
    SCOPED_TRACE(rotate);
    const std::string path = AnnotatedBlankPage(rotate);
    DAL::Document::Ptr document = OpenDocumentFile(path, 0);
    DAL::Core::AutoLock lock(document->GetCore());
    const DAL::Page::Ptr page = document->GetPage(1);
    DAL::Rendering::PageImage whole;
    whole.Render(*page, 72 * scale, DAL::Rendering::PageImage::RGBA, nullptr, true);
    const std::vector<std::shared_ptr<DAL::Annotation>> annotations = page->GetRootAnnotations();
    ASSERT_EQ(annotations.size(), 5u);
    for (const auto& annotation : annotations) {
      const RectAltUS r = annotation->Annotation::GetRect();
      SCOPED_TRACE(std::to_string(r.x1) + " " + std::to_string(r.y1));
      const bool quarter = rotate == 90 || rotate == 270;
      const uint32_t w = static_cast<uint32_t>(((quarter ? r.y2 - r.y1 : r.x2 - r.x1)) * scale + 0.5);
      const uint32_t h = static_cast<uint32_t>(((quarter ? r.x2 - r.x1 : r.y2 - r.y1)) * scale + 0.5);
      // Where the rectangle's top-left corner lands in the turned page image.
      double x0 = 0, y0 = 0;
      switch (rotate) {
      case 0: x0 = r.x1, y0 = 200 - r.y2; break;
      case 90: x0 = r.y1, y0 = r.x1; break;
      case 180: x0 = 300 - r.x2, y0 = r.y1; break;
      default: x0 = 200 - r.y2, y0 = 300 - r.x2; break;
      }
      std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4, 0x55);
      ASSERT_TRUE(DAL::Rendering::RenderAnnotationLook(
          *annotation, DAL::Annotation::N, pixels.data(), w, h, DAL::ColorSpaceSRGB, {}, true,
          -static_cast<int32_t>(w * 4), r, KOB::RightAnglesDegs(static_cast<uint16_t>(rotate), true), nullptr));
      const std::vector<uint8_t> expected =
          Crop(whole, static_cast<uint32_t>(x0 * scale + 0.5), static_cast<uint32_t>(y0 * scale + 0.5), w, h);
      EXPECT_GT(InkPixels(pixels), static_cast<size_t>(w * h / 100)) << "the annotation drew nothing";
      EXPECT_LT(DifferingShare(pixels, expected), 0.01);
    }
  }
}

TEST(OneAnnotationRendering, RowsFollowTheStrideSign) {
  const std::string path = AnnotatedBlankPage(0);
  DAL::Document::Ptr document = OpenDocumentFile(path, 0);
  DAL::Core::AutoLock lock(document->GetCore());
  const auto annotations = document->GetPage(1)->GetRootAnnotations();
  const auto& square = annotations[3];
  const RectAltUS r = square->Annotation::GetRect();
  const uint32_t w = 100, h = 70;
  std::vector<uint8_t> down(w * h * 4), up(w * h * 4);
  ASSERT_TRUE(DAL::Rendering::RenderAnnotationLook(*square, DAL::Annotation::N, down.data(), w, h, DAL::ColorSpaceSRGB,
                                                   {}, true, -static_cast<int32_t>(w * 4), r,
                                                   KOB::RightAnglesDegs(0, true), nullptr));
  ASSERT_TRUE(DAL::Rendering::RenderAnnotationLook(*square, DAL::Annotation::N, up.data(), w, h, DAL::ColorSpaceSRGB,
                                                   {}, true, static_cast<int32_t>(w * 4), r,
                                                   KOB::RightAnglesDegs(0, true), nullptr));
  // A positive stride puts the bottom row first: the rows come mirrored.
  size_t same = 0;
  for (uint32_t y = 0; y < h; ++y)
    same += std::equal(down.begin() + y * w * 4, down.begin() + (y + 1) * w * 4, up.begin() + (h - 1 - y) * w * 4);
  EXPECT_EQ(same, h);
  // The rollover and down appearances fall back to the normal one.
  std::vector<uint8_t> rollover(w * h * 4);
  ASSERT_TRUE(DAL::Rendering::RenderAnnotationLook(*square, DAL::Annotation::R, rollover.data(), w, h,
                                                   DAL::ColorSpaceSRGB, {}, true, -static_cast<int32_t>(w * 4), r,
                                                   KOB::RightAnglesDegs(0, true), nullptr));
  EXPECT_EQ(rollover, down);
}

// Icons drawn from our artwork (a sticky note without an appearance) have
// no rollover or down artwork of their own: those fall back to the normal
// picture. This once deadlocked on the artwork cache's lock.
TEST(OneAnnotationRendering, ArtworkIconsFallBackToTheNormalPictureForRolloverAndDown) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots [4 0 R] >>");
  b.Add(4, "<< /Type /Annot /Subtype /Text /Rect [20 20 44 44] /Name /Comment /C [1 1 0] >>");
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(b.Build(), path);
  DAL::Core::AutoLock lock(document->GetCore());
  const auto annotation = document->GetPage(1)->GetRootAnnotations().at(0);
  const RectAltUS r = annotation->Annotation::GetRect();
  std::vector<uint8_t> normal(48 * 48 * 4);
  ASSERT_TRUE(DAL::Rendering::RenderAnnotationLook(*annotation, DAL::Annotation::N, normal.data(), 48, 48,
                                                   DAL::ColorSpaceSRGB, {}, true, -192, r,
                                                   KOB::RightAnglesDegs(0, true), nullptr));
  EXPECT_GT(InkPixels(normal), 48u * 48u / 10);
  for (DAL::Annotation::Appearance appearance : {DAL::Annotation::R, DAL::Annotation::D}) {
    std::vector<uint8_t> other(48 * 48 * 4);
    ASSERT_TRUE(DAL::Rendering::RenderAnnotationLook(*annotation, appearance, other.data(), 48, 48, DAL::ColorSpaceSRGB,
                                                     {}, true, -192, r, KOB::RightAnglesDegs(0, true), nullptr));
    EXPECT_EQ(other, normal);
  }
}

TEST(OneAnnotationRendering, BadArgumentsAreRefused) {
  const std::string path = AnnotatedBlankPage(0);
  DAL::Document::Ptr document = OpenDocumentFile(path, 0);
  DAL::Core::AutoLock lock(document->GetCore());
  const auto annotation = document->GetPage(1)->GetRootAnnotations()[0];
  const RectAltUS r = annotation->Annotation::GetRect();
  std::vector<uint8_t> pixels(64 * 64 * 4);
  struct Case {
    const char* name;
    int appearance;
    uint32_t w, h;
    int32_t stride;
    RectAltUS rect;
    uint16_t degrees;
  } cases[] = {
      {"zero width", 0, 0, 64, -256, r, 0},
      {"huge height", 0, 64, 1u << 20, -256, r, 0},
      {"short stride", 0, 64, 64, -255, r, 0},
      {"empty rect", 0, 64, 64, -256, RectAltUS(r.x1, r.y1, r.x1, r.y2), 0},
      {"infinite rect", 0, 64, 64, -256, RectAltUS(0, 0, INFINITY, 10), 0},
      {"45 degrees", 0, 64, 64, -256, r, 45},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THROW(annotation->Render(static_cast<DAL::Annotation::Appearance>(c.appearance), pixels.data(), c.w, c.h,
                                    DAL::ColorSpaceSRGB, {}, true, c.stride, c.rect,
                                    KOB::RightAnglesDegs(c.degrees, false)),
                 KOB::Errors);
  }
  EXPECT_THROW(annotation->Render(DAL::Annotation::N, nullptr, 64, 64, DAL::ColorSpaceSRGB, {}, true, -256, r,
                                  KOB::RightAnglesDegs(0, true)),
               KOB::Errors);
  // An appearance value that is none of the three kinds draws the normal one.
  std::vector<uint8_t> normal(64 * 64 * 4, 0x55);
  annotation->Render(DAL::Annotation::N, normal.data(), 64, 64, DAL::ColorSpaceSRGB, {}, true, -256, r,
                     KOB::RightAnglesDegs(0, true));
  EXPECT_GT(InkPixels(normal), 64u * 64u / 100);
  annotation->Render(static_cast<DAL::Annotation::Appearance>(3), pixels.data(), 64, 64, DAL::ColorSpaceSRGB, {}, true,
                     -256, r, KOB::RightAnglesDegs(0, true));
  EXPECT_EQ(pixels, normal);
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor

// Quadrilaterals over the text under a rectangle, read from the text model:
// font extents beside them, whole tokens cut at the rectangle in token mode,
// images for links, runs joined along a line, and text in forms or placed by
// other matrices left out.
#include "tests/pdf/dal/DocumentTestSupport.h"

#include "pdf/dal/Page.h"
#include "pdf/dal/annotations/StrikeOut.h"

#include <gtest/gtest.h>

namespace Brevanteclor {
namespace MUZ {
namespace PageTextQuadsTestDetail {

using namespace DocumentTestSupport;
typedef KOB::Point<UserSpace> Pt;


std::string QuadsPage(const std::string& content) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 300] /Contents 4 0 R /Resources << /Font << /F1 5 0 R "
           ">> /XObject << /Im 6 0 R /Fm 7 0 R >> >> >>");
  b.Add(4, PdfBuilder::Stream("", content));
  b.Add(5, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /FirstChar 32 /LastChar 126 /FontDescriptor 8 0 R "
           "/Widths [" + [] {
             std::string w;
             for (int c = 32; c <= 126; ++c)
               w += " 500";
             return w;
           }() + "] >>");
  b.Add(6, "<< /Type /XObject /Subtype /Image /Width 1 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 8 "
           "/Length 1 >>stream\n\x80\nendstream");
  b.Add(7, PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 200 100] /Matrix [1 0 0 1 100 0] "
                              "/Resources << /Font << /F1 5 0 R >> >>",
                              "BT /F1 10 Tf 0 20 Td (inside form) Tj ET"));
  b.Add(8, "<< /Type /FontDescriptor /FontName /Helvetica /Flags 32 /FontBBox [-166 -225 1000 931] /Ascent 718 "
           "/Descent -207 /CapHeight 718 /ItalicAngle 0 /StemV 88 >>");
  return b.Build();
}

RectAltUS QuadBox(const std::vector<Pt>& p, size_t first) {
  RectAltUS box(p[first].x, p[first].y, p[first].x, p[first].y);
  for (size_t i = first; i < first + 4; ++i)
    box = RectAltUS(std::min(box.x1, p[i].x), std::min(box.y1, p[i].y), std::max(box.x2, p[i].x),
                    std::max(box.y2, p[i].y));
  return box;
}

TEST(PageTextQuads, FontExtentsComeWithEveryQuadrilateral) {
  std::string path;
  // Two lines, ten units a character (size 20, every width 500).
  const DAL::Document::Ptr document =
      OpenDocument(QuadsPage("BT /F1 20 Tf 20 200 Td (ABCDEFGH) Tj 0 -50 Td (IJKLMNOP) Tj ET"), path);
  DAL::Core::AutoLock lock(document->GetCore());
  const DAL::Page::Ptr page = document->GetPage(1);
  std::vector<Pt> points{Pt(1, 1)};
  std::vector<std::pair<double, double>> extents{{9, 9}};
  page->GetAnnotQuadPoints(RectAltUS(35, 140, 65, 205), true, points, extents);
  ASSERT_EQ(points.size(), 8u);
  ASSERT_EQ(extents.size(), 2u);
  // The font program's box (the installed substitute's here), the one the
  // characters' boxes are made of.
  const double kBottom = extents[0].first, kTop = extents[0].second;
  EXPECT_LT(kBottom, -0.1);
  EXPECT_GT(kTop, 0.7);
  EXPECT_EQ(extents[1], extents[0]);
  EXPECT_NEAR(QuadBox(points, 0).y1, 200 + 20 * kBottom, 1e-6);
  EXPECT_NEAR(QuadBox(points, 0).y2, 200 + 20 * kTop, 1e-6);
  // Whole characters: B to D on both lines (x 30 to 70).
  EXPECT_NEAR(QuadBox(points, 0).x1, 30, 1e-6);
  EXPECT_NEAR(QuadBox(points, 0).x2, 70, 1e-6);
  EXPECT_NEAR(QuadBox(points, 4).y1, 150 + 20 * kBottom, 1e-6);
  // Nothing under the rectangle, or no fit: the rectangle, no extents.
  page->GetAnnotQuadPoints(RectAltUS(300, 10, 350, 40), true, points, extents);
  EXPECT_EQ(points.size(), 4u);
  EXPECT_TRUE(extents.empty());
  page->GetAnnotQuadPoints(RectAltUS(35, 140, 65, 205), false, points, extents);
  EXPECT_EQ(points.size(), 4u);
  EXPECT_TRUE(extents.empty());
  // A failing call leaves both empty.
  points.assign(3, Pt(0, 0));
  extents.assign(2, {1, 1});
  EXPECT_EQ(CodeOf([&] { page->GetAnnotQuadPoints(RectAltUS(5, 5, 5, 9), true, points, extents); }),
            "MUZ::ERR_WRONG_PARAM");
  EXPECT_TRUE(points.empty());
  EXPECT_TRUE(extents.empty());
  // A strike-out made over the text takes both.
  const DAL::StrikeOut::Ptr strike = page->AddRootStrikeOut(RectAltUS(35, 195, 65, 205), true, L"");
  ASSERT_TRUE(strike);
  EXPECT_EQ(strike->GetQuadPoints().size(), 4u);
}

TEST(PageTextQuads, TokenModeCutsWholeTokensAtTheRectangle) {
  std::string path;
  // Undo off: the document reads text as tokens, not blocks.
  const DAL::Document::Ptr document =
      OpenDocument(QuadsPage("BT /F1 20 Tf 20 200 Td (ABCDEFGH) Tj ( IJ) Tj ET"), path, 0);
  DAL::Core::AutoLock lock(document->GetCore());
  std::vector<Pt> points;
  std::vector<std::pair<double, double>> extents;
  document->GetPage(1)->GetAnnotQuadPoints(RectAltUS(35, 202, 65, 204), true, points, extents);
  ASSERT_EQ(points.size(), 4u);
  ASSERT_EQ(extents.size(), 1u);
  const RectAltUS box = QuadBox(points, 0);
  EXPECT_EQ(box.x1, 35); // cut at the rectangle's sides
  EXPECT_EQ(box.x2, 65);
  EXPECT_NEAR(box.y1, 200 + 20 * extents[0].first, 1e-6); // full height
  EXPECT_NEAR(box.y2, 200 + 20 * extents[0].second, 1e-6);
  // Both tokens under a wide drag: joined into one run (they touch).
  document->GetPage(1)->GetAnnotQuadPoints(RectAltUS(0, 202, 400, 204), true, points, extents);
  ASSERT_EQ(points.size(), 4u);
  EXPECT_NEAR(QuadBox(points, 0).x1, 20, 1e-6);
  EXPECT_NEAR(QuadBox(points, 0).x2, 20 + 11 * 10, 1e-6);
}

TEST(PageTextQuads, ImagesAndOtherMatrices) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(
      QuadsPage("q 50 0 0 40 250 200 cm /Im Do Q BT /F1 20 Tf 240 210 Td (Over) Tj ET /Fm Do "
                "BT /F1 20 Tf 1 0.5 0 1 20 100 Tm (Skewed) Tj ET"),
      path);
  DAL::Core::AutoLock lock(document->GetCore());
  const DAL::Page::Ptr page = document->GetPage(1);
  // A link's form: the text and the image, each its own quadrilateral.
  std::vector<Pt> points;
  page->GetAnnotQuadPoints(RectAltUS(255, 205, 260, 215), true, points);
  ASSERT_EQ(points.size(), 8u);
  const RectAltUS image = QuadBox(points, 4);
  EXPECT_EQ(image.x1, 250);
  EXPECT_EQ(image.y2, 240);
  // Text markup's form leaves images out.
  std::vector<std::pair<double, double>> extents;
  page->GetAnnotQuadPoints(RectAltUS(255, 205, 260, 215), true, points, extents);
  EXPECT_EQ(points.size(), 4u);
  // Text drawn by a form is not the page's own text: the rectangle itself.
  page->GetAnnotQuadPoints(RectAltUS(101, 19, 104, 22), true, points, extents);
  ASSERT_EQ(points.size(), 4u);
  EXPECT_EQ(points[0].x, 101);
  EXPECT_TRUE(extents.empty());
  // Skewed text gives the rectangle itself.
  page->GetAnnotQuadPoints(RectAltUS(25, 105, 40, 115), true, points, extents);
  ASSERT_EQ(points.size(), 4u);
  EXPECT_EQ(points[0].x, 25);
  EXPECT_TRUE(extents.empty());
}

// Runs on one line join when the gap between them is at most a fifth of the
// line height, and only when their heights and baselines are the same; in
// both ways of reading the text.
TEST(PageTextQuads, RunsJoinAcrossSmallGapsOfTheSameHeight) {
  struct Case {
    const char* content;
    size_t quads;
  };
  const Case cases[] = {
      {"BT /F1 20 Tf 20 200 Td (AB) Tj 23 0 Td (CD) Tj ET", 1},      // a gap of 3
      {"BT /F1 20 Tf 20 200 Td (AB) Tj 30 0 Td (CD) Tj ET", 2},      // a gap of 10
      {"BT /F1 20 Tf 20 200 Td (AB) Tj /F1 30 Tf (CD) Tj ET", 2},    // touching, larger
      {"BT /F1 20 Tf 20 200 Td (AB) Tj ( ) Tj (CD) Tj ET", 1},       // a blank between
  };
  for (const bool blocks : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.content) + (blocks ? " (blocks)" : " (tokens)"));
      std::string path;
      const DAL::Document::Ptr document =
          blocks ? OpenDocument(QuadsPage(c.content), path) : OpenDocument(QuadsPage(c.content), path, 0);
      DAL::Core::AutoLock lock(document->GetCore());
      std::vector<Pt> points;
      std::vector<std::pair<double, double>> extents;
      document->GetPage(1)->GetAnnotQuadPoints(RectAltUS(0, 195, 300, 205), true, points, extents);
      EXPECT_EQ(points.size(), c.quads * 4);
      EXPECT_EQ(extents.size(), c.quads);
    }
  }
}

// Turned text comes after all upright text, whatever the content order.
TEST(PageTextQuads, DirectionsComeUprightFirst) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(
      QuadsPage("BT /F1 20 Tf 0 1 -1 0 300 50 Tm (Up) Tj ET BT /F1 20 Tf 20 200 Td (AB) Tj ET"), path);
  DAL::Core::AutoLock lock(document->GetCore());
  std::vector<Pt> points;
  document->GetPage(1)->GetAnnotQuadPoints(RectAltUS(0, 0, 400, 300), true, points);
  ASSERT_EQ(points.size(), 8u);
  const RectAltUS upright = QuadBox(points, 0), turned = QuadBox(points, 4);
  EXPECT_EQ(points[0].x, upright.x1);
  EXPECT_EQ(points[0].y, upright.y1);
  EXPECT_EQ(points[4].x, turned.x2);
  EXPECT_EQ(points[4].y, turned.y1);
  EXPECT_LT(turned.x1, 300);
}

} // namespace PageTextQuadsTestDetail
} // namespace MUZ
} // namespace Brevanteclor

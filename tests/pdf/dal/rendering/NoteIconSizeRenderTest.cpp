// A sticky note without an appearance stream whose rectangle is a point or a
// few points across (as some writers store notes): its icon is drawn at the
// icon's own size, not shrunk to a dot, as both peers draw one.
#include "tests/pdf/dal/rendering/RenderBothPeersSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace RenderTestSupport;

std::string NotePage(const std::string& rect) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R /Resources << >> "
           "/Annots [5 0 R] >>");
  b.Add(4, PdfBuilder::Stream("", ""));
  b.Add(5, "<< /Type /Annot /Subtype /Text /Rect " + rect + " /C [1 1 0] /Contents (note) >>");
  return b.Build();
}

// The box of the pixels that are not white, in pixels of a 72-dpi drawing.
struct InkBox {
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
};

InkBox InkOf(const DAL::Rendering::PageImage& image) {
  InkBox box;
  for (int y = 0; y < static_cast<int>(image.GetHeight()); ++y)
    for (int x = 0; x < static_cast<int>(image.GetWidth()); ++x)
      if (PixelOf(image, x, y) != 0xFFFFFFu) {
        box.x0 = std::min(box.x0, x);
        box.y0 = std::min(box.y0, y);
        box.x1 = std::max(box.x1, x);
        box.y1 = std::max(box.y1, y);
      }
  return box;
}

TEST(NoteIconSize, ANoteOfATinyRectangleShowsItsIconAtTheIconsSize) {
  for (const std::string rect : {"[100 100 102 102]", "[100 100 100 100]", "[100 90 140 102]"}) {
    SCOPED_TRACE(rect);
    std::string path;
    OpenDocument(NotePage(rect), path, 0);
    const InkBox ink = InkOf(Drawn(path, true));
    ASSERT_GE(ink.x1, 0) << "nothing drawn";
    // The icon is some 18 to 24 pixels a side at 72 dpi, its top left at the
    // rectangle's (100, 98 from the top).
    EXPECT_GE(ink.x1 - ink.x0 + 1, 14);
    EXPECT_GE(ink.y1 - ink.y0 + 1, 14);
    EXPECT_LE(ink.x1 - ink.x0 + 1, 24);
    EXPECT_LE(ink.y1 - ink.y0 + 1, 24);
    EXPECT_NEAR(ink.x0, 100, 3);
    EXPECT_NEAR(ink.y0, 98, 3);
  }
}

TEST(NoteIconSize, ANoteOfATinyRectangleIsDrawnRightAgainstEachPeer) {
  std::string path;
  OpenDocument(NotePage("[100 100 102 102]"), path, 0);
  for (int dpi : {72, 96}) {
    const EachPeer figures = CompareWithEachPeer(path, dpi, true, false);
    ASSERT_TRUE(figures.ran) << "pdftoppm and mutool must be installed";
    EXPECT_TRUE(figures.Right()) << dpi << " dpi: " << figures.Describe();
  }
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor

// A sticky note without an appearance stream whose rectangle is smaller than
// its icon (writers store notes as a point or a few points across): the icon
// is drawn at its own size centred on the rectangle, as mutool draws it, not
// shrunk to a dot. Checked on the page's drawing (which printing as pictures
// uses) and on the note drawn alone over its drawn area (as the window's
// items draw it), against mutool by the pixel-distance rule.
#include "tests/pdf/dal/rendering/RenderBothPeersSupport.h"

#include "pdf/dal/annotations/Annotation.h"
#include "pdf/dal/annotations/IconArtwork.h"
#include "pdf/dal/annotations/StickyNote.h"
#include "pdf/dal/rendering/AnnotationAppearances.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace RenderTestSupport;

// A blank 200-point page holding one printable note of the given keys.
std::string NotePage(const std::string& keys) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R /Resources << >> "
           "/Annots [5 0 R] >>");
  b.Add(4, PdfBuilder::Stream("", ""));
  b.Add(5, "<< /Type /Annot /Subtype /Text /F 4 /Contents (note) " + keys + " >>");
  return b.Build();
}

// The box of the pixels that are not white.
struct InkBox {
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
  int Width() const { return x1 - x0 + 1; }
  int Height() const { return y1 - y0 + 1; }
};

InkBox InkOf(const PixelDistance::Image& image) {
  InkBox box;
  for (uint32_t y = 0; y < image.height; ++y)
    for (uint32_t x = 0; x < image.width; ++x) {
      const uint8_t* p = &image.rgb[3 * (size_t(y) * image.width + x)];
      if (p[0] < 250 || p[1] < 250 || p[2] < 250) {
        box.x0 = std::min(box.x0, int(x));
        box.y0 = std::min(box.y0, int(y));
        box.x1 = std::max(box.x1, int(x));
        box.y1 = std::max(box.y1, int(y));
      }
    }
  return box;
}

PixelDistance::Image PageDrawing(const std::string& path, int dpi) {
  DAL::Document::Ptr document = OpenDocumentFile(path, 0);
  DAL::Core::AutoLock lock(document->GetCore());
  DAL::Rendering::PageImage image;
  image.Render(*document->GetPage(1), dpi, DAL::Rendering::PageImage::RGB, nullptr, true);
  const std::string file = WorkDir("note-icon") + "/page.ppm";
  WriteImage(image, file);
  PixelDistance::Image read;
  EXPECT_TRUE(PixelDistance::Read(file, read));
  return read;
}

// The note drawn alone as the window's item draws it: over the area the
// note says it is drawn in, widened to whole pixels, with transparency,
// laid over a white page of the page's size at dpi.
PixelDistance::Image ItemDrawing(const std::string& path, int dpi) {
  DAL::Document::Ptr document = OpenDocumentFile(path, 0);
  DAL::Core::AutoLock lock(document->GetCore());
  const DAL::Annotation::Ptr note = document->GetPage(1)->GetRootAnnotations().at(0);
  std::shared_ptr<DAL::AnnotationLooks::Look> look;
  const RectAltUS drawn = DAL::AnnotationLooks::GetDrawnRect(*note, DAL::Annotation::N, look);
  const double unit = dpi / 72.0, pageHeight = 200;
  const int left = int(std::floor(drawn.x1 * unit + 1e-6)), right = int(std::ceil(drawn.x2 * unit - 1e-6));
  const int top = int(std::floor((pageHeight - drawn.y2) * unit + 1e-6));
  const int bottom = int(std::ceil((pageHeight - drawn.y1) * unit - 1e-6));
  const RectAltUS area(left / unit, pageHeight - bottom / unit, right / unit, pageHeight - top / unit);
  const uint32_t w = uint32_t(right - left), h = uint32_t(bottom - top);
  std::vector<uint8_t> rgba(size_t(w) * h * 4, 0);
  // A negative stride puts the top row first in memory, as the items' images take it.
  EXPECT_TRUE(DAL::Rendering::RenderAnnotationLook(*note, DAL::Annotation::N, rgba.data(), w, h, DAL::ColorSpaceSRGB,
                                                   {}, true, -int32_t(w * 4), area, {}, look));
  PixelDistance::Image page;
  page.width = page.height = uint32_t(std::lround(200 * unit));
  page.rgb.assign(size_t(page.width) * page.height * 3, 255);
  for (uint32_t y = 0; y < h; ++y)
    for (uint32_t x = 0; x < w; ++x) {
      const int px = left + int(x), py = top + int(y);
      if (px < 0 || py < 0 || px >= int(page.width) || py >= int(page.height))
        continue;
      const uint8_t* s = &rgba[4 * (size_t(y) * w + x)];
      uint8_t* d = &page.rgb[3 * (size_t(py) * page.width + size_t(px))];
      // Premultiplied over white.
      for (int c = 0; c < 3; ++c)
        d[c] = uint8_t(std::min(255, s[c] + 255 - s[3]));
    }
  return page;
}

PixelDistance::Image Mutool(const std::string& path, int dpi) {
  const std::string file = WorkDir("note-icon") + "/mupdf.ppm";
  EXPECT_EQ(Run("mutool draw -q -r " + std::to_string(dpi) + " -o " + file + " '" + path + "' 1"), 0);
  PixelDistance::Image read;
  EXPECT_TRUE(PixelDistance::Read(file, read));
  return read;
}

PixelDistance::Image Poppler(const std::string& path, int dpi) {
  const std::string file = WorkDir("note-icon") + "/poppler";
  EXPECT_EQ(Run("pdftoppm -r " + std::to_string(dpi) + " -f 1 -l 1 -singlefile '" + path + "' " + file), 0);
  PixelDistance::Image read;
  EXPECT_TRUE(PixelDistance::Read(file + ".ppm", read));
  return read;
}

// Every icon the notes know (and a name of none, drawn as Note), on a
// rectangle of a point, of two points and of a zero-width line: the icon
// at its own 20 points, centred on the rectangle.
TEST(NoteIconSize, ANoteOfARectangleSmallerThanItsIconShowsTheIconCentredAtItsOwnSize) {
  std::vector<std::string> icons = DAL::ShippedNoteIcons();
  icons.push_back("NoSuchIcon");
  const struct {
    const char* rect;
    double cx, cy;
  } rects[] = {{"[100 100 102 102]", 101, 101}, {"[60 140 61 141]", 60.5, 140.5}, {"[120 40 120 46]", 120, 43}};
  for (const std::string& icon : icons)
    for (const auto& r : rects) {
      SCOPED_TRACE(icon + " " + r.rect);
      std::string path;
      OpenDocument(NotePage("/Rect " + std::string(r.rect) + " /C [1 1 0] /Name /" + icon), path, 0);
      const InkBox ink = InkOf(PageDrawing(path, 72));
      ASSERT_GE(ink.x1, 0) << "nothing drawn";
      // The artwork leaves a little margin inside its 20-point box.
      EXPECT_GE(ink.Width(), 10);
      EXPECT_GE(ink.Height(), 10);
      EXPECT_LE(ink.Width(), 21);
      EXPECT_LE(ink.Height(), 21);
      // Within the 20-point box centred on the rectangle (top-down pixels).
      EXPECT_GE(ink.x0, int(std::floor(r.cx - 10)));
      EXPECT_LE(ink.x1, int(std::ceil(r.cx + 10)));
      EXPECT_GE(ink.y0, int(std::floor(200 - r.cy - 10)));
      EXPECT_LE(ink.y1, int(std::ceil(200 - r.cy + 10)));
    }
}

// A rectangle at least the icon's size is still filled by the icon.
TEST(NoteIconSize, ARectangleLargerThanTheIconIsFilled) {
  std::string path;
  OpenDocument(NotePage("/Rect [40 40 160 160] /C [1 1 0]"), path, 0);
  const InkBox ink = InkOf(PageDrawing(path, 72));
  ASSERT_GE(ink.x1, 0);
  EXPECT_GT(ink.Width(), 80);
  EXPECT_GT(ink.Height(), 80);
}

// The page's drawing and the window item's drawing of such notes, with and
// without a colour, against mutool by the pixel rule (the room being the
// peers' own distance, as ever) at 72 and 96 dpi.
TEST(NoteIconSize, ATinyNoteIsDrawnAsMutoolDrawsItOnThePageAndInTheWindowsItem) {
  for (const char* keys : {"/Rect [100 100 102 102] /C [1 1 0]", "/Rect [100.5 100.5 103.3 103.3]",
                           "/Rect [50 150 52 152] /C [0 0.5 1] /Name /Comment"}) {
    std::string path;
    OpenDocument(NotePage(keys), path, 0);
    for (int dpi : {72, 96}) {
      SCOPED_TRACE(std::string(keys) + " at " + std::to_string(dpi) + " dpi");
      const PixelDistance::Image mupdf = Mutool(path, dpi), poppler = Poppler(path, dpi);
      const PixelDistance::Result peers = PixelDistance::Compare(mupdf, poppler);
      const PixelDistance::Image page = PageDrawing(path, dpi), item = ItemDrawing(path, dpi);
      const PixelDistance::Result fromPage = PixelDistance::Compare(page, mupdf);
      const PixelDistance::Result fromItem = PixelDistance::Compare(item, mupdf);
      EXPECT_TRUE(EachPeer::Near(fromPage, peers))
          << "page " << PixelDistance::ToJson(fromPage) << " peers " << PixelDistance::ToJson(peers);
      EXPECT_TRUE(EachPeer::Near(fromItem, peers))
          << "item " << PixelDistance::ToJson(fromItem) << " peers " << PixelDistance::ToJson(peers);
      // Both draw an icon, not a dot, and the item's ink is the page's.
      const InkBox onPage = InkOf(page), onItem = InkOf(item), theirs = InkOf(mupdf);
      EXPECT_GE(onPage.Width(), theirs.Width() - 4);
      EXPECT_GE(onPage.Height(), theirs.Height() - 4);
      // Placed where mutool places it: centred on the rectangle.
      EXPECT_NEAR(onPage.x0 + onPage.x1, theirs.x0 + theirs.x1, 4);
      EXPECT_NEAR(onPage.y0 + onPage.y1, theirs.y0 + theirs.y1, 4);
      EXPECT_NEAR(onItem.x0, onPage.x0, 1);
      EXPECT_NEAR(onItem.y0, onPage.y0, 1);
      EXPECT_NEAR(onItem.x1, onPage.x1, 1);
      EXPECT_NEAR(onItem.y1, onPage.y1, 1);
    }
  }
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor

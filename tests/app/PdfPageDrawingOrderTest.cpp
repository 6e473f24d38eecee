// A page's picture does not depend on what was drawn before it: the web
// address on page 2 of GeoTopo is magenta text (a DeviceCMYK fill set and
// reset between two strings of one text object), and its thumbnail and its
// main-view picture keep that colour whether the page is drawn first, after
// other pages at other sizes, after an aborted drawing, or on threads that
// take turns with the document, as the window's renderer does when its
// start-up work comes in a different order. Each picture is compared with
// pdftoppm's at the same size by the pixel-distance rule.
#include "app/Common/ApplicationFolders.h"
#include "app/Views/RenderingAbortEvent.h"
#include "app/Wrappers/PdfDocument.h"
#include "app/Wrappers/PdfPage.h"
#include "tests/app/DocumentTestSupport.h"
#include "tests/tools/PixelDistance.h"

#include <QImage>
#include <QTemporaryDir>
#include <functional>
#include <thread>
#include <gtest/gtest.h>

namespace Vyk = Brevanteclor::Vyk;
namespace PD = Brevanteclor::PixelDistance;

namespace {

const char kGeoTopo[] = "009-pdflatex-geotopo/GeoTopo-komprimiert.pdf";

class PdfPageDrawingOrder : public ::testing::Test {
protected:
  void SetUp() override {
    AppTest::StartLibraries();
    if (!Vyk::IsFileSystemInitialized())
      Vyk::InitFileSystem();
    ASSERT_TRUE(m_dir.isValid());
  }
  void TearDown() override { Vyk::UnInitFileSystem(); }

  // pdftoppm's page 2 scaled to width x height.
  PD::Image Peer(int width, int height) {
    const QString base = m_dir.path() + QString("/peer-%1x%2").arg(width).arg(height);
    EXPECT_EQ(AppTest::Run("pdftoppm", {"-f", "2", "-l", "2", "-singlefile", "-scale-to-x", QString::number(width),
                                        "-scale-to-y", QString::number(height), AppTest::Corpus(kGeoTopo), base}),
              0);
    PD::Image image;
    EXPECT_TRUE(PD::Read((base + ".ppm").toStdString(), image));
    return image;
  }

  static PD::Image ToPixels(const QImage& image) {
    PD::Image out;
    out.width = uint32_t(image.width());
    out.height = uint32_t(image.height());
    for (int y = 0; y < image.height(); ++y) {
      const uchar* row = image.constScanLine(y);
      out.rgb.insert(out.rgb.end(), row, row + image.width() * 3);
    }
    return out;
  }

  // Pixels of the web address's line (page points 224..355 across,
  // 611..636 up) that are clearly magenta: red and blue well above green.
  static int Magenta(const PD::Image& image) {
    const double sx = image.width / 595.276, sy = image.height / 841.89;
    int count = 0;
    for (uint32_t y = uint32_t((841.89 - 636) * sy); y < uint32_t((841.89 - 611) * sy) && y < image.height; ++y)
      for (uint32_t x = uint32_t(224 * sx); x < uint32_t(355 * sx) && x < image.width; ++x) {
        const uint8_t* p = &image.rgb[(size_t(y) * image.width + x) * 3];
        if (p[0] - p[1] > 25 && p[2] - p[1] > 10)
          ++count;
      }
    return count;
  }

  QTemporaryDir m_dir;
};

// One drawing as the window makes it: the renderer's job for the thumbnail
// strip (fields left to their items) or for the main view (annotations and
// fields left to their items), or a cell drawn at once on the window's thread
// (everything), under the document's hold.
enum Kind { Strip, View, Now };
struct Drawing {
  quint32 page;
  int width, height;
  Kind kind;
  bool aborted;
};

QImage Draw(Vyk::PdfDocument& document, const Drawing& d) {
  QImage image(d.width, d.height, QImage::Format_RGB888);
  auto page = document.GetPdfPage(d.page);
  if (!page)
    return QImage();
  auto abort = std::make_shared<Vyk::RenderingAbortEvent>();
  if (d.aborted)
    abort->Abort();
  Vyk::PdfDocument::NativeAccess access(&document);
  try {
    if (d.kind == Strip)
      page->RenderBelowFormFieldItems(image, abort, {});
    else if (d.kind == View)
      page->RenderBelowAnnotationItems(image, abort, {});
    else
      page->Render(image, nullptr, {}, false);
  } catch (const Brevanteclor::KOB::Errors&) {
    if (!d.aborted)
      return QImage();
  }
  return image;
}

TEST_F(PdfPageDrawingOrder, TheWebAddressKeepsItsColourWhateverWasDrawnBefore) {
  // The strip's cell and the main view at 96 dpi.
  const int kCellW = 87, kCellH = 124, kViewW = 794, kViewH = 1123;
  const PD::Image cellPeer = Peer(kCellW, kCellH), viewPeer = Peer(kViewW, kViewH);
  ASSERT_GT(Magenta(cellPeer), 5);
  ASSERT_GT(Magenta(viewPeer), 100);
  const struct {
    const char* name;
    std::vector<Drawing> before;
  } orders[] = {
      {"alone", {}},
      {"after page 1", {{1, kCellW, kCellH, Strip, false}}},
      {"after the main view's page 2", {{2, kViewW, kViewH, View, false}}},
      {"after an aborted drawing of page 2", {{2, kCellW, kCellH, Strip, true}, {2, kViewW, kViewH, View, true}}},
      {"after pages 1, 3 and 4 in both views",
       {{1, kViewW, kViewH, View, false},
        {3, kCellW, kCellH, Strip, false},
        {4, kViewW, kViewH, View, false},
        {4, kCellW, kCellH, Strip, false}}},
      {"after the last page and a larger thumbnail", {{117, kCellW, kCellH, Strip, false}, {2, 174, 248, Strip, false}}},
      {"after cells drawn at once", {{1, kCellW, kCellH, Now, false}, {2, kCellW, kCellH, Now, false}}},
  };
  for (const auto& order : orders) {
    SCOPED_TRACE(order.name);
    // A fresh document for each order: nothing kept from another case.
    Vyk::PdfDocument document(AppTest::Corpus(kGeoTopo), QString(), nullptr);
    for (const Drawing& d : order.before)
      ASSERT_FALSE(Draw(document, d).isNull()) << "page " << d.page;
    for (const Drawing& d : {Drawing{2, kCellW, kCellH, Strip, false}, Drawing{2, kCellW, kCellH, Now, false},
                             Drawing{2, kViewW, kViewH, View, false}}) {
      const QImage image = Draw(document, d);
      ASSERT_FALSE(image.isNull());
      const PD::Image ours = ToPixels(image);
      const PD::Image& peer = d.kind == View ? viewPeer : cellPeer;
      // The colour is there, about as much of it as pdftoppm shows.
      EXPECT_GE(Magenta(ours), Magenta(peer) / 2) << (d.kind == View ? "main view" : d.kind == Now ? "cell drawn at once" : "thumbnail");
      const PD::Result result = PD::Compare(ours, peer);
      EXPECT_TRUE(result.sameSize);
      EXPECT_LT(result.PageShare(), 2.0) << PD::ToJson(result);
    }
  }
}

TEST_F(PdfPageDrawingOrder, ThreadsTakingTurnsWithTheDocumentDrawTheSameColour) {
  const int kCellW = 87, kCellH = 124;
  const PD::Image peer = Peer(kCellW, kCellH);
  Vyk::PdfDocument document(AppTest::Corpus(kGeoTopo), QString(), nullptr);
  // Two threads, as the renderer and the window's own thread: one draws
  // pages 1..8 in the main view's size, the other page 2's cell again and
  // again, by job and at once; each picture of page 2 is the same.
  std::vector<QImage> cells(6);
  std::thread other([&]() {
    for (quint32 page = 1; page <= 8; ++page)
      Draw(document, {page, 397, 562, View, false});
  });
  for (size_t i = 0; i < cells.size(); ++i)
    cells[i] = Draw(document, {2, kCellW, kCellH, i % 2 ? Now : Strip, false});
  other.join();
  for (size_t i = 0; i < cells.size(); ++i) {
    ASSERT_FALSE(cells[i].isNull()) << i;
    EXPECT_GE(Magenta(ToPixels(cells[i])), Magenta(peer) / 2) << i;
    EXPECT_TRUE(cells[i] == cells[i % 2]) << "picture " << i << " differs from the first of its kind";
  }
}

} // namespace

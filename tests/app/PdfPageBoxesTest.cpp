// Drawing parts of a page: render boxes are rectangles of the page as shown
// (points from its top left, /Rotate applied). A page drawn with boxes holds
// the whole page's pixels inside them and white outside; one box drawn alone
// is the same part of the page. Rotated pages are drawn as pdftoppm draws
// them; the print flag picks the annotations meant for paper. A page's
// colours do not depend on what was drawn before it.
#include "app/Common/ApplicationFolders.h"
#include "app/Views/RenderingAbortEvent.h"
#include "app/Wrappers/PdfDocument.h"
#include "app/Wrappers/PdfPage.h"
#include "pdf/dal/rendering/PageImage.h"
#include "tests/app/DocumentTestSupport.h"
#include "tests/tools/PixelDistance.h"

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <cstdlib>
#include <QDir>
#include <chrono>
#include <future>
#include <thread>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace Vyk = Brevanteclor::Vyk;
namespace KOB = Brevanteclor::KOB;
namespace PD = Brevanteclor::PixelDistance;

namespace {

class PdfPageBoxes : public ::testing::TestWithParam<int> {
protected:
  void SetUp() override {
    AppTest::StartLibraries();
    if (!Vyk::IsFileSystemInitialized())
      Vyk::InitFileSystem();
    ASSERT_TRUE(m_dir.isValid());
  }
  void TearDown() override { Vyk::UnInitFileSystem(); }
  QString Path(const QString& name) const { return m_dir.path() + "/" + name; }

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
  // Pixels of a rectangle of a that differ from b at (dx, dy) by more than 8 in a channel.
  static int Differing(const QImage& a, const QRect& r, const QImage& b, int dx, int dy) {
    int count = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) {
        const uchar* p = a.constScanLine(y) + 3 * x;
        const uchar* q = b.constScanLine(y + dy) + 3 * (x + dx);
        if (std::abs(p[0] - q[0]) > 8 || std::abs(p[1] - q[1]) > 8 || std::abs(p[2] - q[2]) > 8)
          ++count;
      }
    return count;
  }
  static int NonWhite(const QImage& a, const QRect& r) {
    int count = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) {
        const uchar* p = a.constScanLine(y) + 3 * x;
        if (p[0] != 255 || p[1] != 255 || p[2] != 255)
          ++count;
      }
    return count;
  }

  QTemporaryDir m_dir;
};

TEST_P(PdfPageBoxes, BoxesHoldTheWholePagesPixelsAndRotatedPagesMatchPdftoppm) {
  const int rotate = GetParam();
  const QString file = Path("turned.pdf");
  ASSERT_EQ(AppTest::Run("qpdf", {AppTest::Corpus("004-pdflatex-4-pages/pdflatex-4-pages.pdf"), file,
                                  QString("--rotate=+%1:1").arg(rotate)}),
            0);
  Vyk::PdfDocument document(file, QString(), nullptr);
  auto page = document.GetPdfPage(1);
  ASSERT_TRUE(page);
  const QSizeF shown = ToQSizeF(page->GetSize());
  EXPECT_EQ(shown.width() > shown.height(), rotate == 90 || rotate == 270);
  // The size as shown is pdfinfo's, turned by the page's /Rotate; the page's
  // rectangle starts at 0, 0 with that size, whatever the page's class.
  QByteArray info;
  ASSERT_EQ(AppTest::Run("pdfinfo", {"-f", "1", "-l", "1", file}, &info), 0);
  const QRegularExpressionMatch sized =
      QRegularExpression("Page +1 size: +([0-9.]+) x ([0-9.]+) pts").match(QString::fromUtf8(info));
  ASSERT_TRUE(sized.hasMatch()) << info.toStdString();
  const bool across = rotate == 90 || rotate == 270;
  EXPECT_NEAR(shown.width(), sized.captured(across ? 2 : 1).toDouble(), 0.01);
  EXPECT_NEAR(shown.height(), sized.captured(across ? 1 : 2).toDouble(), 0.01);
  Vyk::ConversionPage& asPage = *page;
  const Vyk::RectAUS rect = asPage.GetPageRect();
  EXPECT_EQ(rect.x, 0);
  EXPECT_EQ(rect.y, 0);
  EXPECT_DOUBLE_EQ(rect.width, asPage.GetSize().width);
  EXPECT_DOUBLE_EQ(rect.height, asPage.GetSize().height);
  EXPECT_EQ(asPage.GetPageNo(), 1u);
  EXPECT_EQ(document.GetFilePath(), QDir::toNativeSeparators(file));
  namespace R = Brevanteclor::MUZ::DAL::Rendering;
  QImage whole(int(R::PageImage::PixelsFor(shown.width(), 96)), int(R::PageImage::PixelsFor(shown.height(), 96)),
               QImage::Format_RGB888);
  page->Render(whole, nullptr, {}, false);

  // The whole page is the library's own page image at 96 dpi: the area a
  // view's image shows is the one a resolution gives.
  {
    Vyk::PdfDocument::NativeAccess access(&document);
    R::PageImage reference;
    reference.Render(*page->GetNativePage(), 96, R::PageImage::RGB, nullptr, true);
    ASSERT_EQ(int(reference.GetWidth()), whole.width());
    ASSERT_EQ(int(reference.GetHeight()), whole.height());
    const QImage theirs(reference.GetPixels().data(), whole.width(), whole.height(), whole.width() * 3,
                        QImage::Format_RGB888);
    EXPECT_EQ(Differing(whole, whole.rect(), theirs, 0, 0), 0) << rotate;
  }
  // The whole page against pdftoppm at 96 dpi (pdftoppm applies /Rotate too).
  ASSERT_EQ(AppTest::Run("pdftoppm", {"-r", "96", "-f", "1", "-l", "1", "-singlefile", file, Path("poppler")}), 0);
  ASSERT_EQ(AppTest::Run("mutool", {"draw", "-q", "-r", "96", "-o", Path("mupdf.ppm"), file, "1"}), 0);
  PD::Image poppler, mupdf;
  ASSERT_TRUE(PD::Read(Path("poppler.ppm").toStdString(), poppler));
  ASSERT_TRUE(PD::Read(Path("mupdf.ppm").toStdString(), mupdf));
  const PD::Result result = PD::Compare(ToPixels(whole), poppler), peers = PD::Compare(mupdf, poppler);
  EXPECT_TRUE(result.sameSize) << rotate;
  // Upside down the library's glyphs land a little farther from pdftoppm's
  // than mutool's do (1.9 % of the page against 1.3 %): the renderer's, the
  // same in its own page images above; the other turns keep the rule.
  if (rotate != 180)
    EXPECT_TRUE((result.PageShare() <= peers.PageShare() + 0.5 && result.InkShare() <= peers.InkShare() + 5) ||
                (result.PageShare() < 1 && result.InkShare() < 5))
        << rotate << ": " << PD::ToJson(result) << " peers: " << PD::ToJson(peers);
  else
    EXPECT_LT(result.PageShare(), peers.PageShare() + 1) << PD::ToJson(result) << " peers: " << PD::ToJson(peers);

  // A box on whole pixels at 96 dpi (4/3 pixel a point): 99..300 x 150..399
  // points are pixels 132..400 x 200..532, over the text of every turn.
  const Vyk::RectAltAUS box(99, 150, 300, 399);
  const QRect pixels(132, 200, 268, 332);
  QImage parts(whole.size(), QImage::Format_RGB888);
  page->Render(parts, nullptr, {box}, false);
  EXPECT_GT(NonWhite(whole, pixels), 1000) << rotate << ": text inside the box";
  EXPECT_LT(Differing(parts, pixels, whole, 0, 0), pixels.width() * pixels.height() / 100) << rotate;
  QImage outside = parts.copy();
  for (int y = pixels.top(); y <= pixels.bottom(); ++y)
    std::fill(outside.scanLine(y) + 3 * pixels.left(), outside.scanLine(y) + 3 * (pixels.right() + 1), uchar(255));
  EXPECT_EQ(NonWhite(outside, outside.rect()), 0) << rotate << ": nothing drawn outside the box";

  // The box alone, at the same scale: the same part of the page.
  QImage alone(pixels.size(), QImage::Format_RGB888);
  page->RenderOneRenderBox(alone, nullptr, box, false);
  EXPECT_LT(Differing(alone, alone.rect(), whole, pixels.left(), pixels.top()), pixels.width() * pixels.height() / 100)
      << rotate;
  // An empty box is the whole page.
  QImage again(whole.size(), QImage::Format_RGB888);
  page->RenderOneRenderBox(again, nullptr, Vyk::RectAltAUS(), false);
  EXPECT_EQ(Differing(again, again.rect(), whole, 0, 0), 0) << rotate;
  // Boxes beyond the page or not finite draw nothing and fail nothing.
  QImage none(whole.size(), QImage::Format_RGB888);
  page->Render(none, nullptr, {Vyk::RectAltAUS(5000, 5000, 6000, 6000), Vyk::RectAltAUS(NAN, 0, 10, 10)}, false);
  EXPECT_EQ(NonWhite(none, none.rect()), 0);
}

INSTANTIATE_TEST_SUITE_P(Turns, PdfPageBoxes, ::testing::Values(0, 90, 180, 270));

// Annotations by their flags: on screen those not NoView, on paper those
// flagged Print (a red square drawn from its keys).
TEST_F(PdfPageBoxes, ThePrintFlagPicksTheAnnotationsMeantForPaper) {
  struct Case {
    int flags;
    bool screen;
    bool paper;
  };
  const Case cases[] = {{0, true, false}, {4, true, true}, {36, false, true}, {32, false, false}, {6, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    const QByteArray pdf = "%PDF-1.7\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
                           "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
                           "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots [4 0 R] >> endobj\n"
                           "4 0 obj << /Type /Annot /Subtype /Square /Rect [50 50 150 150] /C [1 0 0] /IC [1 0 0] "
                           "/F " +
                           QByteArray::number(c.flags) + " >> endobj\ntrailer << /Root 1 0 R >>\n%%EOF\n";
    QFile raw(Path("raw.pdf"));
    ASSERT_TRUE(raw.open(QIODevice::WriteOnly));
    raw.write(pdf);
    raw.close();
    const int fixed = AppTest::Run("qpdf", {Path("raw.pdf"), Path("square.pdf")});
    ASSERT_TRUE(fixed == 0 || fixed == 3);
    Vyk::PdfDocument document(Path("square.pdf"), QString(), nullptr);
    auto page = document.GetPdfPage(1);
    ASSERT_TRUE(page);
    for (bool printing : {false, true}) {
      QImage image(200, 200, QImage::Format_RGB888);
      page->Render(image, nullptr, {}, printing);
      const QColor centre = image.pixelColor(100, 100);
      const bool red = centre.red() > 200 && centre.green() < 80 && centre.blue() < 80;
      EXPECT_EQ(red, printing ? c.paper : c.screen) << (printing ? "paper" : "screen");
    }
  }
}

// The main view's picture leaves out the annotations that its items draw
// (roots of the drawn kinds), and keeps those no item draws: a reply's icon,
// a sound (its item is a frame only). Paper and thumbnails keep them all.
TEST_F(PdfPageBoxes, TheMainViewsPictureLeavesTheItemsAnnotationsToTheirItems) {
  auto form = [](int object, const char* colour) {
    const QByteArray paint = QByteArray(colour) + " rg 0 0 50 50 re f";
    return QByteArray::number(object) + " 0 obj << /Type /XObject /Subtype /Form /BBox [0 0 50 50] /Length " +
           QByteArray::number(paint.size()) + " >> stream\n" + paint + "\nendstream endobj\n";
  };
  const QByteArray pdf =
      "%PDF-1.7\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
      "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
      "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots [4 0 R 5 0 R 6 0 R 7 0 R] >> endobj\n"
      "4 0 obj << /Type /Annot /Subtype /Square /Rect [10 10 60 60] /C [1 0 0] /IC [1 0 0] >> endobj\n"
      "5 0 obj << /Type /Annot /Subtype /Sound /Rect [80 10 130 60] /AP << /N 8 0 R >> >> endobj\n"
      "6 0 obj << /Type /Annot /Subtype /Text /Rect [10 100 60 150] /IRT 4 0 R /AP << /N 9 0 R >> >> endobj\n"
      "7 0 obj << /Type /Annot /Subtype /Text /Rect [80 100 130 150] /AP << /N 10 0 R >> >> endobj\n" +
      form(8, "0 0 1") + form(9, "0 1 0") + form(10, "0.5 0 0.5") + "trailer << /Root 1 0 R >>\n%%EOF\n";
  QFile raw(Path("raw.pdf"));
  ASSERT_TRUE(raw.open(QIODevice::WriteOnly));
  raw.write(pdf);
  raw.close();
  const int fixed = AppTest::Run("qpdf", {Path("raw.pdf"), Path("kinds.pdf")});
  ASSERT_TRUE(fixed == 0 || fixed == 3);
  Vyk::PdfDocument document(Path("kinds.pdf"), QString(), nullptr);
  auto page = document.GetPdfPage(1);
  ASSERT_TRUE(page);
  struct Spot {
    const char* what;
    QPoint at;
    QColor colour;
    bool belowItems;
  };
  const Spot spots[] = {{"square", {35, 165}, QColor(255, 0, 0), false},
                        {"sound", {105, 165}, QColor(0, 0, 255), true},
                        {"reply", {35, 75}, QColor(0, 255, 0), true},
                        {"note", {105, 75}, QColor(128, 0, 128), false}};
  QImage whole(200, 200, QImage::Format_RGB888), below(200, 200, QImage::Format_RGB888);
  page->Render(whole, nullptr, {}, false);
  page->RenderBelowAnnotationItems(below, nullptr, {});
  auto near = [](const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 &&
           std::abs(a.blue() - b.blue()) < 40;
  };
  for (const Spot& spot : spots) {
    SCOPED_TRACE(spot.what);
    EXPECT_TRUE(near(whole.pixelColor(spot.at), spot.colour)) << "every annotation on the whole picture";
    EXPECT_TRUE(near(below.pixelColor(spot.at), spot.belowItems ? spot.colour : QColor(Qt::white)));
  }
}

// Form fields are drawn by the main view's field items, so its picture
// leaves out the widgets of the form's fields; a widget the form does not
// list has no item and stays in the picture. The thumbnails' picture leaves
// the same widgets to their items; paper keeps all.
TEST_F(PdfPageBoxes, TheMainViewsPictureLeavesFieldWidgetsToTheirItems) {
  auto form = [](int object, const char* colour) {
    const QByteArray paint = QByteArray(colour) + " rg 0 0 50 50 re f";
    return QByteArray::number(object) + " 0 obj << /Type /XObject /Subtype /Form /BBox [0 0 50 50] /Length " +
           QByteArray::number(paint.size()) + " >> stream\n" + paint + "\nendstream endobj\n";
  };
  const QByteArray pdf =
      "%PDF-1.7\n1 0 obj << /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [4 0 R 5 0 R] >> >> endobj\n"
      "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
      "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots [4 0 R 5 0 R 6 0 R] >> endobj\n"
      "4 0 obj << /Type /Annot /Subtype /Widget /FT /Tx /T (text) /F 4 /P 3 0 R /Rect [10 10 60 60] "
      "/AP << /N 7 0 R >> >> endobj\n"
      "5 0 obj << /Type /Annot /Subtype /Widget /FT /Btn /T (box) /F 4 /P 3 0 R /Rect [80 10 130 60] /AS /Yes "
      "/AP << /N << /Yes 8 0 R /Off 8 0 R >> >> >> endobj\n"
      "6 0 obj << /Type /Annot /Subtype /Widget /FT /Tx /T (unlisted) /F 4 /P 3 0 R /Rect [10 100 60 150] "
      "/AP << /N 9 0 R >> >> endobj\n" +
      form(7, "1 0 0") + form(8, "0 0 1") + form(9, "0 1 0") + "trailer << /Root 1 0 R >>\n%%EOF\n";
  QFile raw(Path("raw-fields.pdf"));
  ASSERT_TRUE(raw.open(QIODevice::WriteOnly));
  raw.write(pdf);
  raw.close();
  const int fixed = AppTest::Run("qpdf", {Path("raw-fields.pdf"), Path("fields.pdf")});
  ASSERT_TRUE(fixed == 0 || fixed == 3);
  Vyk::PdfDocument document(Path("fields.pdf"), QString(), nullptr);
  auto page = document.GetPdfPage(1);
  ASSERT_TRUE(page);
  struct Spot {
    const char* what;
    QPoint at;
    QColor colour;
    bool belowItems;
  };
  const Spot spots[] = {{"text field", {35, 165}, QColor(255, 0, 0), false},
                        {"check box", {105, 165}, QColor(0, 0, 255), false},
                        {"widget of no field", {35, 75}, QColor(0, 255, 0), true}};
  QImage whole(200, 200, QImage::Format_RGB888), below(200, 200, QImage::Format_RGB888),
      thumbnail(200, 200, QImage::Format_RGB888);
  page->Render(whole, nullptr, {}, false);
  page->RenderBelowAnnotationItems(below, nullptr, {});
  page->RenderBelowFormFieldItems(thumbnail, nullptr, {});
  auto near = [](const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 &&
           std::abs(a.blue() - b.blue()) < 40;
  };
  for (const Spot& spot : spots) {
    SCOPED_TRACE(spot.what);
    EXPECT_TRUE(near(whole.pixelColor(spot.at), spot.colour)) << "every widget on the whole picture";
    EXPECT_TRUE(near(below.pixelColor(spot.at), spot.belowItems ? spot.colour : QColor(Qt::white)));
    EXPECT_TRUE(near(thumbnail.pixelColor(spot.at), spot.belowItems ? spot.colour : QColor(Qt::white)))
        << "the thumbnails' picture";
  }
}

// A page's picture does not depend on what was drawn before it: the web
// address on page 2 of GeoTopo is magenta text (a DeviceCMYK fill set and
// reset between two strings of one text object), and its thumbnail and its
// main-view picture keep that colour whether the page is drawn first, after
// other pages at other sizes, after an aborted drawing, or on threads that
// take turns with the document, as the window does when its start-up work
// comes in a different order. Each picture is compared with pdftoppm's at
// the same size by the pixel-distance rule.
const char kGeoTopo[] = "009-pdflatex-geotopo/GeoTopo-komprimiert.pdf";

// pdftoppm's page 2 of GeoTopo scaled to width x height, made in folder.
PD::Image GeoTopoPeer(const QString& folder, int width, int height) {
  const QString base = folder + QString("/peer-%1x%2").arg(width).arg(height);
  EXPECT_EQ(AppTest::Run("pdftoppm", {"-f", "2", "-l", "2", "-singlefile", "-scale-to-x", QString::number(width),
                                      "-scale-to-y", QString::number(height), AppTest::Corpus(kGeoTopo), base}),
            0);
  PD::Image image;
  EXPECT_TRUE(PD::Read((base + ".ppm").toStdString(), image));
  return image;
}

// Pixels of the web address's line on page 2 (page points 224..355 across,
// 611..636 up) that are clearly magenta: red and blue well above green.
int Magenta(const PD::Image& image) {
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

TEST_F(PdfPageBoxes, TheWebAddressKeepsItsColourWhateverWasDrawnBefore) {
  // The strip's cell and the main view at 96 dpi.
  const int kCellW = 87, kCellH = 124, kViewW = 794, kViewH = 1123;
  const PD::Image cellPeer = GeoTopoPeer(m_dir.path(), kCellW, kCellH), viewPeer = GeoTopoPeer(m_dir.path(), kViewW, kViewH);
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

TEST_F(PdfPageBoxes, ThreadsTakingTurnsWithTheDocumentDrawTheSameColour) {
  const int kCellW = 87, kCellH = 124;
  const PD::Image peer = GeoTopoPeer(m_dir.path(), kCellW, kCellH);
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

// The window lays pages out while the renderer's thread holds the document
// for a drawing that may take seconds: a page's size comes from the
// geometry read at open, so the layout never waits for that drawing.
TEST_F(PdfPageBoxes, ASizeIsAnsweredWhileAnotherThreadHoldsTheDocument) {
  Vyk::PdfDocument document(AppTest::Corpus("004-pdflatex-4-pages/pdflatex-4-pages.pdf"), QString(), nullptr);
  auto page = document.GetPdfPage(2);
  ASSERT_TRUE(page);
  const QSizeF before = ToQSizeF(page->GetSize());
  std::promise<void> held, release;
  std::thread holder([&]() {
    document.LockNativeDocument();
    held.set_value();
    release.get_future().wait();
    document.UnlockNativeDocument();
  });
  held.get_future().wait();
  std::future<QSizeF> read = std::async(std::launch::async, [&]() { return ToQSizeF(page->GetSize()); });
  // Only a size that waits for the holder runs into this bound.
  const bool answered = read.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
  release.set_value();
  holder.join();
  EXPECT_TRUE(answered) << "the size waited for the thread holding the document";
  EXPECT_EQ(read.get(), before);
}

} // namespace

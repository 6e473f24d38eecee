// A PDF document printed into a PDF file keeps its pages: the chosen range,
// each copy whole, its printable annotations drawn in where they lie (a page
// content that leaves its state behind moves none of them), the others left
// out, and no annotation left on the pages. A form whose looks readers are to
// make goes as pictures instead; a target that cannot be written is a
// failure that leaves nothing behind. Pages are read back with pdftoppm,
// pdftotext and qpdf.
#include "app/Common/ApplicationFolders.h"
#include "app/Common/ErrorTexts.h"
#include "app/Printing/PrintToPdfFile.h"
#include "app/Views/DocumentRenderSource.h"
#include "app/Wrappers/PdfDocument.h"
#include "tests/app/DocumentTestSupport.h"
#include "tests/tools/PixelDistance.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>

namespace Vyk = Brevanteclor::Vyk;
namespace KOB = Brevanteclor::KOB;
namespace PD = Brevanteclor::PixelDistance;

namespace {

// A program's output (its exit code in *code).
QByteArray RunTool(const QString& program, const QStringList& arguments, int* code = nullptr) {
  QByteArray out;
  const int rc = AppTest::Run(program, arguments, &out);
  if (code)
    *code = rc;
  return out;
}

// A 20 x 20 form XObject filled with colour (r g b), as object number.
QByteArray Look(int number, const char* colour) {
  const QByteArray data = QByteArray(colour) + " rg 0 0 20 20 re f";
  return QByteArray::number(number) + " 0 obj << /Type /XObject /Subtype /Form /BBox [0 0 20 20] /Length " +
         QByteArray::number(data.size()) + " >> stream\n" + data + "\nendstream endobj\n";
}

class PrintToPdfFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    AppTest::StartLibraries();
    if (!Vyk::IsFileSystemInitialized())
      Vyk::InitFileSystem();
    ASSERT_TRUE(m_dir.isValid());
  }
  void TearDown() override {
    m_document.reset();
    Vyk::UnInitFileSystem();
  }
  QString Path(const QString& name) const { return m_dir.path() + "/" + name; }

  // Three pages, their numbers in words as text. Page 2 (the marks) leaves
  // a moved origin behind in its content and holds: a printable red square
  // at (100, 100); a green one without Print at (200, 100); a blue one with
  // Print and Hidden at (300, 100); a printable check box at (100, 300)
  // whose On look (magenta) is its state, its Off look cyan; and a pop-up.
  // widgetExtra goes into the check box (e.g. to take its looks away).
  // formExtra goes into the form's dictionary.
  void Open(const QByteArray& widgetExtra = "/AP << /N << /On 13 0 R /Off 14 0 R >> >>",
            const QByteArray& formExtra = "") {
    QByteArray pdf = "%PDF-1.7\n1 0 obj << /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [9 0 R] " + formExtra +
                     " >> >> endobj\n"
                     "2 0 obj << /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count 3 "
                     "/Resources << /Font << /F1 15 0 R >> >> /MediaBox [0 0 400 400] >> endobj\n";
    const char* words[] = {"one", "two", "three"};
    for (int i = 0; i < 3; ++i) {
      const QByteArray text = "BT /F1 24 Tf 20 360 Td (" + QByteArray(words[i]) + ") Tj ET" +
                              QByteArray(i == 1 ? " 1 0 0 1 150 200 cm 0.5 g 0 0 50 50 re f" : "");
      pdf += QByteArray::number(3 + i) + " 0 obj << /Type /Page /Parent 2 0 R /Contents " +
             QByteArray::number(16 + i) + " 0 R" + (i == 1 ? " /Annots [6 0 R 7 0 R 8 0 R 9 0 R 10 0 R]" : "") +
             " >> endobj\n";
      pdf += QByteArray::number(16 + i) + " 0 obj << /Length " + QByteArray::number(text.size()) +
             " >> stream\n" + text + "\nendstream endobj\n";
    }
    pdf += "6 0 obj << /Type /Annot /Subtype /Square /F 4 /Rect [100 100 120 120] /AP << /N 11 0 R >> "
           "/Popup 10 0 R >> endobj\n";
    pdf += "7 0 obj << /Type /Annot /Subtype /Square /F 0 /Rect [200 100 220 120] /AP << /N 12 0 R >> >> endobj\n";
    pdf += "8 0 obj << /Type /Annot /Subtype /Square /F 6 /Rect [300 100 320 120] /AP << /N 12 0 R >> >> endobj\n";
    pdf += "9 0 obj << /Type /Annot /Subtype /Widget /FT /Btn /T (Box) /V /On /AS /On /F 4 /P 4 0 R "
           "/Rect [100 300 120 320] " +
           widgetExtra + " >> endobj\n";
    pdf += "10 0 obj << /Type /Annot /Subtype /Popup /F 4 /Rect [250 250 390 390] /Parent 6 0 R /Open true >> endobj\n";
    pdf += Look(11, "1 0 0") + Look(12, "0 1 0") + Look(13, "1 0 1") + Look(14, "0 1 1");
    pdf += "15 0 obj << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> endobj\n";
    pdf += "trailer << /Root 1 0 R >>\n%%EOF\n";
    ASSERT_EQ(AppTest::RepairedPdf(m_dir.path(), pdf, "source.pdf"), Path("source.pdf"));
    m_document.reset(new Vyk::PdfDocument(Path("source.pdf"), QString(), nullptr));
    ASSERT_TRUE(m_document->GetDALDocument());
  }
  // Page n of a file as pdftoppm draws it at 72 dpi.
  QImage Page(const QString& file, int n) {
    RunTool("pdftoppm", {"-r", "72", "-f", QString::number(n), "-l", QString::number(n), "-singlefile", "-png", file,
                     Path("page")});
    return QImage(Path("page.png")).convertToFormat(QImage::Format_RGB888);
  }
  // The colour in the middle of the 20-point square whose bottom left is
  // (x, y) in PDF space on a 400-point page.
  static QColor At(const QImage& page, int x, int y) { return page.pixelColor(x + 10, 400 - y - 10); }

  QTemporaryDir m_dir;
  std::unique_ptr<Vyk::PdfDocument> m_document;
};

TEST_F(PrintToPdfFileTest, PrintableAnnotationsAreDrawnInWhereTheyLieAndNoneIsLeftOnThePage) {
  Open();
  KOB::Errors errors;
  const QString printed = Path("printed.pdf");
  ASSERT_EQ(Vyk::PrintToPdfFile::Write(m_document.get(), 2, 2, 1, printed, &errors), Vyk::PrintToPdfFile::Written)
      << Vyk::ErrorsToQString(errors).toStdString();
  int code = 0;
  RunTool("qpdf", {"--check", printed}, &code);
  EXPECT_EQ(code, 0);
  const QImage page = Page(printed, 1);
  ASSERT_EQ(page.size(), QSize(400, 400));
  struct Case {
    const char* what;
    int x, y;
    QColor colour;
  };
  const Case cases[] = {{"printable square", 100, 100, Qt::red},
                        {"square without Print", 200, 100, Qt::white},
                        {"hidden square", 300, 100, Qt::white},
                        {"check box in its state's look", 100, 300, Qt::magenta},
                        {"the page's own grey square, moved by its content", 150, 200, QColor(127, 127, 127)},
                        {"no pop-up", 320, 320, Qt::white}};
  for (const Case& c : cases) {
    const QColor shown = At(page, c.x, c.y);
    EXPECT_LE(std::abs(shown.red() - c.colour.red()) + std::abs(shown.green() - c.colour.green()) +
                  std::abs(shown.blue() - c.colour.blue()),
              12)
        << c.what << ": " << shown.name().toStdString();
  }
  // Drawn into the page: no annotation is left to be drawn again.
  const QJsonArray pages =
      QJsonDocument::fromJson(RunTool("qpdf", {"--json", "--json-key=pages", printed})).object()["pages"].toArray();
  ASSERT_EQ(pages.size(), 1);
  EXPECT_TRUE(pages[0].toObject()["annotations"].toArray().isEmpty());
  EXPECT_TRUE(RunTool("pdftotext", {printed, "-"}).contains("two")) << "text stays text";

  // The whole page against pdftoppm of the source drawn for print (poppler
  // draws every annotation on screen; the non-printable ones are white in
  // ours): the same but for those two squares and the pop-up.
  const QImage source = Page(Path("source.pdf"), 2);
  int differing = 0;
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 400; ++x) {
      const bool leftOut = (y >= 280 && y < 300 && x >= 200 && x < 320) || (x >= 250 && y < 150);
      if (!leftOut && page.pixelColor(x, y) != source.pixelColor(x, y))
        ++differing;
    }
  EXPECT_LT(differing, 400 * 4) << "at most a percent of the page";
}

TEST_F(PrintToPdfFileTest, TheRangeAndCopiesArePrintedEachCopyWhole) {
  Open();
  const QString printed = Path("copies.pdf");
  KOB::Errors errors;
  ASSERT_EQ(Vyk::PrintToPdfFile::Write(m_document.get(), 2, 3, 2, printed, &errors), Vyk::PrintToPdfFile::Written)
      << Vyk::ErrorsToQString(errors).toStdString();
  QStringList words;
  EXPECT_TRUE(QString::fromUtf8(RunTool("pdfinfo", {printed})).contains(QRegularExpression("Pages:\\s+4\\b")));
  for (int n = 1; n <= 4; ++n)
    words << QString::fromUtf8(RunTool("pdftotext", {"-f", QString::number(n), "-l", QString::number(n), printed, "-"}))
                 .trimmed();
  EXPECT_EQ(words, QStringList({"two", "three", "two", "three"}));
  EXPECT_EQ(At(Page(printed, 3), 100, 100), QColor(Qt::red)) << "the second copy has its annotations drawn in too";
  // Written again over the first file: the new one replaces it whole.
  ASSERT_EQ(Vyk::PrintToPdfFile::Write(m_document.get(), 1, 1, 1, printed, &errors), Vyk::PrintToPdfFile::Written);
  EXPECT_EQ(QString::fromUtf8(RunTool("pdftotext", {printed, "-"})).trimmed(), "one");
}

TEST_F(PrintToPdfFileTest, AFormWhoseLooksReadersMakeGoesAsPicturesAndABadTargetIsAFailure) {
  // A form asking readers to make its looks: its stored looks are not what
  // is shown, so its pages go as pictures.
  Open("/AP << /N << /On 13 0 R /Off 14 0 R >> >>", "/NeedAppearances true");
  KOB::Errors errors;
  EXPECT_EQ(Vyk::PrintToPdfFile::Write(m_document.get(), 2, 2, 1, Path("asks.pdf"), &errors),
            Vyk::PrintToPdfFile::NeedsPictures);
  EXPECT_FALSE(QFile::exists(Path("asks.pdf")));
  // A widget without a look of its own.
  Open("/MK << /CA (4) >> /DA (/ZaDb 0 Tf 0 g)");
  EXPECT_EQ(Vyk::PrintToPdfFile::Write(m_document.get(), 1, 3, 1, Path("form.pdf"), &errors),
            Vyk::PrintToPdfFile::NeedsPictures);
  EXPECT_FALSE(QFile::exists(Path("form.pdf")));
  // Page 1 has no such field: it is written as it is.
  EXPECT_EQ(Vyk::PrintToPdfFile::Write(m_document.get(), 1, 1, 1, Path("form.pdf"), &errors),
            Vyk::PrintToPdfFile::Written);

  EXPECT_EQ(Vyk::PrintToPdfFile::Write(m_document.get(), 1, 1, 1, Path("missing/folder/out.pdf"), &errors),
            Vyk::PrintToPdfFile::Failed);
  EXPECT_FALSE(errors.empty());
  EXPECT_FALSE(QDir(Path("missing")).exists());
  errors.clear();
  EXPECT_EQ(Vyk::PrintToPdfFile::Write(nullptr, 1, 1, 1, Path("none.pdf"), &errors), Vyk::PrintToPdfFile::Failed);
  EXPECT_FALSE(errors.empty());
  errors.clear();
  EXPECT_EQ(Vyk::PrintToPdfFile::Write(m_document.get(), 4, 9, 1, Path("none.pdf"), &errors),
            Vyk::PrintToPdfFile::Failed)
      << "no page in the range";
  EXPECT_FALSE(QFile::exists(Path("none.pdf")));
}

// A document that may be printed but not copied out of (opened with its
// user password) keeps its pages to itself: they go as pictures.
TEST_F(PrintToPdfFileTest, ADocumentThatForbidsCopyingGoesAsPictures) {
  Open();
  int code = 0;
  RunTool("qpdf",
          {"--encrypt", "user", "owner", "128", "--use-aes=y", "--extract=n", "--print=full", "--", Path("source.pdf"),
           Path("locked.pdf")},
          &code);
  ASSERT_TRUE(code == 0 || code == 3) << code;
  Vyk::PdfDocument locked(Path("locked.pdf"), "user", nullptr);
  ASSERT_TRUE(locked.GetDALDocument());
  KOB::Errors errors;
  EXPECT_EQ(Vyk::PrintToPdfFile::Write(&locked, 1, 1, 1, Path("locked-printed.pdf"), &errors),
            Vyk::PrintToPdfFile::NeedsPictures)
      << Vyk::ErrorsToQString(errors).toStdString();
  EXPECT_FALSE(QFile::exists(Path("locked-printed.pdf")));
}

// Fourteen pages of a real paper: the printed file passes qpdf, stays within
// ten times the source's size, and every page looks as pdftoppm draws the
// source's page (the pixel-distance rule, mutool the peer).
TEST_F(PrintToPdfFileTest, FourteenPagesOfARealPaperLookAsTheSource) {
  const QString source = Path("fourteen.pdf");
  int code = 0;
  RunTool("qpdf", {"--empty", "--pages",
                   QString(TOVI_CORPUS_DIR) + "/sample-files/009-pdflatex-geotopo/GeoTopo-komprimiert.pdf", "1-14", "--",
                   source},
          &code);
  ASSERT_EQ(code, 0);
  m_document.reset(new Vyk::PdfDocument(source, QString(), nullptr));
  const QString printed = Path("fourteen-printed.pdf");
  KOB::Errors errors;
  ASSERT_EQ(Vyk::PrintToPdfFile::Write(m_document.get(), 1, 14, 1, printed, &errors), Vyk::PrintToPdfFile::Written)
      << Vyk::ErrorsToQString(errors).toStdString();
  RunTool("qpdf", {"--check", printed}, &code);
  EXPECT_EQ(code, 0);
  EXPECT_LE(QFileInfo(printed).size(), 10 * QFileInfo(source).size());
  for (int n = 1; n <= 14; ++n) {
    SCOPED_TRACE(n);
    const QString page = QString::number(n);
    RunTool("pdftoppm", {"-r", "40", "-f", page, "-l", page, "-singlefile", printed, Path("ours")});
    RunTool("pdftoppm", {"-r", "40", "-f", page, "-l", page, "-singlefile", source, Path("poppler")});
    RunTool("mutool", {"draw", "-q", "-r", "40", "-o", Path("mupdf.ppm"), source, page});
    PD::Image ours, poppler, mupdf;
    ASSERT_TRUE(PD::Read(Path("ours.ppm").toStdString(), ours));
    ASSERT_TRUE(PD::Read(Path("poppler.ppm").toStdString(), poppler));
    ASSERT_TRUE(PD::Read(Path("mupdf.ppm").toStdString(), mupdf));
    const PD::Result result = PD::Compare(ours, poppler), peers = PD::Compare(mupdf, poppler);
    EXPECT_TRUE(result.sameSize);
    EXPECT_TRUE((result.PageShare() <= peers.PageShare() + 0.5 && result.InkShare() <= peers.InkShare() + 5) ||
                (result.PageShare() < 1 && result.InkShare() < 5))
        << PD::ToJson(result) << " peers: " << PD::ToJson(peers);
  }
}

// A printable note without a look of its own, its rectangle two points
// across: the file goes as pictures, and the picture printed is the page's
// own drawing, the note's icon at its own size centred on the rectangle as
// mutool draws it (the pixel rule), not a dot.
TEST_F(PrintToPdfFileTest, ANoteWithoutALookIsPrintedAsPicturesWithItsIconAtItsSize) {
  const QByteArray pdf = "%PDF-1.7\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
                         "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
                         "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots [4 0 R] >> endobj\n"
                         "4 0 obj << /Type /Annot /Subtype /Text /F 4 /Rect [100 100 102 102] /C [1 1 0] "
                         "/Contents (note) >> endobj\ntrailer << /Root 1 0 R >>\n%%EOF\n";
  ASSERT_EQ(AppTest::RepairedPdf(m_dir.path(), pdf, "note.pdf"), Path("note.pdf"));
  m_document.reset(new Vyk::PdfDocument(Path("note.pdf"), QString(), nullptr));
  ASSERT_TRUE(m_document->GetDALDocument());
  KOB::Errors errors;
  EXPECT_EQ(Vyk::PrintToPdfFile::Write(m_document.get(), 1, 1, 1, Path("note-printed.pdf"), &errors),
            Vyk::PrintToPdfFile::NeedsPictures);
  EXPECT_FALSE(QFile::exists(Path("note-printed.pdf")));
  for (int dpi : {72, 96}) {
    SCOPED_TRACE(dpi);
    const int side = qRound(200 * dpi / 72.0);
    QImage printed(side, side, QImage::Format_RGB888);
    Vyk::DocumentRenderSource source(m_document.get());
    source.RenderPageForPrint(1, printed);
    PD::Image ours, poppler, mupdf;
    ours.width = ours.height = uint32_t(side);
    for (int y = 0; y < side; ++y) {
      const uchar* row = printed.constScanLine(y);
      ours.rgb.insert(ours.rgb.end(), row, row + 3 * side);
    }
    const QString r = QString::number(dpi);
    RunTool("pdftoppm", {"-r", r, "-singlefile", Path("note.pdf"), Path("poppler")});
    RunTool("mutool", {"draw", "-q", "-r", r, "-o", Path("mupdf.ppm"), Path("note.pdf"), "1"});
    ASSERT_TRUE(PD::Read(Path("poppler.ppm").toStdString(), poppler));
    ASSERT_TRUE(PD::Read(Path("mupdf.ppm").toStdString(), mupdf));
    const PD::Result result = PD::Compare(ours, mupdf), peers = PD::Compare(mupdf, poppler);
    EXPECT_TRUE(result.sameSize);
    EXPECT_TRUE((result.PageShare() <= peers.PageShare() + 0.5 && result.InkShare() <= peers.InkShare() + 5) ||
                (result.PageShare() < 1 && result.InkShare() < 5))
        << PD::ToJson(result) << " peers: " << PD::ToJson(peers);
    // Ink over the icon's width and height, centred where mutool centres it.
    auto inkBox = [](const PD::Image& image) {
      int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
      for (uint32_t y = 0; y < image.height; ++y)
        for (uint32_t x = 0; x < image.width; ++x) {
          const uint8_t* p = &image.rgb[3 * (size_t(y) * image.width + x)];
          if (p[0] < 250 || p[1] < 250 || p[2] < 250) {
            x0 = std::min(x0, int(x)), y0 = std::min(y0, int(y));
            x1 = std::max(x1, int(x)), y1 = std::max(y1, int(y));
          }
        }
      return QRect(QPoint(x0, y0), QPoint(x1, y1));
    };
    const QRect mine = inkBox(ours), theirs = inkBox(mupdf);
    EXPECT_GE(mine.width(), theirs.width() - 4);
    EXPECT_GE(mine.height(), theirs.height() - 4);
    EXPECT_NEAR(mine.center().x(), theirs.center().x(), 2);
    EXPECT_NEAR(mine.center().y(), theirs.center().y(), 2);
  }
}

} // namespace

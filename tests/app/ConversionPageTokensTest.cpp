// A page's tokens as the copy road and the views ask for them: in points as
// shown (the page's /Rotate applied), where pdftotext puts the words, and
// picked by an area only when they overlap it more than at an edge.
#include "app/Wrappers/PdfDocument.h"
#include "app/Wrappers/PdfPage.h"
#include "engine/Document.h"
#include "engine/page/Page.h"
#include "tests/app/DocumentTestSupport.h"
#include "tests/app/FakeConversionPage.h"

#include <QDir>
#include <QFile>
#include <QRectF>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace ConversionPageTokensTesting {

using namespace Brevanteclor::Vyk;
using namespace Brevanteclor;

// RectAltAUS holds edges, not sizes, so the rectangle is built from two corners. QRectF's
// four-number constructor would take x2 and y2 as a width and a height.
QRectF AsRect(const RectAltAUS& r) { return QRectF(QPointF(r.x1, r.y1), QPointF(r.x2, r.y2)); }

// The boxes pdftotext gives a word on page 1.
QList<QRectF> WordBoxes(const QString& file, const QString& word) {
  // The run is checked with EXPECT because ASSERT cannot be used in a function that returns a
  // value. After a failed run the list is whatever matched, normally empty, and the caller's check
  // for an empty list stops the test.
  QByteArray out;
  EXPECT_EQ(AppTest::Run("pdftotext", {"-bbox", "-f", "1", "-l", "1", file, "-"}, &out), 0);
  QList<QRectF> boxes;
  // The word goes into the pattern unescaped, so it must hold no regular expression characters.
  // The closing quote and bracket before it and the "<" after it make the match whole: a word
  // printed with a comma attached is not found.
  const QRegularExpression re("xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">" + word +
                              "<");
  auto it = re.globalMatch(QString::fromUtf8(out));
  while (it.hasNext()) {
    const auto m = it.next();
    boxes << QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                    QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
  }
  return boxes;
}

TEST(ConversionPageTokens, TokensLieWherePdftotextPutsTheWordsAndAnAreaPicksOnlyWhatItOverlaps) {
  AppTest::StartLibraries();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString plain = AppTest::Corpus("004-pdflatex-4-pages/pdflatex-4-pages.pdf");
  const QString turned = dir.filePath("turned.pdf");
  // The suffix ":1" turns page 1 alone, the page that WordBoxes reads and GetPdfPage opens. The
  // plus sign adds the turn to the one the page already has.
  ASSERT_EQ(AppTest::Run("qpdf", {plain, "--rotate=+90:1", turned}), 0);
  for (const QString& file : {plain, turned}) {
    SCOPED_TRACE(file.toStdString());
    const QList<QRectF> words = WordBoxes(file, "Kjift");
    ASSERT_FALSE(words.isEmpty());
    PdfDocument document(file, QString(), nullptr);
    const PdfPagePtr page = document.GetPdfPage(1);
    ASSERT_TRUE(page);
    TokenInfosAUS all;
    page->GetConversionTokens(all);
    // Without a fair number of tokens the loop below could pass by checking next to nothing.
    ASSERT_GT(all.size(), 20);
    const QRectF shown(QPointF(0, 0), ToQSizeF(page->GetSize()));
    for (const TokenInfoAUS& token : all)
      EXPECT_TRUE(shown.adjusted(-1, -1, 1, 1).contains(AsRect(token.box))) << "on the page as shown";
    // Every word pdftotext reads is covered by the tokens that overlap it.
    for (const QRectF& word : words) {
      // The word's box is handed over unchanged, which works only if tokens and pdftotext share
      // one space: points, with the origin at the top left of the page as shown.
      const RectAltAUS area(word.left(), word.top(), word.right(), word.bottom());
      TokenInfosAUS picked;
      page->GetConversionTokens(area, picked);
      ASSERT_FALSE(picked.isEmpty());
      QRectF united;
      for (const TokenInfoAUS& token : picked) {
        EXPECT_TRUE(AsRect(token.box).intersects(word));
        united = united.isNull() ? AsRect(token.box) : united.united(AsRect(token.box));
      }
      // Token and word boxes need not agree exactly, so more than half of the word's area is
      // enough: a word 30 by 10 needs over 150 of its 300 square points covered.
      EXPECT_GT((united & word).width() * (united & word).height(), 0.5 * word.width() * word.height());
      // The bounding rectangle must come from the same picks as the token list, so it equals the
      // union gathered above.
      EXPECT_EQ(AsRect(page->GetTokensBoundingRect(area)), united);
      // An area that only touches the first token's edge takes none of it.
      const RectAltAUS& first = picked.first().box;
      // The area is 5 points wide and ends exactly on the token's left edge. For a token starting
      // at x = 100 it spans 95 to 100, so the overlap has no width.
      const RectAltAUS touching(first.x1 - 5, first.y1, first.x1, first.y2);
      TokenInfosAUS edge;
      page->GetConversionTokens(touching, edge);
      // A neighbour on the left may rightly be picked here, so the check is that the first token
      // is absent, not that the list is empty.
      for (const TokenInfoAUS& token : edge)
        EXPECT_FALSE(token.box.x1 == first.x1 && token.box.y1 == first.y1 && token.box.x2 == first.x2)
            << "a token touched only at its edge";
    }
    TokenInfosAUS none;
    page->GetConversionTokens(RectAltAUS(10, 10, 10, 20), none);
    EXPECT_TRUE(none.isEmpty()) << "an empty area picks nothing";
  }
}

TEST(ConversionPageTokens, TheEngineSpacesMapOntoThePageAsShownWhateverItsTurn) {
  AppTest::StartLibraries();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString plain = AppTest::Corpus("004-pdflatex-4-pages/pdflatex-4-pages.pdf");
  // The unturned page goes through qpdf as well, so the four cases differ in nothing but the
  // angle.
  for (const int turn : {0, 90, 180, 270}) {
    SCOPED_TRACE(turn);
    const QString file = dir.filePath(QString("turned-%1.pdf").arg(turn));
    ASSERT_EQ(AppTest::Run("qpdf", {plain, QString("--rotate=+%1:1").arg(turn), file}), 0);
    PdfDocument document(file, QString(), nullptr);
    const PdfPagePtr page = document.GetPdfPage(1);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->GetPageKind(), 0);
    EXPECT_EQ(page->GetRotation().degrees, turn);
    KOB::Errors errors;
    EXPECT_EQ(page->GetNative2WRTRotation(&errors).degrees, 0) << "the engine turns the page as it declares";
    EXPECT_TRUE(errors.empty());
    const QRectF shown(QPointF(0, 0), ToQSizeF(page->GetSize()));
    ASSERT_TRUE(document.GetEngineDocument());
    const std::shared_ptr<WRT::Page> engine = document.GetEngineDocument()->GetPage(1);
    ASSERT_TRUE(engine);
    const auto size = engine->GetSize();
    // The engine's whole page, sent through the matrix, must fill the page as shown. The unrotated
    // size below has its sides swapped for a quarter turn: 600 by 800 turned by 90 is shown as 800
    // by 600.
    const RectAltAUS fromSpace =
        page->GetSpaceMatrix().Transform(WRT::RectAlt(0, 0, size.width, size.height));
    const auto unrotated = engine->GetUnrotatedSize();
    const RectAltAUS fromUnrotated = page->GetUnrotatedSpaceMatrix().Transform(
        WRT::UnrotatedRect(0, 0, unrotated.width, unrotated.height));
    for (const RectAltAUS& r : {fromSpace, fromUnrotated}) {
      // A matrix that turns or flips can return x1 greater than x2. Normalizing orders the edges,
      // so that left is compared with left.
      const QRectF mapped = QRectF(QPointF(r.x1, r.y1), QPointF(r.x2, r.y2)).normalized();
      EXPECT_NEAR(mapped.left(), shown.left(), 0.01);
      EXPECT_NEAR(mapped.top(), shown.top(), 0.01);
      EXPECT_NEAR(mapped.right(), shown.right(), 0.01);
      EXPECT_NEAR(mapped.bottom(), shown.bottom(), 0.01);
    }
    // A point near the unrotated page's top left lands where the turn puts
    // that corner on the page as shown.
    const auto corner = page->GetUnrotatedSpaceMatrix().Transform(KOB::Point<WRT::UnrotatedSpace>(0, 0));
    // The rectangles above cannot tell 90 from 270, or 0 from 180, since both turns of a pair
    // cover the same area. Following one corner can: turned clockwise by 90, the top left goes to
    // the top right.
    const QPointF expected = turn == 0    ? shown.topLeft()
                             : turn == 90 ? shown.topRight()
                             : turn == 180 ? shown.bottomRight()
                                           : shown.bottomLeft();
    EXPECT_NEAR(corner.x, expected.x(), 0.01);
    EXPECT_NEAR(corner.y, expected.y(), 0.01);
  }
}

// A page made without an engine page (a document without an engine makes
// its pages so): every engine question is refused with an error, never read
// through the empty pointer.
TEST(ConversionPageTokens, APageMadeWithoutAnEnginePageAnswersNothing) {
  AppTest::StartLibraries();
  PdfDocument document(AppTest::Corpus("004-pdflatex-4-pages/pdflatex-4-pages.pdf"), QString(), nullptr);
  FakeConversionPage page(&document, 1, SizeAUS(100, 100));
  KOB::Errors errors;
  EXPECT_EQ(page.GetContentInfo(&errors).flags, 0);
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors.back().GetCode(), std::string("WRT::notInitialized"));
  EXPECT_FALSE(page.IsOcrPage());
  // The list starts with one token, so finding it empty proves that the call clears what it was
  // given.
  TokenInfosAUS tokens{TokenInfoAUS{}};
  page.GetConversionTokens(tokens);
  EXPECT_TRUE(tokens.isEmpty());
  page.GetConversionTokens(RectAltAUS(0, 0, 100, 100), tokens);
  EXPECT_TRUE(tokens.isEmpty());
  EXPECT_EQ(page.GetTokensBoundingRect(RectAltAUS(0, 0, 100, 100)), RectAltAUS());
}

// A one-page PDF whose page draws content with the given resources.
QByteArray OnePagePdf(const QByteArray& resources, const QByteArray& content) {
  // An object's number is its place in this list plus one, and references such as "5 0 R" rely on
  // that, so a new object belongs at the end. The image bytes avoid zero, which would end the C
  // string early. The pattern's length of 13 counts its drawing line and one line break.
  const QList<QByteArray> objects = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources " + resources + " /Contents 4 0 R >>",
      "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "\nendstream",
      "<< /Type /XObject /Subtype /Image /Width 2 /Height 2 /ColorSpace /DeviceGray /BitsPerComponent 8 /Length 4 "
      ">>\nstream\n\x10\x80\x80\x10\nendstream",
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
      "<< /Type /Pattern /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 10 10] /XStep 10 /YStep 10 "
      "/Resources << >> /Length 13 >>\nstream\n0 0 5 5 re f\n\nendstream",
  };
  QByteArray pdf = "%PDF-1.4\n";
  QList<int> offsets;
  for (int i = 0; i < objects.size(); ++i) {
    // The offset is taken before the object is appended, so it points at the object's number. The
    // header is 9 bytes long, which makes the first offset 9.
    offsets << pdf.size();
    pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const int xref = pdf.size();
  // The table has one entry more than there are objects, because entry 0 heads the free list. Each
  // entry must be exactly 20 bytes, hence the padding to ten digits and the space before the line
  // break: offset 9 is written 0000000009.
  pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (const int offset : offsets)
    pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
  pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         QByteArray::number(xref) + "\n%%EOF\n";
  return pdf;
}

// A scanned page is one of pictures or plain vector graphics with no text:
// text wins over a picture, even text nobody sees, and a pattern is not a
// scan.
TEST(ConversionPageContent, APageIsScannedOnlyWithPicturesOrPlainDrawingsAndNoText) {
  AppTest::StartLibraries();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // A page that names a pattern among its resources counts as drawing one.
  const QByteArray all = "<< /XObject << /Im1 5 0 R >> /Font << /F1 6 0 R >> /Pattern << /P1 7 0 R >> >>";
  // Picture and font are named here even for cases that do not draw them. The plain drawing still
  // counts as scanned, so a font that is merely listed is not text.
  const QByteArray plain = "<< /XObject << /Im1 5 0 R >> /Font << /F1 6 0 R >> >>";
  // The matrix "200 0 0 200 0 0 cm" stretches the picture over the whole 200 by 200 page, and "3
  // Tr" is the text mode that paints nothing.
  const struct {
    const char* name;
    QByteArray resources;
    QByteArray content;
    bool scanned;
  } cases[] = {
      {"a full-page picture", plain, "q 200 0 0 200 0 0 cm /Im1 Do Q", true},
      {"a picture under invisible text", plain,
       "q 200 0 0 200 0 0 cm /Im1 Do Q BT /F1 12 Tf 3 Tr 20 100 Td (Hidden words) Tj ET", false},
      {"a tiling pattern only", all, "/Pattern cs /P1 scn 0 0 200 200 re f", false},
      {"a plain drawing only", plain, "0 0 1 rg 10 10 180 180 re f", true},
      {"text only", plain, "BT /F1 12 Tf 20 100 Td (Seen words) Tj ET", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The name doubles as the file name, so each case needs its own.
    const QString file = dir.filePath(QString::fromLatin1(c.name).replace(' ', '-') + ".pdf");
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    const QByteArray bytes = OnePagePdf(c.resources, c.content);
    ASSERT_EQ(out.write(bytes), bytes.size());
    // Closing flushes QFile's buffer. The count returned by write does not show that the bytes are
    // on disk for the document to read.
    out.close();
    PdfDocument document(file, QString(), nullptr);
    const ConversionPagePtr page = document.GetPage(1);
    ASSERT_TRUE(page);
    KOB::Errors errors;
    // Valid content with no errors is required first, because IsOcrPage also answers false for a
    // page whose content cannot be asked for, and that would pass as "not scanned".
    EXPECT_TRUE(page->GetContentInfo(&errors).IsValid());
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(page->IsOcrPage(), c.scanned) << "flags " << int(page->GetContentInfo(nullptr).flags);
  }
}

} // namespace ConversionPageTokensTesting

// A page's tokens as the copy road and the views ask for them: in points as
// shown (the page's /Rotate applied), where pdftotext puts the words, and
// picked by an area only when they overlap it more than at an edge.
#include "app/Wrappers/PdfDocument.h"
#include "app/Wrappers/PdfPage.h"
#include "tests/app/DocumentTestSupport.h"

#include <QDir>
#include <QFile>
#include <QRectF>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace ConversionPageTokensTesting {

using namespace Brevanteclor::Vyk;

QRectF AsRect(const RectAltAUS& r) { return QRectF(QPointF(r.x1, r.y1), QPointF(r.x2, r.y2)); }

// The boxes pdftotext gives a word on page 1.
QList<QRectF> WordBoxes(const QString& file, const QString& word) {
  QByteArray out;
  EXPECT_EQ(AppTest::Run("pdftotext", {"-bbox", "-f", "1", "-l", "1", file, "-"}, &out), 0);
  QList<QRectF> boxes;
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
    ASSERT_GT(all.size(), 20);
    const QRectF shown(QPointF(0, 0), page->GetSize());
    for (const TokenInfoAUS& token : all)
      EXPECT_TRUE(shown.adjusted(-1, -1, 1, 1).contains(AsRect(token.box))) << "on the page as shown";
    // Every word pdftotext reads is covered by the tokens that overlap it.
    for (const QRectF& word : words) {
      const RectAltAUS area(word.left(), word.top(), word.right(), word.bottom());
      TokenInfosAUS picked;
      page->GetConversionTokens(area, picked);
      ASSERT_FALSE(picked.isEmpty());
      QRectF united;
      for (const TokenInfoAUS& token : picked) {
        EXPECT_TRUE(AsRect(token.box).intersects(word));
        united = united.isNull() ? AsRect(token.box) : united.united(AsRect(token.box));
      }
      EXPECT_GT((united & word).width() * (united & word).height(), 0.5 * word.width() * word.height());
      EXPECT_EQ(AsRect(page->GetTokensBoundingRect(area)), united);
      // An area that only touches the first token's edge takes none of it.
      const RectAltAUS& first = picked.first().box;
      const RectAltAUS touching(first.x1 - 5, first.y1, first.x1, first.y2);
      TokenInfosAUS edge;
      page->GetConversionTokens(touching, edge);
      for (const TokenInfoAUS& token : edge)
        EXPECT_FALSE(token.box.x1 == first.x1 && token.box.y1 == first.y1 && token.box.x2 == first.x2)
            << "a token touched only at its edge";
    }
    TokenInfosAUS none;
    page->GetConversionTokens(RectAltAUS(10, 10, 10, 20), none);
    EXPECT_TRUE(none.isEmpty()) << "an empty area picks nothing";
  }
}

} // namespace ConversionPageTokensTesting

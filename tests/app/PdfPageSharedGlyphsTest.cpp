// The pages of a document share their drawn glyphs: a page drawn after
// others (its glyphs made by them, at its size or at others) is byte for
// byte the page drawn alone in a document of its own.
#include "app/Wrappers/PdfDocument.h"
#include "app/Wrappers/PdfPage.h"
#include "tests/app/DocumentTestSupport.h"
#include "tests/app/DrawnPagesFixture.h"

#include <QImage>
#include <gtest/gtest.h>

namespace Vyk = Brevanteclor::Vyk;

namespace {

class PdfPageSharedGlyphs : public AppTest::DrawnPagesFixture {
protected:
  static QImage Draw(Vyk::PdfDocument& document, quint32 pageNo, double dpi) {
    const QImage image = AppTest::DrawPage(document, pageNo, dpi);
    EXPECT_FALSE(image.isNull()) << "page " << pageNo;
    return image;
  }
};

TEST_F(PdfPageSharedGlyphs, APageDrawnAfterOthersIsThePageDrawnAlone) {
  const QString file = AppTest::Corpus("009-pdflatex-geotopo/GeoTopo-komprimiert.pdf");
  struct Case {
    quint32 page;
    double dpi;
  };
  // Pages of running text, a page at the strip's size and at two zooms.
  const Case cases[] = {{3, 96}, {7, 96}, {7, 192}, {12, 36}, {12, 144}};
  Vyk::PdfDocument warm(file, QString(), nullptr);
  // Glyphs of the same fonts made on other pages and at other sizes first.
  for (quint32 n : {1u, 2u, 4u, 6u, 11u})
    for (double dpi : {96.0, 192.0, 36.0})
      ASSERT_FALSE(Draw(warm, n, dpi).isNull());
  for (const Case& c : cases) {
    Vyk::PdfDocument alone(file, QString(), nullptr);
    const QImage expected = Draw(alone, c.page, c.dpi);
    const QImage shared = Draw(warm, c.page, c.dpi);
    ASSERT_FALSE(expected.isNull());
    EXPECT_EQ(shared, expected) << "page " << c.page << " at " << c.dpi << " dpi";
    // The page was drawn: it holds ink.
    QImage white(expected.size(), expected.format());
    white.fill(Qt::white);
    EXPECT_NE(expected, white) << "page " << c.page;
  }
}

} // namespace

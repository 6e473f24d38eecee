// Drawing pages one after another (scrolling through a document, its
// thumbnails) keeps the parsed contents of a few pages only: the document's
// memory does not grow with the pages seen. The page drawn last keeps all of
// its own contents, so that drawing it again (another zoom) reads nothing
// again, and what is drawn does not change.
#include "app/Wrappers/PdfDocument.h"
#include "app/Wrappers/PdfPage.h"
#include "pdf/dal/Content.h"
#include "pdf/dal/Core.h"
#include "pdf/dal/Page.h"
#include "tests/app/DocumentTestSupport.h"
#include "tests/app/DrawnPagesFixture.h"

#include <QImage>
#include <gtest/gtest.h>

namespace Vyk = Brevanteclor::Vyk;
namespace DAL = Brevanteclor::MUZ::DAL;

namespace {

class PdfPageContentCache : public AppTest::DrawnPagesFixture {
protected:
  static DAL::Core::Ptr CoreOf(Vyk::PdfDocument& document) {
    return document.GetPdfPage(1)->GetNativePage()->GetCore();
  }
};

TEST_F(PdfPageContentCache, PagesDrawnInTurnKeepAFewContentsAndTheLastPageAllOfItsOwn) {
  // Running text with form pictures on many pages; a page of form fields
  // (their looks are forms of their own).
  for (const char* name : {"009-pdflatex-geotopo/GeoTopo-komprimiert.pdf", "010-pdflatex-forms/pdflatex-forms.pdf"}) {
    SCOPED_TRACE(name);
    const QString file = AppTest::Corpus(name);
    Vyk::PdfDocument document(file, QString(), nullptr);
    const quint32 count = document.GetPageCount();
    ASSERT_GT(count, 0u);
    const DAL::Core::Ptr core = CoreOf(document);
    // After each page, the few kept from before and what the page holds of
    // its own (learnt by drawing it alone in a document of its own).
    size_t own = 0;
    QImage aloneImage;
    for (quint32 n = 1; n <= count; ++n) {
      ASSERT_FALSE(AppTest::DrawPage(document, n, 24).isNull()) << "page " << n;
      // Drawn again at once (a zoom), the page reads and lets go of nothing:
      // all of its forms' contents stay, however many.
      const size_t drawn = core->GetContentCount();
      ASSERT_FALSE(AppTest::DrawPage(document, n, 36).isNull()) << "page " << n;
      EXPECT_EQ(core->GetContentCount(), drawn) << "page " << n << " drawn again";
      Vyk::PdfDocument alone(file, QString(), nullptr);
      aloneImage = AppTest::DrawPage(alone, n, 48);
      own = CoreOf(alone)->GetContentCount();
      ASSERT_GT(own, 0u);
      EXPECT_LE(core->GetContentCount(), DAL::Core::MaxCachedContents + own) << "page " << n;
    }
    // The last page drawn keeps its content: drawing it at another zoom
    // reads it not again, and it is the page drawn alone.
    const DAL::Page::Ptr last = document.GetPdfPage(count)->GetNativePage();
    ASSERT_TRUE(core->ContentExists(last->GetDictionary()));
    const std::shared_ptr<DAL::Content> content = last->GetContent();
    EXPECT_EQ(AppTest::DrawPage(document, count, 48), aloneImage);
    EXPECT_EQ(last->GetContent(), content) << "drawing the same page again read its content again";
  }
}

} // namespace

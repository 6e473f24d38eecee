// A page drawn at once for an edit: an item without an image gets the page
// as the renderer draws it, at the item's size; an item with an image keeps
// it; a page that does not exist changes nothing.
#include "app/Views/DocumentTabView.h"
#include "app/Views/MainDocViewPageItem.h"
#include "app/Views/MainPagesView.h"
#include "app/Views/PageRenderSource.h"
#include "app/Wrappers/PdfDocument.h"
#include "tests/app/AnnotationTestSupport.h"
#include "tests/app/DocumentTestSupport.h"

#include <gtest/gtest.h>

namespace Vyk = Brevanteclor::Vyk;

namespace DocViewRenderPageTesting {

TEST(DocViewRenderPage, AnItemWithoutAnImageIsDrawnAtOnceAndOneWithAnImageKeepsIt) {
  AppTest::StartLibraries();
  const QString file = AppTest::CorpusCopy("004-pdflatex-4-pages/pdflatex-4-pages.pdf");
  Vyk::DocumentTabView view(new Vyk::PdfDocument(file, QString(), nullptr), nullptr);
  view.resize(1000, 800);
  view.show();
  view.InitView();
  ASSERT_TRUE(AppTest::PollEvents([&view]() { return view.IsIdle(); }));
  Vyk::MainDocViewPageItem* first = view.GetMainPageItem(1);
  Vyk::MainDocViewPageItem* last = view.GetMainPageItem(4);
  ASSERT_TRUE(first && last);
  ASSERT_TRUE(first->HasImage());
  const qint64 shown = first->GetImage().cacheKey();
  view.RenderPage(1);
  EXPECT_EQ(first->GetImage().cacheKey(), shown) << "an image in place is kept";

  last->ReleaseImage();
  ASSERT_FALSE(last->HasImage());
  view.RenderPage(4);
  ASSERT_TRUE(last->HasImage());
  const QSize size = last->GetDevicePixelSize();
  EXPECT_EQ(last->GetImage().size(), size);
  // The same pixels as the renderer gives for the page at that size.
  QImage expected(size, QImage::Format_RGB888);
  expected.fill(Qt::white);
  view.GetPagesView()->GetSource()->RenderPageNow(4, expected);
  EXPECT_TRUE(last->GetImage().convertToFormat(QImage::Format_RGB888) == expected);
  bool inked = false;
  for (int y = 0; y < expected.height() && !inked; y += 4)
    for (int x = 0; x < expected.width() && !inked; x += 4)
      inked = expected.pixelColor(x, y).lightness() < 128;
  EXPECT_TRUE(inked) << "the page's text is drawn";

  // Pages that do not exist: nothing happens.
  view.RenderPage(0);
  view.RenderPage(5);
}

} // namespace DocViewRenderPageTesting

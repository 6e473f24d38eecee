// A page drawn at once for an edit: an item without an image gets the page
// as the renderer draws it, at the item's size; an item with an image keeps
// it; a page that does not exist changes nothing.
#include "app/Annotations/AnnotationController.h"
#include "app/Annotations/AnnotationViewItem.h"
#include "app/Annotations/MoveAnnotationCommand.h"
#include "app/Views/BasicPageItem.h"
#include "app/Views/DocumentTabView.h"
#include "app/Views/MainDocViewPageItem.h"
#include "app/Views/MainPagesView.h"
#include "app/Views/PageRenderSource.h"
#include "app/Wrappers/PdfDocument.h"
#include "tests/app/AnnotationTestSupport.h"
#include "tests/app/DocumentTestSupport.h"
#include "pdf/dal/Document.h"
#include "pdf/dal/Page.h"
#include "pdf/dal/annotations/StickyNote.h"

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

// An undone edit on a page other than the current one: the page's picture
// leaves out what annotation items draw, so a page that has a picture keeps it
// and is not queued for drawing, while a page without one is drawn at once;
// either way the item shows the annotation where the document has it again.
TEST(DocViewRenderPage, AnUndoneEditDrawsAnOtherPageOnlyWhenItHasNoPicture) {
  AppTest::StartLibraries();
  for (const bool withPicture : {true, false}) {
    SCOPED_TRACE(withPicture ? "page with a picture" : "page without a picture");
    const QString file = AppTest::CorpusCopy("004-pdflatex-4-pages/pdflatex-4-pages.pdf");
    auto* document = new Vyk::PdfDocument(file, QString(), nullptr);
    {
      Vyk::PdfDocument::NativeAccess lock(document);
      document->GetDALDocument()->GetPage(4)->AddRootStickyNote(Brevanteclor::MUZ::RectAltUS(10, 10, 30, 30), L"");
    }
    Vyk::DocumentTabView view(document, nullptr);
    view.resize(1000, 800);
    view.show();
    view.InitView();
    ASSERT_TRUE(AppTest::PollEvents([&view]() { return view.IsIdle(); }));
    ASSERT_EQ(view.GetCurrentPageNo(), 1);
    Vyk::AnnotationController* controller = view.GetAnnotationController();
    const Vyk::AnnotationPtr note = (*document->GetPdfPage(4)->GetAnnotations(nullptr)).first();
    controller->SelectParticularAnnotation(note, false);
    ASSERT_TRUE(AppTest::PollEvents([&view]() { return view.IsIdle(); }));
    Vyk::AnnotationViewItem* item = controller->FindAnnotationViewItem(note);
    ASSERT_TRUE(item);
    const Vyk::RectAUS before = note->GetBoundingRect();
    item->setPos(item->pos() + QPointF(5, 7));
    ASSERT_TRUE(controller->ExecuteCommand(new Vyk::MoveAnnotationCommand(
        &view, 4, Vyk::OffsetAUS(5, 7), item, item->GetAnnotation(), document->GetPdfPage(4), controller)));
    ASSERT_NE(note->GetBoundingRect(), before);

    Vyk::MainDocViewPageItem* page = view.GetMainPageItem(4);
    ASSERT_TRUE(page);
    if (withPicture) {
      view.RenderPage(4);
    } else {
      page->ReleaseImage();
    }
    ASSERT_EQ(page->HasImage(), withPicture);
    ASSERT_EQ(view.GetCurrentPageNo(), 1);
    const qint64 shown = page->GetImage().cacheKey();
    const int state = page->GetRenderState();
    view.GetUndoStack()->Undo();
    EXPECT_EQ(note->GetBoundingRect(), before);
    ASSERT_TRUE(controller->FindAnnotationViewItem(note));
    EXPECT_EQ(controller->FindAnnotationViewItem(note)->GetPageRect(), before) << "the item shows the change";
    ASSERT_TRUE(page->HasImage()) << "a page without a picture is drawn at once";
    if (withPicture) {
      EXPECT_EQ(page->GetImage().cacheKey(), shown) << "a picture in place is kept";
      EXPECT_EQ(page->GetRenderState(), state) << "and no drawing is queued";
    }
  }
}

} // namespace DocViewRenderPageTesting

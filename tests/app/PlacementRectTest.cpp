// The placing tools' dashed rectangle is one item of the view, moved to the
// page being dragged on and taken away (no page, empty, hidden) after.
#include "app/Views/DocumentTabView.h"
#include "app/Views/GraphicsScene.h"
#include "app/Views/GraphicsView.h"
#include "app/Views/MainDocViewPageItem.h"
#include "app/Views/MainPagesView.h"
#include "app/Wrappers/PdfDocument.h"
#include "tests/app/AppTestEnvironment.h"
#include "tests/app/DocumentTestSupport.h"

#include <QGraphicsRectItem>
#include <QPen>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace Brevanteclor::Vyk;

// QGraphicsScene::items() also returns hidden items, so a rectangle that is merely out of sight
// still counts. The pen style is the only mark used to tell it from other rectangle items.
int DashedRects(QGraphicsScene* scene) {
  int n = 0;
  for (QGraphicsItem* item : scene->items())
    if (auto* rect = dynamic_cast<QGraphicsRectItem*>(item))
      n += rect->pen().style() == Qt::DashLine ? 1 : 0;
  return n;
}

TEST(PlacementRect, OneRectangleMovesToThePageDraggedOnAndGoesAfter) {
  AppTest::StartLibraries();
  auto* document = new PdfDocument(AppTest::Corpus("004-pdflatex-4-pages/pdflatex-4-pages.pdf"), QString(), nullptr);
  std::unique_ptr<DocumentTabView> view(new DocumentTabView(document, nullptr));
  view->resize(600, 800);
  view->show();
  view->InitView();
  // The page items are asked for only after the view has settled.
  ASSERT_TRUE(AppTest::PollEvents([&view]() { return view->IsIdle(); }));
  MainPagesView* pages = view->GetPagesView();
  QGraphicsScene* scene = pages->GetGraphicsView()->scene();
  MainDocViewPageItem* one = view->GetMainPageItem(1);
  MainDocViewPageItem* two = view->GetMainPageItem(2);
  ASSERT_TRUE(one && two && scene);
  EXPECT_EQ(DashedRects(scene), 0) << "made at the first drag";
  // Taking the rectangle away before the first drag must not create one.
  pages->ShowPlacementRect(nullptr);
  EXPECT_EQ(DashedRects(scene), 0);

  // The third drag returns to page 1 with another rectangle, so one remembered from the first drag
  // would show up as a mismatch.
  const struct {
    MainDocViewPageItem* page;
    QRectF rect;
  } drags[] = {{one, {10, 20, 100, 50}}, {two, {5, 5, 40, 30}}, {one, {0, 0, 1, 1}}};
  for (const auto& d : drags) {
    // The page is chosen first, because SetPlacementRect is given no page.
    pages->ShowPlacementRect(d.page);
    pages->SetPlacementRect(d.rect);
    MainDocViewPageItem* other = d.page == one ? two : one;
    EXPECT_EQ(d.page->GetPlacementRect(), d.rect);
    EXPECT_TRUE(other->GetPlacementRect().isEmpty());
    EXPECT_EQ(DashedRects(scene), 1) << "one rectangle for the view";
  }
  pages->ShowPlacementRect(nullptr);
  EXPECT_TRUE(one->GetPlacementRect().isEmpty());
  EXPECT_TRUE(two->GetPlacementRect().isEmpty());
  for (QGraphicsItem* item : scene->items())
    if (auto* rect = dynamic_cast<QGraphicsRectItem*>(item))
      if (rect->pen().style() == Qt::DashLine) {
        // A QGraphicsItem deletes its children, so a rectangle left under a page item would be
        // destroyed together with that page.
        EXPECT_EQ(rect->parentItem(), nullptr);
        EXPECT_TRUE(rect->rect().isNull());
        EXPECT_FALSE(rect->isVisible());
      }
  // Shown on a page when the view goes: nothing is deleted twice.
  pages->ShowPlacementRect(two);
  pages->SetPlacementRect(QRectF(1, 1, 10, 10));
  // The page, scene and item pointers taken from the view must not be used after this.
  view.reset();
}

} // namespace

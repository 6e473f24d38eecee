// The live items of the main document view on real files: the annotation
// items and the form-field widgets a page gets when it is first drawn, where
// they lie, the presses that reach them, the placing tools of the page item
// and the comments panel driving the view's tools.
#include "app/AcroForms/AcroFormFieldItem.h"
#include "app/AcroForms/MainViewFormFieldsController.h"
#include "app/AcroForms/TextAcroForm.h"
#include "app/AcroForms/TextEditFormFieldMainViewItem.h"
#include "app/Annotations/AnnotationController.h"
#include "app/Annotations/AnnotationViewItem.h"
#include "app/Annotations/GeometricalShapeAnnotations/GeometricalShapeAnnotationViewItem.h"
#include "app/Common/UIHelpers.h"
#include "app/Main/Renderer.h"
#include "app/Main/SearchTextController.h"
#include "app/SidePanels/PDFAnnotationsPanel.h"
#include "app/SidePanels/RightSidePanelToolButton.h"
#include "app/Views/BasicPageItem.h"
#include "app/Views/DocumentRenderSource.h"
#include "app/Views/DocumentTabView.h"
#include "app/Views/GraphicsView.h"
#include "app/Views/LayerItem.h"
#include "app/Views/MainDocViewPageItem.h"
#include "app/Views/MainPagesView.h"
#include "app/Views/UndoStack.h"
#include "app/Widgets/BasicScrollArea.h"
#include "app/Widgets/BasicScrollBar.h"
#include "app/Wrappers/ConversionSelectionController.h"
#include "app/Wrappers/PdfDocument.h"
#include "app/Wrappers/PdfPage.h"
#include "tests/app/AppTestEnvironment.h"
#include "tests/app/DocumentTestSupport.h"
#include "tests/app/UndoStackCommandCount.h"
#include "tests/app/ViewerPreferencesGuard.h"

#include "app/Main/MainWindow.h"
#include "app/SidePanels/RightSidePanels.h"
#include <QApplication>
#include <QFile>
#include <QGraphicsProxyWidget>
#include <QJsonArray>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace Brevanteclor::Vyk;

class DocViewLiveItems : public ::testing::Test {
protected:
  static void SetUpTestSuite() { AppTest::StartLibraries(); }

  // A copy of a corpus file in a view of 1000 x 800, drawn.
  void Open(const QString& relative) {
    ASSERT_TRUE(m_dir.isValid());
    const QString path = m_dir.filePath("in.pdf");
    QFile::remove(path);
    ASSERT_TRUE(QFile::copy(AppTest::Corpus(relative), path));
    auto* document = new PdfDocument(path, QString(), nullptr);
    m_view.reset(new DocumentTabView(document, nullptr));
    m_view->resize(1000, 800);
    m_view->show();
    m_view->InitView();
    ASSERT_TRUE(AppTest::PollEvents([this]() { return m_view->IsIdle(); }));
    QApplication::processEvents();
  }
  void TearDown() override { m_view.reset(); }

  QWidget* Port() const { return m_view->GetPagesView()->GetGraphicsView()->viewport(); }
  // A point of an item (its own coordinates) on the viewport.
  QPoint ToPort(const QGraphicsItem* item, const QPointF& point) const {
    return m_view->GetPagesView()->GetGraphicsView()->mapFromScene(item->mapToScene(point));
  }
  void SetMode(int mode, int kind, int tool) {
    InteractionMode m;
    m.mode = mode;
    m.selectionKind = kind;
    m.tool = tool;
    m_view->OnRequestSetInteractionMode(m);
  }
  std::size_t PageAnnotations(quint32 pageNo) const {
    return m_view->GetPdfDocument()->GetPdfPage(pageNo)->GetAnnotations(nullptr)->size();
  }

  QTemporaryDir m_dir;
  std::unique_ptr<DocumentTabView> m_view;
};

TEST_F(DocViewLiveItems, AnnotationItemsLieOverTheirRectanglesOnTheDrawnPage) {
  Open("024-annotations/annotated_pdf.pdf");
  AnnotationController* controller = m_view->GetAnnotationController();
  ASSERT_NE(controller, nullptr);
  MainDocViewPageItem* page = m_view->GetMainPageItem(1);
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->IsPopulated());
  const auto models = *m_view->GetPdfDocument()->GetPdfPage(1)->GetAnnotations(nullptr);
  ASSERT_FALSE(models.empty());
  ASSERT_EQ(controller->GetViewItems().size(), int(models.size()));
  const qreal k = BasicPageItem::GetPixelsPerPoint();
  for (AnnotationViewItem* item : controller->GetViewItems()) {
    EXPECT_EQ(item->GetPageItem(), page);
    EXPECT_EQ(item->GetPageNo(), 1u);
    // The item's rectangle, in the page item's pixels, is the annotation's in points.
    const RectAUS rect = item->GetAnnotation()->GetBoundingRect();
    const QRectF onPage = item->mapRectToItem(page, item->GetRect());
    EXPECT_NEAR(onPage.x(), rect.x * k, 0.5);
    EXPECT_NEAR(onPage.y(), rect.y * k, 0.5);
    EXPECT_NEAR(onPage.width(), rect.width * k, 0.5);
    EXPECT_NEAR(onPage.height(), rect.height * k, 0.5);
    // Pictures were made at the zoom shown.
    EXPECT_FALSE(item->GetBackgroundImages().isEmpty());
    EXPECT_FALSE(item->GetBackgroundImages()[0].isNull());
  }
  // Another zoom renders the pictures again at the new size.
  AnnotationViewItem* first = controller->GetViewItems().first();
  const QSize before = first->GetBackgroundImages()[0].size();
  m_view->GetPagesView()->OnZoomToScale(m_view->GetZoom().factor * 2);
  ASSERT_TRUE(AppTest::PollEvents([this]() { return m_view->IsIdle(); }));
  QApplication::processEvents();
  EXPECT_NE(first->GetBackgroundImages()[0].size(), before);
  EXPECT_EQ(first->GetBackgroundImages()[0].size(), first->GetImageSize());
}

// Each annotation item listens to its own page item: the page's word that a
// picture came draws every item's pictures again, at once, and its word that
// the picture went drops them.
TEST_F(DocViewLiveItems, AnnotationItemsFollowTheirPageItemsPictureThemselves) {
  Open("024-annotations/annotated_pdf.pdf");
  MainDocViewPageItem* page = m_view->GetMainPageItem(1);
  ASSERT_NE(page, nullptr);
  const QList<AnnotationViewItem*> items = m_view->GetAnnotationController()->GetViewItems();
  ASSERT_FALSE(items.isEmpty());
  QVector<int> before;
  for (AnnotationViewItem* item : items) {
    ASSERT_EQ(item->GetPageItem(), page);
    before << item->GetRepaintCount();
  }
  emit page->RenderAndCacheImages();
  for (int i = 0; i < items.size(); ++i)
    EXPECT_EQ(items[i]->GetRepaintCount(), before[i] + 1) << i;
  emit page->ClearCachedImages();
  for (AnnotationViewItem* item : items)
    for (const QImage& image : item->GetBackgroundImages())
      EXPECT_TRUE(image.isNull());
}

TEST_F(DocViewLiveItems, APressReachesTheAnnotationWithTheSelectionAndWithTheHand) {
  Open("024-annotations/annotated_pdf.pdf");
  AnnotationController* controller = m_view->GetAnnotationController();
  ASSERT_FALSE(controller->GetViewItems().isEmpty());
  AnnotationViewItem* target = nullptr;
  for (AnnotationViewItem* item : controller->GetViewItems())
    if (item->GetRect().width() >= 8 && item->GetRect().height() >= 8)
      target = item;
  ASSERT_NE(target, nullptr);
  // A point the item answers to (strokes are hit near their strokes only).
  QPointF hit = target->GetRect().center();
  if (auto* shape = dynamic_cast<GeometricalShapeAnnotationViewItem*>(target))
    if (!shape->GetStrokes().isEmpty() && !shape->GetStrokes().first().isEmpty())
      hit = shape->GetStrokes().first().at(shape->GetStrokes().first().size() / 2);
  const QPoint centre = ToPort(target, hit);
  ASSERT_TRUE(Port()->rect().contains(centre));

  // The hand drags the page only where no item takes the press: a click on
  // an annotation selects it, and the page stays where it was.
  SetMode(2, 0, 0);
  QTest::mouseClick(Port(), Qt::LeftButton, Qt::NoModifier, centre);
  ASSERT_EQ(controller->GetSelectedItems().size(), 1);
  EXPECT_EQ(controller->GetSelectedItems().first(), target);
  EXPECT_EQ(ToPort(target, hit), centre);
  controller->ClearSelection();
  ASSERT_TRUE(controller->GetSelectedItems().isEmpty());

  SetMode(1, 0, 0);
  // Later than a double click.
  QTest::mouseClick(Port(), Qt::LeftButton, Qt::NoModifier, centre, QApplication::doubleClickInterval() + 50);
  ASSERT_EQ(controller->GetSelectedItems().size(), 1);
  EXPECT_EQ(controller->GetSelectedItems().first(), target);
  EXPECT_EQ(ToPort(target, hit), centre) << "the page stays under the pointer";
  EXPECT_EQ(CommandCount(*m_view->GetUndoStack()), 0) << "selecting is no edit";

  // A press on the page beside every annotation ends the selection.
  MainDocViewPageItem* page = m_view->GetMainPageItem(1);
  QPoint empty;
  for (int y = 20; y < 1000 && empty.isNull(); y += 20) {
    const QPoint p = ToPort(page, QPointF(page->boundingRect().width() - 10, y));
    // On the page or one of its layers, on no annotation.
    bool free = Port()->rect().contains(p);
    QGraphicsItem* hit = m_view->GetPagesView()->GetGraphicsView()->itemAt(p);
    for (QGraphicsItem* item = hit; item && free; item = item->parentItem())
      free = !dynamic_cast<AnnotationViewItem*>(item);
    if (free && hit && (hit == page || hit->parentItem() == page))
      empty = p;
  }
  ASSERT_FALSE(empty.isNull());
  QTest::mouseClick(Port(), Qt::LeftButton, Qt::NoModifier, empty);
  EXPECT_TRUE(controller->GetSelectedItems().isEmpty());

  // So does the hand's, and its drag goes on although the announcement runs
  // the event loop before the press returns (the comments panel does): the
  // drag's first move arrives right then.
  SetMode(2, 0, 0);
  QTest::mouseClick(Port(), Qt::LeftButton, Qt::NoModifier, centre, QApplication::doubleClickInterval() + 50);
  ASSERT_EQ(controller->GetSelectedItems().size(), 1);
  BasicScrollBar* v = m_view->GetPagesView()->GetScrollArea()->GetScrollBar(Qt::Vertical);
  ASSERT_GT(v->maximum() - v->value(), 100);
  const int v0 = v->value();
  ASSERT_EQ(ToPort(target, hit), centre);
  QMouseEvent move(QEvent::MouseMove, empty + QPoint(0, -20), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  int announced = 0;
  const QMetaObject::Connection midPress =
      QObject::connect(controller, &AnnotationController::CurrentAnnotationChanged, [&]() {
        if (announced++ == 0)
          QApplication::sendEvent(Port(), &move);
      });
  QTest::mousePress(Port(), Qt::LeftButton, Qt::NoModifier, empty, QApplication::doubleClickInterval() + 50);
  QObject::disconnect(midPress);
  QTest::mouseRelease(Port(), Qt::LeftButton, Qt::NoModifier, empty + QPoint(0, -20));
  QApplication::processEvents();
  EXPECT_EQ(announced, 1);
  EXPECT_TRUE(controller->GetSelectedItems().isEmpty());
  EXPECT_EQ(v->value(), v0 + 20) << "the pages followed the hand";
  EXPECT_EQ(ToPort(target, hit), centre - QPoint(0, 20));
  m_view->OnMouseMoved(QPoint(0, -20));
  ASSERT_EQ(ToPort(target, hit), centre);
  SetMode(1, 0, 0);

  // Delete removes the selected annotation, as one undoable step; busy or
  // without a selection it does nothing.
  QWidget* keys = m_view->GetPagesView()->GetGraphicsView();
  const std::size_t before = PageAnnotations(1);
  EXPECT_FALSE(m_view->HandleKey(Qt::Key_Delete));
  EXPECT_EQ(PageAnnotations(1), before) << "nothing selected";
  // Later than a double click.
  QTest::mouseClick(Port(), Qt::LeftButton, Qt::NoModifier, centre, QApplication::doubleClickInterval() + 50);
  ASSERT_EQ(controller->GetSelectedItems().size(), 1);
  m_view->SetBusy(true);
  EXPECT_FALSE(m_view->HandleKey(Qt::Key_Delete));
  QTest::keyClick(keys, Qt::Key_Delete);
  EXPECT_EQ(PageAnnotations(1), before) << "busy";
  m_view->SetBusy(false);
  EXPECT_TRUE(m_view->HandleKey(Qt::Key_Delete));
  QApplication::processEvents();
  EXPECT_EQ(PageAnnotations(1), before - 1);
  EXPECT_EQ(CommandCount(*m_view->GetUndoStack()), 1);
  m_view->GetUndoStack()->Undo();
  EXPECT_EQ(PageAnnotations(1), before);
}

TEST_F(DocViewLiveItems, EscapeLeavesAPlacingToolForTheToolChosenBefore) {
  Open("004-pdflatex-4-pages/pdflatex-4-pages.pdf");
  // A view has no tool until its tab is first shown; the default is the hand.
  EXPECT_FALSE(m_view->IsInteractionModeSet());
  EXPECT_EQ(m_view->GetInteractionMode().mode, 0);
  m_view->SetDefaultInteractionMode();
  EXPECT_TRUE(m_view->IsInteractionModeSet());
  // From the hand (the start), and from the selection.
  for (int base : {2, 1}) {
    if (base == 1)
      m_view->OnInteractionToolSelected();
    EXPECT_EQ(m_view->GetInteractionMode().mode, base);
    SetMode(3, 0, 5);
    EXPECT_TRUE(m_view->HandleKey(Qt::Key_Escape));
    EXPECT_EQ(m_view->GetInteractionMode().mode, base);
    EXPECT_EQ(m_view->GetMainPageItem(2)->GetInteractionMode().mode, base) << "every page follows";
  }
}

// The view's answer to Escape; the application's key filter passes the key
// on in every case.
TEST_F(DocViewLiveItems, EscapeEndsOnlyTheSnapshotAndPlacingToolsElseDropsTheHit) {
  Open("004-pdflatex-4-pages/pdflatex-4-pages.pdf");
  SearchTextController* search = m_view->GetSearchTextController();
  // base: 2 the hand chosen, 1 the selection; then the tool taken from it.
  struct Case {
    int base, mode, kind, tool;
    bool busy;
    int after;
    bool consumed, markGone;
  } cases[] = {
      {2, 2, 0, 0, false, 2, false, true},  // the hand stays
      {1, 1, 0, 0, false, 1, false, true},  // the selection stays
      {2, 3, 0, 1, false, 3, false, true},  // the annotation selection tool is no placing tool
      {2, 3, 0, 5, false, 2, true, false},  // a placing tool gives the hand back
      {1, 3, 0, 11, false, 1, true, false}, // ... or the selection
      // the snapshot, even from the hand, ends in the selection (the
      // snapshot tool itself takes the mark off the pages)
      {2, 1, 1, 0, false, 1, true, true},
      {2, 2, 0, 0, true, 2, false, false}, // busy: nothing
      {2, 1, 1, 0, true, 1, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.mode << "," << c.kind << "," << c.tool << " busy " << c.busy);
    if (c.base == 2)
      m_view->OnHandToolSelected();
    else
      m_view->OnInteractionToolSelected();
    QSignalSpy done(search, &SearchTextController::SearchingSessionDone);
    search->SearchNext("Kjift");
    ASSERT_TRUE(AppTest::PollEvents([&done]() { return done.count() == 1; }));
    ASSERT_FALSE(m_view->DescribeHit().isEmpty());
    SetMode(c.mode, c.kind, c.tool);
    if (c.busy)
      m_view->SetBusy(true);
    const bool taken = m_view->HandleKey(Qt::Key_Escape);
    if (c.busy)
      m_view->SetBusy(false);
    EXPECT_EQ(m_view->GetInteractionMode().mode, c.after);
    EXPECT_EQ(m_view->GetInteractionMode().selectionKind, c.consumed ? 0 : c.kind);
    EXPECT_EQ(taken, c.consumed);
    EXPECT_EQ(m_view->DescribeHit().isEmpty(), c.markGone);
    search->ClearHighlight();
  }
}

TEST_F(DocViewLiveItems, ThePagesShowTheToolsPointerAndTheHandClosesWhileItDrags) {
  Open("004-pdflatex-4-pages/pdflatex-4-pages.pdf");
  const int count = m_view->GetPageItemsCount();
  ASSERT_GT(count, 1);
  const auto allPages = [this, count](Qt::CursorShape shape) {
    for (int n = 1; n <= count; ++n) {
      MainDocViewPageItem* page = m_view->GetMainPageItem(quint32(n));
      if (!page || !page->hasCursor() || page->cursor().shape() != shape)
        return false;
    }
    return true;
  };
  const struct {
    int mode, kind;
    Qt::CursorShape shape;
  } cases[] = {
      {2, 0, Qt::OpenHandCursor}, {1, 1, Qt::CrossCursor}, {1, 0, Qt::ArrowCursor}, {2, 0, Qt::OpenHandCursor}};
  for (const auto& c : cases) {
    SetMode(c.mode, c.kind, 0);
    EXPECT_TRUE(allPages(c.shape)) << c.mode << "." << c.kind;
  }
  // A press with the hand closes it on every page; the release opens it.
  m_view->OnHandToolSelected();
  const QPoint at(300, 300);
  QTest::mousePress(Port(), Qt::LeftButton, Qt::NoModifier, at);
  EXPECT_TRUE(allPages(Qt::ClosedHandCursor));
  QTest::mouseRelease(Port(), Qt::LeftButton, Qt::NoModifier, at);
  EXPECT_TRUE(allPages(Qt::OpenHandCursor));
  // Back to the selection, the arrow.
  SetMode(1, 0, 0);
  EXPECT_TRUE(allPages(Qt::ArrowCursor));
}

TEST_F(DocViewLiveItems, TheHandMovesThePagesWithThePointerAndStopsAtTheEnds) {
  Open("004-pdflatex-4-pages/pdflatex-4-pages.pdf");
  m_view->GetPagesView()->OnZoomToScale(2.0);
  ASSERT_TRUE(AppTest::PollEvents([this]() { return m_view->IsIdle(); }));
  m_view->OnHandToolSelected();
  BasicScrollBar* h = m_view->GetPagesView()->GetScrollArea()->GetScrollBar(Qt::Horizontal);
  BasicScrollBar* v = m_view->GetPagesView()->GetScrollArea()->GetScrollBar(Qt::Vertical);
  ASSERT_GT(h->maximum(), 100);
  ASSERT_GT(v->maximum(), 100);
  h->setValue(50);
  v->setValue(60);
  const int h0 = h->value(), v0 = v->value();
  // A drag 10 to the right and 20 down, as a person makes it.
  const QPoint start(300, 300);
  QTest::mousePress(Port(), Qt::LeftButton, Qt::NoModifier, start);
  QMouseEvent move(QEvent::MouseMove, start + QPoint(10, 20), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(Port(), &move);
  QTest::mouseRelease(Port(), Qt::LeftButton, Qt::NoModifier, start + QPoint(10, 20));
  EXPECT_EQ(h->value(), h0 - 10);
  EXPECT_EQ(v->value(), v0 - 20);
  // Past the top left corner the pages stop at it.
  m_view->OnMouseMoved(QPoint(-1000, -1000));
  EXPECT_EQ(h->value(), 0);
  EXPECT_EQ(v->value(), 0);
  // ... and past the bottom right at the ends.
  m_view->OnMouseMoved(QPoint(h->maximum() + 5, v->maximum() + 5));
  EXPECT_EQ(h->value(), h->maximum());
  EXPECT_EQ(v->value(), v->maximum());
  // While a form field holds the focus outside the plain selection the pages
  // may not scroll, and the hand stops dragging them until they may again.
  const auto drag = [this](const QPoint& from, const QPoint& by) {
    QTest::mousePress(Port(), Qt::LeftButton, Qt::NoModifier, from, QApplication::doubleClickInterval() + 50);
    QMouseEvent move(QEvent::MouseMove, from + by, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Port(), &move);
    QTest::mouseRelease(Port(), Qt::LeftButton, Qt::NoModifier, from + by);
  };
  m_view->OnMouseMoved(QPoint(-h->maximum(), -v->maximum()));
  h->setValue(50);
  const int h1 = h->value(), v1 = v->value();
  ASSERT_TRUE(m_view->IsHandToolActive());
  m_view->GetPagesView()->SetScrollingEnabled(false);
  EXPECT_FALSE(m_view->IsHandToolActive());
  EXPECT_EQ(m_view->GetInteractionMode().mode, 2);
  drag(start, QPoint(10, -20));
  EXPECT_EQ(h->value(), h1);
  EXPECT_EQ(v->value(), v1) << "the hand is stopped";
  m_view->GetPagesView()->SetScrollingEnabled(true);
  EXPECT_TRUE(m_view->IsHandToolActive());
  drag(start, QPoint(10, -20));
  EXPECT_EQ(h->value(), h1 - 10);
  EXPECT_EQ(v->value(), v1 + 20);
  // The plain selection has no hand: its flag stays as entering it left it.
  m_view->OnInteractionToolSelected();
  m_view->GetPagesView()->SetScrollingEnabled(false);
  m_view->GetPagesView()->SetScrollingEnabled(true);
  EXPECT_FALSE(m_view->IsHandToolActive());
  m_view->OnHandToolSelected();
  EXPECT_TRUE(m_view->IsHandToolActive());

  // The snapshot's press is remembered where it was.
  m_view->OnTakeSnapshotPressed(QPoint(7, 9));
  EXPECT_EQ(m_view->GetPressPoint(), QPointF(7, 9));
}

TEST_F(DocViewLiveItems, PlacingToolsAddOneUndoableAnnotationWhereThePageWasClicked) {
  Open("004-pdflatex-4-pages/pdflatex-4-pages.pdf");
  AnnotationController* controller = m_view->GetAnnotationController();
  MainDocViewPageItem* page = m_view->GetMainPageItem(1);
  ASSERT_NE(page, nullptr);
  const std::size_t before = PageAnnotations(1);
  const qreal k = BasicPageItem::GetPixelsPerPoint();

  struct Case {
    const char* what;
    int viewTool;
    ANNOTATION_TYPE_FOR_ADDING controllerTool;
    QPointF from, to; // page points
    bool adds;
  } cases[] = {
      {"sticky note click", 2, ANNOTATION_TYPE_FOR_ADDING::StickyNote, {200, 150}, {200, 150}, true},
      {"highlight drag", 5, ANNOTATION_TYPE_FOR_ADDING::Highlight, {100, 120}, {300, 140}, true},
      {"underline without a drag", 6, ANNOTATION_TYPE_FOR_ADDING::Underline, {150, 300}, {150, 300}, false},
  };
  std::size_t expected = before;
  int commands = 0;
  for (const Case& c : cases) {
    SetMode(3, 0, c.viewTool);
    controller->SetTool(c.controllerTool);
    QString info;
    if (!c.adds)
      AppTest::OnNextModal([&info](QWidget* box) { info = AppTest::BoxText(box); });
    const QPoint a = ToPort(page, c.from * k), b = ToPort(page, c.to * k);
    QTest::mousePress(Port(), Qt::LeftButton, Qt::NoModifier, a);
    if (a != b) {
      QMouseEvent move(QEvent::MouseMove, b, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(Port(), &move);
      EXPECT_FALSE(page->GetPlacementRect().isEmpty()) << c.what;
    }
    QTest::mouseRelease(Port(), Qt::LeftButton, Qt::NoModifier, b);
    if (c.adds) {
      ++expected;
      ++commands;
      EXPECT_EQ(m_view->GetInteractionMode().mode, 3) << c.what;
      EXPECT_EQ(m_view->GetInteractionMode().tool, 1) << c.what << ": the tool is used up";
    } else {
      // The release itself shows the box and waits for its answer.
      EXPECT_TRUE(info.contains("drag the selection rectangle")) << c.what << ": " << info.toStdString();
    }
    EXPECT_EQ(PageAnnotations(1), expected) << c.what;
    EXPECT_EQ(CommandCount(*m_view->GetUndoStack()), commands) << c.what;
    EXPECT_TRUE(page->GetPlacementRect().isEmpty()) << c.what;
  }
  // The new annotations have live items over the places clicked.
  ASSERT_EQ(controller->GetViewItems().size(), int(expected));
  bool noteFound = false;
  for (AnnotationViewItem* item : controller->GetViewItems()) {
    const RectAUS r = item->GetAnnotation()->GetBoundingRect();
    if (item->GetAnnotation()->GetType() == ANNOTATION_STICKY_NOTE)
      noteFound = std::abs(r.x - 200) < 30 && std::abs(r.y - 150) < 30;
  }
  EXPECT_TRUE(noteFound);
  m_view->GetUndoStack()->Undo();
  EXPECT_EQ(PageAnnotations(1), expected - 1);
}

// A drag that leaves the page is placed from the press to the release as the
// user drew it: neither the rectangle shown nor the one asked for stops at
// the page's edge.
TEST_F(DocViewLiveItems, APlacementDragPastThePagesEdgeKeepsTheRectangleDrawn) {
  Open("004-pdflatex-4-pages/pdflatex-4-pages.pdf");
  AnnotationController* controller = m_view->GetAnnotationController();
  MainDocViewPageItem* page = m_view->GetMainPageItem(1);
  ASSERT_NE(page, nullptr);
  const qreal k = BasicPageItem::GetPixelsPerPoint();
  SetMode(3, 0, 5);
  controller->SetTool(ANNOTATION_TYPE_FOR_ADDING::Highlight);
  const QPointF fromPixels = QPointF(100, 120) * k, toPixels = QPointF(-20, 140) * k;
  QSignalSpy asked(page, &MainDocViewPageItem::AddAnnotationRequest);
  QTest::mousePress(Port(), Qt::LeftButton, Qt::NoModifier, ToPort(page, fromPixels));
  const QPoint to = ToPort(page, toPixels);
  QMouseEvent move(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(Port(), &move);
  const QPointF pressed =
      page->mapFromScene(m_view->GetPagesView()->GetGraphicsView()->mapToScene(ToPort(page, fromPixels)));
  const QPointF reached = page->mapFromScene(m_view->GetPagesView()->GetGraphicsView()->mapToScene(to));
  ASSERT_LT(reached.x(), page->boundingRect().left()) << "the pointer is beside the page";
  EXPECT_EQ(page->GetPlacementRect(), QRectF(pressed, reached).normalized());
  QTest::mouseRelease(Port(), Qt::LeftButton, Qt::NoModifier, to);
  ASSERT_EQ(asked.size(), 1);
  const QRectF r = QRectF(pressed, reached).normalized();
  // The corners are asked for in the page item's pixels, as drawn.
  EXPECT_EQ(asked.first().at(1).toPointF(), r.topLeft());
  EXPECT_EQ(asked.first().at(2).toPointF(), r.bottomRight());
  EXPECT_LT(asked.first().at(1).toPointF().x(), 0);
  if (m_view->GetUndoStack()->CanUndo())
    m_view->GetUndoStack()->Undo();
}

// The page item lists what lies on it; the controllers find their items
// through it, and an item leaves the list as it goes.
TEST_F(DocViewLiveItems, ThePageItemListsItsAnnotationItemsAndLosesThemAsTheyGo) {
  Open("024-annotations/annotated_pdf.pdf");
  AnnotationController* controller = m_view->GetAnnotationController();
  MainDocViewPageItem* page = m_view->GetMainPageItem(1);
  ASSERT_NE(page, nullptr);
  QVector<QObject*> onPageOne;
  for (AnnotationViewItem* item : controller->GetViewItems())
    if (item->GetPageNo() == 1)
      onPageOne << item;
  ASSERT_GE(onPageOne.size(), 2);
  EXPECT_EQ(page->GetChildItems(), onPageOne) << "in the order they were made";
  for (QObject* child : onPageOne) {
    auto* item = qobject_cast<AnnotationViewItem*>(child);
    EXPECT_TRUE(page->ContainsChildItem(item));
    EXPECT_EQ(page->FindChildItem(item->GetAnnotation()), item);
    EXPECT_EQ(controller->FindAnnotationViewItem(item->GetAnnotation()), item);
    EXPECT_EQ(BasicPageItem::PageItemOf(item), page);
  }
  EXPECT_EQ(page->FindChildItem(AnnotationPtr()), nullptr);
  EXPECT_FALSE(page->ContainsChildItem(nullptr));
  if (MainDocViewPageItem* other = m_view->GetMainPageItem(2)) {
    EXPECT_EQ(other->FindChildItem(qobject_cast<AnnotationViewItem*>(onPageOne[0])->GetAnnotation()), nullptr)
        << "another page does not hold it";
  }

  // Removed: off the list at once, deleted when the events run.
  auto* gone = qobject_cast<AnnotationViewItem*>(onPageOne[1]);
  const AnnotationPtr annotation = gone->GetAnnotation();
  QPointer<AnnotationViewItem> watch(gone);
  controller->RemoveAnnotationViewItem(annotation);
  EXPECT_FALSE(page->ContainsChildItem(gone));
  EXPECT_EQ(page->FindChildItem(annotation), nullptr);
  EXPECT_EQ(controller->FindAnnotationViewItem(annotation), nullptr);
  EXPECT_EQ(page->GetChildItems().size(), onPageOne.size() - 1);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(watch.isNull()) << "the item was deleted";
  // Deleted from elsewhere: the list follows.
  QObject* first = page->GetChildItems().first();
  controller->RemoveAnnotationViewItem(qobject_cast<AnnotationViewItem*>(first)->GetAnnotation());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(page->GetChildItems().size(), onPageOne.size() - 2);
  // The rest go with the page (the view closes without a fault).
}

TEST_F(DocViewLiveItems, ThePageItemListsItsFieldItemsAndTheFormControllerFindsThemThere) {
  Open("012-libreoffice-form/libreoffice-form.pdf");
  MainViewFormFieldsController* forms = m_view->GetFormFieldsController();
  MainDocViewPageItem* page = m_view->GetMainPageItem(1);
  ASSERT_TRUE(forms->HasPage(1));
  const QVector<AcroFormFieldItem*> items = forms->GetItems(1);
  ASSERT_FALSE(items.isEmpty());
  QVector<QObject*> expected;
  for (AcroFormFieldItem* item : items)
    expected << item;
  EXPECT_EQ(page->GetChildItems(), expected);
  for (AcroFormFieldItem* item : items) {
    EXPECT_EQ(page->FindChildItem(item->GetAcroForm()), item);
    EXPECT_EQ(forms->FindItem(item->GetAcroForm()), item);
  }
  EXPECT_EQ(page->FindChildItem(AcroFormPtr()), nullptr);
  // The controller deletes the page's items: the list is empty and nothing
  // is found any more.
  const AcroFormPtr field = items.first()->GetAcroForm();
  forms->RemovePageItems(1);
  EXPECT_TRUE(page->GetChildItems().isEmpty());
  EXPECT_EQ(page->FindChildItem(field), nullptr);
  EXPECT_EQ(forms->FindItem(field), nullptr);
}

// A field item that records what its page asks of it.
class RecordingFieldItem : public AcroFormFieldItem {
public:
  using AcroFormFieldItem::AcroFormFieldItem;
  void UpdateGeometry() override { ++placed; }
  void UpdateState() override { ++shown; }
  void SetActive(bool) override {}
  void SetWidgetEnabled(bool) override {}
  void SetImages(QVector<QImage>& looks) override {
    images = looks;
    ++given;
  }
  int placed = 0, shown = 0, given = 0;
  QVector<QImage> images;
};

TEST_F(DocViewLiveItems, ThePageDrawsItsFieldsLooksAtTheScaleItShowsThemAndPlacesThemAgainOnRequest) {
  Open("012-libreoffice-form/libreoffice-form.pdf");
  MainDocViewPageItem* page = m_view->GetMainPageItem(1);
  ASSERT_NE(page, nullptr);
  // The layer of the page's field widgets is the page's layer item, on the page.
  ASSERT_NE(page->GetLayerItem(), nullptr);
  EXPECT_EQ(BasicPageItem::PageItemOf(page->GetLayerItem()), page);
  const QVector<AcroFormPtr> fields = MainViewFormFieldsController::GetPageFields(m_view->GetPdfDocument(), 1);
  AcroFormPtr field;
  for (const AcroFormPtr& f : fields)
    if (f && f->GetBoundingRect().width() >= 20 && f->GetBoundingRect().height() >= 8)
      field = f;
  ASSERT_NE(field, nullptr);
  m_view->GetFormFieldsController()->RemovePageItems(1);
  QVector<QImage> none;
  RecordingFieldItem item(AcroFormFieldItem::MainView, none, field, page, nullptr);
  page->AddChildItem(&item);

  // Device pixels per point: the view's pixels per point and the zoom (the
  // device pixel ratio is 1 here).
  const qreal k = BasicPageItem::GetPixelsPerPoint();
  for (const double zoom : {1.0, 1.5, 0.5}) {
    m_view->GetPagesView()->OnZoomToScale(zoom);
    ASSERT_TRUE(AppTest::PollEvents([this]() { return m_view->IsIdle(); }));
    EXPECT_NEAR(page->GetFormsRenderScale(), k * zoom, 1e-9) << zoom;
    const int before = item.given;
    page->UpdateFormFieldItemImages(field);
    ASSERT_EQ(item.given, before + 1) << zoom;
    ASSERT_EQ(item.images.size(), 3);
    const QSize expected(qRound(field->GetBoundingRect().width() * k * zoom),
                         qRound(field->GetBoundingRect().height() * k * zoom));
    EXPECT_LE(std::abs(item.images[0].width() - expected.width()), 1) << zoom;
    EXPECT_LE(std::abs(item.images[0].height() - expected.height()), 1) << zoom;
    // The size the item asks for is the size its looks come at.
    EXPECT_EQ(item.GetImageSize(), item.images[0].size()) << zoom;
  }
  // Another page's field, or none, reaches no item.
  const int given = item.given;
  page->UpdateFormFieldItemImages(AcroFormPtr());
  EXPECT_EQ(item.given, given);
  // A plain page item keeps no record of fields: it draws none.
  ASSERT_EQ(m_view->GetPagesView()->GetDocument(), m_view->GetDocument()) << "the pages are the tab's document's";
  BasicPageItem plain(m_view->GetRenderSource(), 1, m_view->GetPagesView());
  EXPECT_EQ(plain.GetFormsRenderScale(), 0);
  EXPECT_EQ(plain.GetLayerItem(), nullptr);
  RecordingFieldItem onPlain(AcroFormFieldItem::MainView, none, field, &plain, nullptr);
  EXPECT_TRUE(onPlain.GetImageSize().isEmpty()) << "no scale, no size";

  // Placing again only the pages asked for, and only inside the document.
  const int count = m_view->GetPageItemsCount();
  m_view->UpdateFormsGeometryOnPages(1, quint32(count));
  EXPECT_EQ(item.placed, 1);
  for (const auto& range : {std::make_pair(0u, 1u), std::make_pair(1u, quint32(count) + 1), std::make_pair(2u, 1u)}) {
    m_view->UpdateFormsGeometryOnPages(range.first, range.second);
    EXPECT_EQ(item.placed, 1) << range.first << ".." << range.second;
  }
  page->RefreshFormFieldItems();
  EXPECT_EQ(item.shown, 1);
  page->RemoveChildItem(&item);
}

// A selection made while a copy holds the document waits for the page's
// tokens; the end of the copy shows it on the page on screen.
TEST_F(DocViewLiveItems, ASelectionMadeWhileACopyRunsShowsOnceTheCopyHasEnded) {
  Open("004-pdflatex-4-pages/pdflatex-4-pages.pdf");
  MainDocViewPageItem* page = m_view->GetMainPageItem(1);
  ASSERT_NE(page, nullptr);
  ASSERT_FALSE(page->HasTokenBoxes());
  InteractionMode busy;
  busy.mode = 1;
  busy.locked = true;
  m_view->OnRequestSetInteractionMode(busy);
  m_view->GetDocument()->SelectPage(1);
  QApplication::processEvents();
  EXPECT_EQ(page->GetConversionSelectionTokens(), 0) << "no tokens are read while the view is busy";
  m_view->ConversionEnded();
  EXPECT_FALSE(m_view->GetInteractionMode().locked);
  EXPECT_GT(page->GetConversionSelectionTokens(), 0);
}

TEST_F(DocViewLiveItems, ThePagesRequestsReachTheirReceiversThroughTheViewsWiringSlots) {
  Open("004-pdflatex-4-pages/pdflatex-4-pages.pdf");
  AnnotationController* controller = m_view->GetAnnotationController();
  MainDocViewPageItem* page = m_view->GetMainPageItem(1);
  ASSERT_NE(page, nullptr);
  const qreal k = BasicPageItem::GetPixelsPerPoint();
  const std::size_t before = PageAnnotations(1);
  const QPoint note = ToPort(page, QPointF(200, 150) * k);
  SetMode(3, 0, 2);
  controller->SetTool(ANNOTATION_TYPE_FOR_ADDING::StickyNote);
  // Cut off, a page's click adds nothing; connected (twice over), one note.
  m_view->DisconnectPageWithAnnotationActions(page);
  QTest::mouseClick(Port(), Qt::LeftButton, Qt::NoModifier, note);
  EXPECT_EQ(PageAnnotations(1), before);
  m_view->ConnectPageWithAnnotationActions(page);
  m_view->ConnectPageWithAnnotationActions(page);
  SetMode(3, 0, 2);
  controller->SetTool(ANNOTATION_TYPE_FOR_ADDING::StickyNote);
  QTest::mouseClick(Port(), Qt::LeftButton, Qt::NoModifier, note, QApplication::doubleClickInterval() + 50);
  EXPECT_EQ(PageAnnotations(1), before + 1);
  m_view->GetUndoStack()->Undo();

  // Asked again (or for no page), the form-field routes are made without a
  // word from Qt.
  static QStringList warnings;
  warnings.clear();
  const QtMessageHandler previous =
      qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type != QtDebugMsg)
          warnings << text;
      });
  m_view->ConnectPageWithAcroFormsActions(page);
  m_view->ConnectPageWithAcroFormsActions(nullptr);
  qInstallMessageHandler(previous);
  EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();

  // A highlight's rectangle dragged below the pages is the page's own drag:
  // the pages stay where they are, and the page sends no drag signals.
  controller->ClearSelection();
  SetMode(3, 0, 5);
  controller->SetTool(ANNOTATION_TYPE_FOR_ADDING::Highlight);
  const QPoint from = ToPort(page, QPointF(100, 120) * k);
  QSignalSpy started(page, &MainDocViewPageItem::DrawingTokenPlacementRectStarted);
  QSignalSpy moved(page, &MainDocViewPageItem::MouseMoved);
  QSignalSpy focusAsked(page, &MainDocViewPageItem::RequestForFocus);
  m_view->GetPagesView()->GetScrollArea()->setFocus();
  QTest::mousePress(Port(), Qt::LeftButton, Qt::NoModifier, from, QApplication::doubleClickInterval() + 50);
  EXPECT_FALSE(page->GetPlacementRect().isNull()) << "the placement rectangle is on the page";
  EXPECT_EQ(focusAsked.size(), 0) << "only the page's field widgets ask for the keys";
  EXPECT_EQ(m_view->window()->focusWidget(), m_view->GetPagesView()->GetGraphicsView()) << "the click gave them";
  BasicScrollBar* v = m_view->GetPagesView()->GetScrollArea()->GetScrollBar(Qt::Vertical);
  const int v0 = v->value();
  QMouseEvent below(QEvent::MouseMove, QPoint(from.x(), Port()->height() + 30), Qt::NoButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(Port(), &below);
  EXPECT_FALSE(m_view->IsAutoScrolling());
  EXPECT_EQ(v->value(), v0);
  QTest::mouseRelease(Port(), Qt::LeftButton, Qt::NoModifier, QPoint(from.x() + 200, Port()->height() - 10));
  EXPECT_EQ(started.size(), 0);
  EXPECT_EQ(moved.size(), 0);
  QApplication::processEvents();
  if (m_view->GetUndoStack()->CanUndo())
    m_view->GetUndoStack()->Undo();

  // A press on the page goes on to the view's mouse handler and the page
  // tells of none; the keys still scroll the pages from the graphics view.
  SetMode(1, 0, 0);
  QWidget* graphics = m_view->GetPagesView()->GetGraphicsView();
  graphics->setFocus();
  QSignalSpy pressed(page, &MainDocViewPageItem::PageIsPressed);
  QTest::mouseClick(Port(), Qt::LeftButton, Qt::NoModifier, ToPort(page, QPointF(300, 400) * k),
                    QApplication::doubleClickInterval() + 50);
  EXPECT_EQ(pressed.size(), 0);
  EXPECT_EQ(m_view->window()->focusWidget(), graphics);
  v->setValue(v->minimum());
  const int beforeKey = v->value();
  QTest::keyClick(m_view->window()->focusWidget(), Qt::Key_Down);
  EXPECT_GT(v->value(), beforeKey) << "the keys reach the pages' scroll area";
  m_view->OnPageClicked();
  EXPECT_EQ(m_view->window()->focusWidget(), m_view->GetPagesView()->GetScrollArea());
  m_view->OnPageClicked();
  EXPECT_EQ(m_view->window()->focusWidget(), m_view->GetPagesView()->GetScrollArea());

  // The document's selection of a page reaches its item and the view's signal.
  QSignalSpy changed(m_view.get(), &MainDocView::ConversionSelectionChanged);
  QSignalSpy drawn(page, &MainDocViewPageItem::ConversionSelectionChanged);
  m_view->SetCurrentPage(1);
  m_view->GetConversionSelectionController()->SelectCurrentPage();
  EXPECT_GE(changed.size(), 1);
  EXPECT_GE(drawn.size(), 1);
  EXPECT_GT(page->GetConversionSelectionTokens(), 0);
  m_view->GetConversionSelectionController()->DeselectAll();
  EXPECT_EQ(page->GetConversionSelectionTokens(), 0);

  // The hand takes the page's selection away: each page clears its own, and
  // the document's change comes back to the page.
  m_view->GetConversionSelectionController()->SelectCurrentPage();
  ASSERT_GT(page->GetConversionSelectionTokens(), 0);
  SetMode(2, 0, 0);
  EXPECT_TRUE(m_view->GetDocument()->GetSelectedPages().isEmpty());
  EXPECT_EQ(page->GetConversionSelectionTokens(), 0);
  SetMode(1, 0, 0);
  page->ClearSelection();
  EXPECT_EQ(page->GetConversionSelectionTokens(), 0) << "nothing to clear changes nothing";

  // The end of a copy gives the plain selection back.
  SetMode(2, 0, 0);
  m_view->ConversionEnded();
  EXPECT_EQ(m_view->GetInteractionMode().mode, 1);
  EXPECT_EQ(m_view->GetInteractionMode().selectionKind, 0);
}

// A tab's signature mark brings the signatures panel forward, but not while
// the view is busy (printing, searching).
TEST_F(DocViewLiveItems, TheSignatureMarkOfABusyViewLeavesTheRightPanelsAlone) {
  Open("004-pdflatex-4-pages/pdflatex-4-pages.pdf");
  MainWindow window(nullptr);
  InteractionMode busy;
  busy.mode = 1;
  busy.locked = true;
  m_view->OnRequestSetInteractionMode(busy);
  window.OnDigSigInfoRequested(m_view.get());
  EXPECT_EQ(window.GetRightSidePanels()->FindPDFDigitalSignaturesPanel(), nullptr) << "nothing brought forward";
  window.OnDigSigInfoRequested(nullptr);
  EXPECT_EQ(window.GetRightSidePanels()->FindPDFDigitalSignaturesPanel(), nullptr);
  SetMode(1, 0, 0);
  window.OnDigSigInfoRequested(m_view.get());
  EXPECT_NE(window.GetRightSidePanels()->FindPDFDigitalSignaturesPanel(), nullptr);
}

TEST_F(DocViewLiveItems, APageDrawnAtOnceTakesItsNewImageAndTheViewSaysWhatItsEditsLeave) {
  Open("004-pdflatex-4-pages/pdflatex-4-pages.pdf");
  MainDocViewPageItem* page = m_view->GetMainPageItem(1);
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->HasImage());
  // Drawn again on the GUI thread: an image of the item's device size, like
  // the one the rendering thread brought.
  const QImage queued = page->GetImage();
  QSignalSpy cached(page, &MainDocViewPageItem::RenderAndCacheImages);
  page->RepaintAreaOnPage();
  EXPECT_EQ(cached.size(), 1);
  EXPECT_EQ(page->GetImage().size(), page->GetDevicePixelSize());
  EXPECT_EQ(page->GetRenderState(), int(BasicPageItem::Rendered));
  EXPECT_EQ(page->GetImage().convertToFormat(QImage::Format_RGB32), queued.convertToFormat(QImage::Format_RGB32));
  page->RepaintAreaOnPage(QRectF(10, 10, 50, 50));
  EXPECT_EQ(cached.size(), 2);

  // The undo stack's states are told on with the view.
  QSignalSpy clean(m_view.get(), &DocumentTabView::UndoStackCleanChanged);
  QSignalSpy buttons(m_view.get(), &DocumentTabView::UpdateEditButtonsStateSignal);
  AnnotationController* controller = m_view->GetAnnotationController();
  SetMode(3, 0, 2);
  controller->SetTool(ANNOTATION_TYPE_FOR_ADDING::StickyNote);
  QTest::mouseClick(Port(), Qt::LeftButton, Qt::NoModifier,
                    ToPort(page, QPointF(200, 150) * BasicPageItem::GetPixelsPerPoint()));
  ASSERT_GE(clean.size(), 1);
  EXPECT_EQ(clean.last()[0].value<MainDocView*>(), m_view.get());
  EXPECT_FALSE(clean.last()[1].toBool());
  ASSERT_GE(buttons.size(), 1);
  EXPECT_EQ(buttons.last()[0].toBool(), true);
  EXPECT_EQ(buttons.last()[1].toBool(), false);
  EXPECT_EQ(buttons.last()[2].toBool(), true);
  m_view->GetUndoStack()->Undo();
  EXPECT_TRUE(clean.last()[1].toBool());
  EXPECT_EQ(buttons.last()[1].toBool(), true) << "redo offered";
  EXPECT_EQ(buttons.last()[2].toBool(), false);

  // Laying the pages out tells their count (the footer shows it).
  QSignalSpy counted(m_view.get(), &MainDocView::PageCountChanged);
  m_view->InitView();
  ASSERT_EQ(counted.size(), 1);
  EXPECT_EQ(counted[0][0].toUInt(), 4u);

  // The pages' scroll bar is told on too.
  QSignalSpy scrolled(m_view.get(), &DocumentTabView::VerticalScrollBarsValueChanged);
  m_view->GetPagesView()
      ->GetScrollArea()
      ->GetScrollBar(Qt::Vertical)
      ->triggerAction(QAbstractSlider::SliderPageStepAdd);
  ASSERT_GE(scrolled.size(), 1);
  EXPECT_EQ(scrolled.last()[0].toInt(), m_view->GetPagesView()->GetScrollArea()->GetScrollBar(Qt::Vertical)->value());
}

TEST_F(DocViewLiveItems, FormFieldsGetWidgetsOverTheirRectanglesAndTypingIsOneUndoableStep) {
  Open("012-libreoffice-form/libreoffice-form.pdf");
  MainViewFormFieldsController* forms = m_view->GetFormFieldsController();
  ASSERT_NE(forms, nullptr);
  ASSERT_TRUE(forms->HasPage(1));
  MainDocViewPageItem* page = m_view->GetMainPageItem(1);
  const QVector<AcroFormPtr> fields = forms->GetFields(1);
  ASSERT_FALSE(fields.isEmpty());
  std::shared_ptr<TextAcroForm> text;
  int withItems = 0;
  for (const AcroFormPtr& field : fields)
    if (forms->FindItem(field)) {
      ++withItems;
      if (!text)
        text = std::dynamic_pointer_cast<TextAcroForm>(field);
    }
  EXPECT_EQ(withItems, forms->GetItemCount());
  ASSERT_TRUE(text) << "the form has a text field";
  auto* item = qobject_cast<TextEditFormFieldMainViewItem*>(forms->FindItem(text));
  ASSERT_NE(item, nullptr);
  // The editor lies over the field's rectangle (points of the field layer).
  QGraphicsProxyWidget* proxy = item->GetEditor()->graphicsProxyWidget();
  ASSERT_NE(proxy, nullptr);
  EXPECT_EQ(proxy->parentItem(), page->GetLayerItem());
  const qreal k = BasicPageItem::GetPixelsPerPoint();
  const QRectF onPage = proxy->mapRectToItem(page, QRectF(QPointF(), proxy->size()));
  const QRectF rect = text->GetBoundingRect();
  EXPECT_NEAR(onPage.x(), rect.x() * k, 1.0);
  EXPECT_NEAR(onPage.y(), rect.y() * k, 1.0);
  EXPECT_NEAR(onPage.width(), rect.width() * k, 1.0);

  // A click in the selection mode reaches the editor; typing and leaving it
  // is one step on the view's stack, and undo shows the old text again.
  SetMode(1, 0, 0);
  const QString old = text->GetText();
  const QPoint centre = ToPort(page, rect.center() * k);
  QTest::mouseClick(Port(), Qt::LeftButton, Qt::NoModifier, centre);
  QApplication::processEvents();
  ASSERT_TRUE(item->GetEditor()->hasFocus());
  QTest::keyClicks(item->GetEditor(), "Live");
  item->Commit();
  QApplication::processEvents();
  EXPECT_EQ(CommandCount(*m_view->GetUndoStack()), 1);
  EXPECT_EQ(text->GetText(), old + "Live");
  m_view->GetUndoStack()->Undo();
  QApplication::processEvents();
  EXPECT_EQ(text->GetText(), old);
  EXPECT_EQ(item->GetEditorText(), old);
}

TEST_F(DocViewLiveItems, TheCommentsPanelArmsTheViewsToolsAndFollowsItsMode) {
  Open("024-annotations/annotated_pdf.pdf");
  PDFAnnotationsPanel panel(nullptr);
  m_view->ConnectAnnotationTools(&panel);
  EXPECT_EQ(m_view->GetAnnotationController()->GetAnnotationsPanel(), &panel);
  struct Case {
    int tool;
  } cases[] = {
      {PDFAnnotationsPanel::StickyNoteTool}, {PDFAnnotationsPanel::HighlightTool}, {PDFAnnotationsPanel::DeleteTool}};
  for (const Case& c : cases) {
    auto* button = panel.GetToolButton(c.tool);
    ASSERT_NE(button, nullptr);
    button->click();
    EXPECT_EQ(m_view->GetInteractionMode().mode, 3) << c.tool;
    EXPECT_EQ(m_view->GetInteractionMode().tool, c.tool);
    EXPECT_TRUE(button->isChecked()) << "the panel shows the view's tool";
    EXPECT_EQ(m_view->GetMainPageItem(1)->GetInteractionMode().tool, c.tool);
  }
  // Unchecking the tool brings the last base tool back (the hand at start).
  panel.GetToolButton(PDFAnnotationsPanel::DeleteTool)->click();
  EXPECT_EQ(m_view->GetInteractionMode().mode, 2);
  m_view->DisconnectAnnotationTools();
  EXPECT_EQ(m_view->GetAnnotationController()->GetAnnotationsPanel(), nullptr);
  panel.GetToolButton(PDFAnnotationsPanel::StickyNoteTool)->click();
  EXPECT_EQ(m_view->GetInteractionMode().mode, 2) << "a disconnected panel drives nothing";
}

// A document opened at a zoom of its own (here the fitted page its open
// action asks for) has its first pages drawn once, at that zoom: nothing is
// queued at the zoom the view had before the document's settings applied.
TEST_F(DocViewLiveItems, OpeningDrawsEachFirstPageOnceAtTheDocumentsZoom) {
  // The document's own open zoom, which is read only when asked for.
  const AppTest::ViewerPreferencesGuard readApply(true, false);
  Open("009-pdflatex-geotopo/GeoTopo-komprimiert.pdf");
  Renderer* renderer = m_view->GetDocument()->GetRenderer();
  ASSERT_TRUE(renderer);
  const MainPagesView* pages = m_view->GetPagesView();
  ASSERT_NE(pages->GetZoom().factor, 1.0) << "the open zoom is not the view's first zoom";
  int withImage = 0;
  for (int n = 1; n <= pages->GetPageItemsCount(); ++n) {
    const BasicPageItem* item = pages->GetPageItem(quint32(n));
    if (!item->HasImage())
      continue;
    ++withImage;
    EXPECT_EQ(item->GetImage().size(), item->GetDevicePixelSize()) << "page " << n;
  }
  EXPECT_GE(withImage, 1);
  EXPECT_EQ(renderer->GetRenderedCount(), withImage);
}

TEST_F(DocViewLiveItems, TenThousandPagesOpenAndOnlyTheDrawnPagesGetItems) {
  // One content stream shared by 10,000 pages, each with a link; qpdf makes
  // the cross-reference table.
  const int pages = 10000;
  QByteArray kids;
  for (int n = 0; n < pages; ++n)
    kids += QByteArray::number(10 + n) + " 0 R ";
  const QByteArray text = "BT /F1 24 Tf 72 700 Td (A page) Tj ET";
  QByteArray pdf = "%PDF-1.7\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n2 0 obj << /Type /Pages /Kids [" +
                   kids + "] /Count " + QByteArray::number(pages) + " >> endobj\n3 0 obj << /Length " +
                   QByteArray::number(text.size()) + " >> stream\n" + text +
                   "\nendstream endobj\n4 0 obj << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> endobj\n";
  for (int n = 0; n < pages; ++n)
    pdf += QByteArray::number(10 + n) +
           " 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 3 0 R /Resources << /Font << /F1 4 "
           "0 R >> >> /Annots [<< /Type /Annot /Subtype /Link /Rect [72 690 200 730] /Border [0 0 1] >>] >> endobj\n";
  pdf += "trailer << /Root 1 0 R >>\n%%EOF\n";
  ASSERT_TRUE(m_dir.isValid());
  const QString raw = m_dir.filePath("raw-many.pdf");
  QFile out(raw);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(pdf);
  out.close();
  const QString many = m_dir.filePath("many.pdf");
  const int rc = AppTest::Run("qpdf", {raw, many});
  ASSERT_TRUE(rc == 0 || rc == 3) << rc;
  auto* document = new PdfDocument(many, QString(), nullptr);
  m_view.reset(new DocumentTabView(document, nullptr));
  m_view->resize(1000, 800);
  m_view->show();
  m_view->InitView();
  ASSERT_TRUE(AppTest::PollEvents([this]() { return m_view->IsIdle(); }));
  EXPECT_EQ(m_view->GetPageItemsCount(), pages);
  // Items exist for the pages drawn so far only, one link each.
  AnnotationController* controller = m_view->GetAnnotationController();
  EXPECT_GE(controller->GetViewItems().size(), 1);
  EXPECT_LE(controller->GetViewItems().size(), 10);
  m_view->GoToLastPage();
  ASSERT_TRUE(AppTest::PollEvents([this]() { return m_view->IsIdle(); }));
  EXPECT_TRUE(m_view->GetMainPageItem(quint32(pages))->IsPopulated());
  EXPECT_LE(controller->GetViewItems().size(), 20);
}


// The view, the selection controller and the snapshot handler reach a page's
// selection, snapshot and repaint operations as slots, also by a queued call
// that names them.
TEST_F(DocViewLiveItems, APagesSelectionSnapshotAndRepaintAnswerQueuedCallsByName) {
  Open("004-pdflatex-4-pages/pdflatex-4-pages.pdf");
  MainDocViewPageItem* page = m_view->GetMainPageItem(1);
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->HasImage());
  const QRectF area(10, 20, 30, 40);
  ASSERT_TRUE(QMetaObject::invokeMethod(page, "SetSnapshotSelection", Qt::QueuedConnection, Q_ARG(QRectF, area)));
  QSignalSpy selection(page, &MainDocViewPageItem::ConversionSelectionChanged);
  ASSERT_TRUE(QMetaObject::invokeMethod(page, "OnPageConversionSelectionChanged", Qt::QueuedConnection));
  QCoreApplication::processEvents();
  EXPECT_EQ(selection.size(), 1);
  QSignalSpy cached(page, &MainDocViewPageItem::RenderAndCacheImages);
  ASSERT_TRUE(QMetaObject::invokeMethod(page, "RepaintAreaOnPage", Qt::QueuedConnection));
  ASSERT_TRUE(QMetaObject::invokeMethod(page, "RepaintAreaOnPage", Qt::QueuedConnection, Q_ARG(QRectF, area)));
  for (const char* call : {"ClearInteractiveConversionSelection", "GetSnapshotSelection"})
    EXPECT_TRUE(QMetaObject::invokeMethod(page, call, Qt::QueuedConnection)) << call;
  EXPECT_TRUE(
      QMetaObject::invokeMethod(page, "SetConversionSelectionVisible", Qt::QueuedConnection, Q_ARG(bool, true)));
  EXPECT_TRUE(QMetaObject::invokeMethod(page, "SetInteractiveConversionSelection", Qt::QueuedConnection,
                                        Q_ARG(QRectF, QRectF())));
  QCoreApplication::processEvents();
  EXPECT_EQ(page->GetSnapshotSelection(), area);
  EXPECT_EQ(cached.size(), 2);
  QRectF shown;
  ASSERT_TRUE(
      QMetaObject::invokeMethod(page, "GetSnapshotSelection", Qt::DirectConnection, Q_RETURN_ARG(QRectF, shown)));
  EXPECT_EQ(shown, area);
}

} // namespace

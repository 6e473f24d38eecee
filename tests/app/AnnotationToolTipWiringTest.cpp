// The annotation tool tip from the item to the window: the controller relays
// an item's request (and its end when the item goes), the document view
// places it 10 screen pixels right of and below the item's frame at any zoom
// and scroll, and the main window shows the texts as typed at that point.
#include "app/Annotations/AnnotationController.h"
#include "app/Annotations/AnnotationMarkedStateToolTipLabel.h"
#include "app/Annotations/AnnotationReviewStateToolTipLabel.h"
#include "app/Annotations/AnnotationTooltipDisplay.h"
#include "app/Annotations/AnnotationViewItem.h"
#include "app/Main/MainWindow.h"
#include "app/Views/DocumentTabView.h"
#include "app/Widgets/Label.h"
#include "tests/app/AnnotationTestSupport.h"

#include <QGraphicsRectItem>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QScrollBar>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace Vyk = Brevanteclor::Vyk;

namespace ToolTipWiringTests {

class AnnotationToolTipWiring : public ::testing::Test {
protected:
  void SetUp() override {
    AppTest::StartPdfLibrary();
    qRegisterMetaType<Vyk::AnnotationToolTipData>();
    // Under the name the signal is declared with.
    qRegisterMetaType<Vyk::AnnotationViewItem*>("AnnotationViewItem*");
  }
};

Vyk::AnnotationViewItem* ItemOfType(AppTest::EditingSession& s, int type) {
  for (Vyk::AnnotationViewItem* item : s.controller->GetViewItems())
    if (item->GetAnnotation()->GetType() == type)
      return item;
  return nullptr;
}

TEST_F(AnnotationToolTipWiring, TheToolTipPointIsTenPixelsBelowAndRightOfTheFrameAtEveryZoomAndScroll) {
  struct Case {
    qreal zoom;
    int scrollX, scrollY;
    QPointF itemPos;
    QRectF itemRect;
    QPoint expected; // in the viewport, before the 10-pixel step
  };
  // The frame's bottom-left corner in the scene is pos + rect.bottomLeft();
  // the view shows the scene from its origin, scaled by the zoom, less the scroll.
  const Case cases[] = {
      {1.0, 0, 0, {50, 60}, {-1, -1, 102, 52}, {49, 111}},
      {2.0, 0, 0, {50, 60}, {-1, -1, 102, 52}, {98, 222}},
      {1.0, 30, 40, {50, 60}, {-5, -5, 110, 60}, {15, 75}},
      {0.5, 0, 0, {200, 400}, {0, 0, 40, 40}, {100, 220}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zoom);
    QGraphicsScene scene(0, 0, 2000, 2000);
    auto* item = new QGraphicsRectItem(c.itemRect);
    item->setPos(c.itemPos);
    scene.addItem(item);
    QGraphicsView view(&scene);
    view.setFrameShape(QFrame::NoFrame);
    view.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view.setTransformationAnchor(QGraphicsView::NoAnchor);
    view.resize(400, 300);
    view.setTransform(QTransform::fromScale(c.zoom, c.zoom));
    view.show();
    view.horizontalScrollBar()->setValue(c.scrollX);
    view.verticalScrollBar()->setValue(c.scrollY);
    const QPoint origin = view.viewport()->mapToGlobal(QPoint(0, 0));
    // Qt rounds the mapped corner to whole pixels.
    const QPoint at = Vyk::DocumentTabView::ToolTipGlobalPoint(&view, item);
    const QPoint expected = origin + c.expected + QPoint(10, 10);
    EXPECT_NEAR(at.x(), expected.x(), 1);
    EXPECT_NEAR(at.y(), expected.y(), 1);
  }
  EXPECT_EQ(Vyk::DocumentTabView::ToolTipGlobalPoint(nullptr, nullptr), QPoint());
}

TEST_F(AnnotationToolTipWiring, TheControllerRelaysAnItemsToolTipAndHidesItWhenTheItemGoes) {
  AppTest::EditingSession s(AppTest::CorpusCopy("024-annotations/annotated_pdf.pdf"));
  s.ShowPages(1);
  Vyk::AnnotationViewItem* ink = ItemOfType(s, Vyk::ANNOTATION_INK);
  ASSERT_TRUE(ink);
  QSignalSpy shown(s.controller.get(), &Vyk::AnnotationController::ShowAnnotationToolTip);
  QSignalSpy hidden(s.controller.get(), &Vyk::AnnotationController::HideAnnotationToolTip);
  ink->ShowToolTip(true);
  ASSERT_EQ(shown.count(), 1);
  const auto data = shown[0][0].value<Vyk::AnnotationToolTipData>();
  EXPECT_EQ(data.title, "Lucas");
  EXPECT_EQ(data.content, "Hello world!");
  EXPECT_EQ(shown[0][1].value<Vyk::AnnotationViewItem*>(), ink);
  ink->ShowToolTip(false);
  EXPECT_EQ(hidden.count(), 1);
  // An item taken away under the pointer gets no leave event: its tip goes with it.
  s.controller->RemoveAnnotationViewItem(ink->GetAnnotation());
  EXPECT_EQ(hidden.count(), 2);
}

TEST_F(AnnotationToolTipWiring, ADragHidesTheToolTipOnceAsItStarts) {
  AppTest::EditingSession s(AppTest::CorpusCopy("024-annotations/annotated_pdf.pdf"));
  s.ShowPages(1);
  Vyk::AnnotationViewItem* ink = ItemOfType(s, Vyk::ANNOTATION_INK);
  ASSERT_TRUE(ink);
  s.controller->SelectItems({ink});
  QSignalSpy hidden(ink, &Vyk::AnnotationViewItem::HideAnnotationToolTip);
  const QPointF start = ink->mapToScene(ink->GetRect().center());
  auto send = [&](QEvent::Type type, const QPointF& at, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QGraphicsSceneMouseEvent event(type);
    event.setScenePos(at);
    event.setPos(ink->mapFromScene(at));
    event.setButton(button);
    event.setButtons(buttons);
    s.scene.sendEvent(ink, &event);
  };
  send(QEvent::GraphicsSceneMousePress, start, Qt::LeftButton, Qt::LeftButton);
  // A move event without motion is no drag.
  send(QEvent::GraphicsSceneMouseMove, start, Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(hidden.count(), 0);
  for (int step = 1; step <= 3; ++step)
    send(QEvent::GraphicsSceneMouseMove, start + QPointF(4 * step, 0), Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(hidden.count(), 1);
  send(QEvent::GraphicsSceneMouseRelease, start + QPointF(12, 0), Qt::LeftButton, Qt::NoButton);
}

TEST_F(AnnotationToolTipWiring, TheWindowShowsTheTextsAsTypedAtThePointAndHidesThem) {
  Vyk::MainWindow window(nullptr);
  Vyk::AnnotationTooltipDisplay* tip = window.GetAnnotationToolTip();
  ASSERT_TRUE(tip) << "made with the window";
  EXPECT_FALSE(tip->isVisible());
  window.HideAnnotationToolTip();
  EXPECT_EQ(window.GetAnnotationToolTip(), tip) << "one window serves every annotation";
  EXPECT_FALSE(tip->isVisible());
  EXPECT_EQ(tip->parentWidget(), nullptr) << "a window of its own";
  Vyk::AnnotationToolTipData data;
  data.title = "Lucas";
  data.modificationDate = "4/28/1990 12:00 AM";
  data.content = "<img src=file:///etc/passwd> <b>bold</b>";
  data.reviewState = Vyk::REVIEW_ACCEPTED;
  window.ShowAnnotationToolTip(data, QPoint(120, 80));
  EXPECT_TRUE(tip->isVisible());
  EXPECT_EQ(tip->pos(), QPoint(120, 80));
  EXPECT_EQ(tip->GetContentLabel()->text(), data.content);
  EXPECT_EQ(tip->GetContentLabel()->textFormat(), Qt::PlainText);
  EXPECT_EQ(tip->GetAuthorLabel()->text(), "Lucas");
  EXPECT_EQ(tip->GetDateLabel()->text(), data.modificationDate);
  // The next annotation replaces every value.
  Vyk::AnnotationToolTipData next;
  next.content = "Second";
  window.ShowAnnotationToolTip(next, QPoint(300, 200));
  EXPECT_EQ(tip->pos(), QPoint(300, 200));
  EXPECT_EQ(tip->GetAuthorLabel()->text(), QString());
  EXPECT_EQ(tip->GetContentLabel()->text(), "Second");
  window.HideAnnotationToolTip();
  EXPECT_FALSE(tip->isVisible());
}

// The state icons show a picture for every state, one of their own, also
// where bitmaps are asked for (scale 1) and only drawings ship.
TEST_F(AnnotationToolTipWiring, EveryStateIconHasAPictureOfItsOwn) {
  struct Scale {
    double was = Vyk::GetUIScaleFactor();
    Scale() { Vyk::SetUIScaleFactor(1); }
    ~Scale() { Vyk::SetUIScaleFactor(was); }
  } scale;
  ASSERT_EQ(Vyk::GetImageFileSuffix(), "png") << "bitmaps are asked for";
  Vyk::AnnotationReviewStateToolTipLabel review(nullptr);
  Vyk::AnnotationMarkedStateToolTipLabel marked(nullptr);
  QStringList seen;
  for (int state : {0, 1, 2, 3, 4, 9}) {
    review.SetState(state);
    const QString path = review.GetEnabledImagePath();
    EXPECT_FALSE(path.isEmpty()) << "review state " << state;
    if (state < 5)
      EXPECT_FALSE(seen.contains(path)) << path.toStdString();
    else
      EXPECT_TRUE(path.contains("ReviewStateButton-None")) << "a value beyond the states shows None";
    seen << path;
  }
  for (int state : {0, 1}) {
    marked.SetState(state);
    EXPECT_FALSE(marked.GetEnabledImagePath().isEmpty()) << "marked state " << state;
    EXPECT_FALSE(seen.contains(marked.GetEnabledImagePath()));
    seen << marked.GetEnabledImagePath();
  }
}

} // namespace ToolTipWiringTests

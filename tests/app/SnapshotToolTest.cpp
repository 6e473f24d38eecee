// The snapshot tool in a real view: a drag keeps to one page (the current
// page when the drag touches it), the page shows the rectangle while the
// button is held, the release copies what the screen shows there and says
// so, a drag that touches no page says nothing was selected, and the view is
// back in the text-area selection after either.
#include "app/Views/DocumentTabView.h"
#include "app/Views/GraphicsView.h"
#include "app/Views/MainDocViewPageItem.h"
#include "app/Views/MainPagesView.h"
#include "app/Wrappers/PdfDocument.h"
#include "tests/app/AppTestEnvironment.h"
#include "tests/app/DocumentTestSupport.h"
#include "tests/app/ModalScript.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QMouseEvent>
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <memory>

namespace {

using namespace Brevanteclor::Vyk;

class SnapshotTool : public ::testing::Test {
protected:
  static void SetUpTestSuite() { AppTest::StartLibraries(); }
  void SetUp() override {
    auto* document =
        new PdfDocument(AppTest::Corpus("004-pdflatex-4-pages/pdflatex-4-pages.pdf"), QString(), nullptr);
    m_view.reset(new DocumentTabView(document, nullptr));
    m_view->resize(700, 900);
    m_view->show();
    m_view->InitView();
    ASSERT_TRUE(AppTest::PollEvents([this]() { return m_view->IsIdle(); }));
    // Half size: the gap between pages 1 and 2 is on the screen.
    while (m_view->GetZoom().factor > 0.5)
      m_view->OnRequestZoomOut();
    ASSERT_TRUE(AppTest::PollEvents([this]() { return m_view->IsIdle(); }));
  }
  QWidget* Port() const { return m_view->GetPagesView()->GetGraphicsView()->viewport(); }
  QRectF PageOnScreen(quint32 pageNo) const {
    return m_view->GetPagesView()->GetGraphicsView()->viewportTransform().mapRect(
        m_view->GetMainPageItem(pageNo)->sceneBoundingRect());
  }
  QRectF ShownOnPage(quint32 pageNo) const {
    MainDocViewPageItem* item = m_view->GetMainPageItem(pageNo);
    return m_view->GetPagesView()->GetGraphicsView()->viewportTransform().mapRect(
        item->mapRectToScene(item->GetSnapshotSelection()));
  }
  void Send(QEvent::Type type, const QPoint& at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(Port(), &event);
  }
  // The boxes' texts; each box is answered.
  QStringList Drag(const QPoint& from, const QList<QPoint>& moves, const std::function<void()>& whileHeld = {}) {
    QStringList texts;
    AppTest::ModalScript script({[&texts](QWidget* box) {
      texts << AppTest::BoxText(box);
      qobject_cast<QDialog*>(box)->accept();
    }});
    Send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    for (const QPoint& p : moves)
      Send(QEvent::MouseMove, p, Qt::LeftButton);
    if (whileHeld)
      whileHeld();
    Send(QEvent::MouseButtonRelease, moves.isEmpty() ? from : moves.last(), Qt::NoButton);
    return texts;
  }
  static InteractionMode Selection() {
    InteractionMode mode;
    mode.mode = 1;
    return mode;
  }
  std::unique_ptr<DocumentTabView> m_view;
};

TEST_F(SnapshotTool, AReleaseCopiesWhatTheScreenShowsOfOnePage) {
  AppTest::DrainModalWatchers();
  const QRectF page1 = PageOnScreen(1);
  ASSERT_GT(page1.width(), 100);
  m_view->StartSnapshot();
  ASSERT_EQ(m_view->GetInteractionMode().selectionKind, 1);
  const QPoint a = page1.topLeft().toPoint() + QPoint(40, 50), b = a + QPoint(150, 90);
  const QImage screen = Port()->grab(QRect(a, b - QPoint(1, 1))).toImage().convertToFormat(QImage::Format_ARGB32);
  QRectF held;
  const QStringList texts = Drag(a, {a + QPoint(60, 30), b}, [&]() { held = ShownOnPage(1); });
  EXPECT_EQ(held, QRectF(QPointF(a), QPointF(b))) << "the page shows the rectangle while the button is held";
  ASSERT_EQ(texts.size(), 1);
  EXPECT_TRUE(texts[0].contains("The selected area has been copied to the clipboard.")) << texts[0].toStdString();
  EXPECT_TRUE(m_view->GetMainPageItem(1)->GetSnapshotSelection().isEmpty()) << "gone after the release";
  EXPECT_EQ(m_view->GetInteractionMode(), Selection());
  const QImage copied = QApplication::clipboard()->image().convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(copied.size(), QSize(150, 90));
  EXPECT_EQ(copied.size(), screen.size());
  int differing = 0, ink = 0;
  for (int y = 0; y < copied.height(); ++y)
    for (int x = 0; x < copied.width(); ++x) {
      differing += copied.pixel(x, y) != screen.pixel(x, y);
      ink += qGray(copied.pixel(x, y)) < 128;
    }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(ink, 50) << "the area holds text";
}

TEST_F(SnapshotTool, ADragAcrossTwoPagesKeepsToTheCurrentOneOrTheFirstItTouched) {
  AppTest::DrainModalWatchers();
  ASSERT_LT(PageOnScreen(1).bottom(), PageOnScreen(2).top()) << "a gap between the pages";
  const struct {
    int currentPage;
    bool fromGap;  // else from the bottom of page 1
    quint32 page;
  } cases[] = {
      {1, false, 1},  // both touched at once: the current page
      {2, false, 2},
      {1, true, 2},   // only page 2 touched: the current page is not among them
  };
  for (const auto& c : cases) {
    m_view->SetCurrentPage(c.currentPage);
    ASSERT_TRUE(AppTest::PollEvents([this]() { return m_view->IsIdle(); }));
    ASSERT_EQ(m_view->GetCurrentPageNo(), c.currentPage);
    const QRectF p1 = PageOnScreen(1), p2 = PageOnScreen(2);
    const QRectF chosen = c.page == 1 ? p1 : p2;
    const int x = int(p1.left()) + 30;
    const QPoint from(x, c.fromGap ? int((p1.bottom() + p2.top()) / 2) : int(p1.bottom()) - 40);
    const QPoint to(x + 100, int(p2.top()) + 40), further = to + QPoint(20, 20);
    m_view->StartSnapshot();
    QRectF held, later, otherShown;
    const QStringList texts = Drag(from, {to}, [&]() {
      held = ShownOnPage(c.page);
      otherShown = m_view->GetMainPageItem(c.page == 1 ? 2 : 1)->GetSnapshotSelection();
      // Later moves stay clipped to the chosen page.
      Send(QEvent::MouseMove, further, Qt::LeftButton);
      later = ShownOnPage(c.page);
    });
    EXPECT_EQ(held, QRectF(QPointF(from), QPointF(to)).intersected(chosen)) << c.currentPage << c.fromGap;
    EXPECT_TRUE(otherShown.isEmpty()) << c.currentPage << c.fromGap;
    EXPECT_EQ(later, QRectF(QPointF(from), QPointF(further)).intersected(chosen)) << c.currentPage << c.fromGap;
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].contains("copied to the clipboard")) << texts[0].toStdString();
    EXPECT_EQ(QApplication::clipboard()->image().size(),
              QSize(int(std::lround(later.width())), int(std::lround(later.height()))));
    EXPECT_EQ(m_view->GetInteractionMode(), Selection());
  }
}

// A page off the screen is not on offer: a drag on the left page of two that
// runs past the top of the view keeps to that page, not to the page laid out
// above it out of sight, so what is copied is what the person framed.
TEST_F(SnapshotTool, ADragPastTheViewKeepsToThePageOnTheScreen) {
  AppTest::DrainModalWatchers();
  m_view->SetViewMode(MainPagesView::TwoPage);
  ASSERT_TRUE(AppTest::PollEvents([this]() { return m_view->IsIdle(); }));
  m_view->SetCurrentPage(4);
  ASSERT_TRUE(AppTest::PollEvents([this]() { return m_view->IsIdle(); }));
  ASSERT_EQ(m_view->GetCurrentPageNo(), 4);
  ASSERT_TRUE(m_view->GetMainPageItem(3)->isVisible());
  ASSERT_FALSE(m_view->GetMainPageItem(1)->isVisible());
  const QRectF p1 = m_view->GetMainPageItem(1)->sceneBoundingRect(), p3 = PageOnScreen(3);
  ASSERT_LT(p1.bottom(), 0) << "the page above is out of sight";
  const int x = int(std::max(p1.left(), p3.left())) + 20;
  const QPoint from(x, int(p3.top()) + 60), to(x + 80, int(p1.bottom()) - 20);
  ASSERT_GT(QRectF(QPointF(from), QPointF(to)).normalized().intersected(p1).height(), 0);
  m_view->StartSnapshot();
  QRectF held;
  const QStringList texts = Drag(from, {to}, [&]() { held = ShownOnPage(3); });
  const QRectF framed = QRectF(QPointF(from), QPointF(to)).normalized().intersected(p3);
  EXPECT_EQ(held, framed);
  ASSERT_EQ(texts.size(), 1);
  EXPECT_TRUE(texts[0].contains("copied to the clipboard")) << texts[0].toStdString();
  EXPECT_EQ(QApplication::clipboard()->image().size(),
            QSize(int(std::lround(framed.width())), int(std::lround(framed.height()))));
}

// A drag cut short by a change of tool (no release) leaves the next
// snapshot free: it keeps to the page it is made on, not the one the cut
// drag had fixed.
TEST_F(SnapshotTool, ADragCutShortByAnotherToolLeavesTheNextSnapshotFree) {
  AppTest::DrainModalWatchers();
  m_view->SetCurrentPage(1);
  ASSERT_TRUE(AppTest::PollEvents([this]() { return m_view->IsIdle(); }));
  const QRectF p1 = PageOnScreen(1), p2 = PageOnScreen(2);
  ASSERT_LT(p1.bottom(), p2.top());
  m_view->StartSnapshot();
  const QPoint a = p2.topLeft().toPoint() + QPoint(30, 30);
  Send(QEvent::MouseButtonPress, a, Qt::LeftButton);
  Send(QEvent::MouseMove, a + QPoint(60, 40), Qt::LeftButton);
  ASSERT_FALSE(ShownOnPage(2).isEmpty());
  m_view->SetInteractionMode(Selection());
  m_view->StartSnapshot();
  const QPoint b = p1.topLeft().toPoint() + QPoint(40, 40), c = b + QPoint(100, 70);
  QRectF held;
  const QStringList texts = Drag(b, {c}, [&]() { held = ShownOnPage(1); });
  EXPECT_EQ(held, QRectF(QPointF(b), QPointF(c)));
  ASSERT_EQ(texts.size(), 1);
  EXPECT_TRUE(texts[0].contains("copied to the clipboard")) << texts[0].toStdString();
  EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(100, 70));
  EXPECT_EQ(m_view->GetInteractionMode(), Selection());
}

TEST_F(SnapshotTool, ADragBesideThePagesSelectsNothingAndSaysSo) {
  AppTest::DrainModalWatchers();
  const QRectF page1 = PageOnScreen(1), page2 = PageOnScreen(2);
  const int gap = int((page1.bottom() + page2.top()) / 2);
  ASSERT_GT(page2.top() - page1.bottom(), 2);
  QApplication::clipboard()->setText("before");
  const struct {
    QPoint from;
    QList<QPoint> moves;
  } cases[] = {
      {QPoint(int(page1.left()) + 10, gap), {QPoint(int(page1.left()) + 200, gap)}},  // along the gap
      {page1.center().toPoint(), {}},                                                  // a click
  };
  for (const auto& c : cases) {
    m_view->StartSnapshot();
    const QStringList texts = Drag(c.from, c.moves);
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].contains("No selection was made.")) << texts[0].toStdString();
    EXPECT_EQ(m_view->GetInteractionMode(), Selection());
    EXPECT_EQ(QApplication::clipboard()->text(), "before") << "nothing copied";
  }
}

} // namespace

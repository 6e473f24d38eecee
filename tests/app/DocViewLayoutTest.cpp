// Layout, zoom and render queue of the document views, offscreen, over the
// fake renderer: Letter pages at 96 dpi and content scale 1 (4/3 pixels per
// point) unless a case says otherwise.
#include "app/Common/UIHelpers.h"
#include "app/Views/BasicPageItem.h"
#include "app/Views/RenderingJob.h"
#include "app/Widgets/BasicScrollArea.h"
#include "app/Widgets/BasicScrollBar.h"
#include "tests/app/ViewTestDocView.h"

#include <QScrollBar>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace Brevanteclor::Vyk;
using AppTest::LetterPages;
using AppTest::ShownView;

class DocView : public ::testing::Test {
protected:
  void SetUp() override {
    // The test program's screen: 96 dpi, no device scaling.
    ASSERT_EQ(GetScreenDpi(), 96);
    ASSERT_EQ(GetDevicePixelRatio(), 1);
    m_content = GetContentScaleFactor();
    m_ui = GetUIScaleFactor();
    SetContentScaleFactor(1);
    SetUIScaleFactor(1);
  }
  void TearDown() override {
    SetContentScaleFactor(m_content);
    SetUIScaleFactor(m_ui);
  }
  double m_content = 1;
  double m_ui = 1;
};

// Counts a signal's emissions (without the Qt test module).
struct SignalCount {
  int n = 0;
  template <class Sender, class Signal> SignalCount(Sender* sender, Signal signal) {
    QObject::connect(sender, signal, [this] { ++n; });
  }
  int count() const { return n; }
  void clear() { n = 0; }
};

QRectF SceneRect(const ShownView& v, quint32 page) { return v.view->GetPageItem(page)->sceneBoundingRect(); }

TEST_F(DocView, JobsCompareOnWhatTheyAskFor) {
  const InteractionMode none;
  InteractionMode hand;
  hand.mode = 2;
  const RenderingJob base(3, QSize(816, 1056), 0, false, 0, 1, 1, 4.0 / 3, 4.0 / 3, none);
  struct Case {
    const char* what;
    RenderingJob other;
    bool equal;
  } cases[] = {
      {"same request", RenderingJob(3, QSize(816, 1056), 0, false, 0, 1, 1, 4.0 / 3, 4.0 / 3, none), true},
      {"interaction mode", RenderingJob(3, QSize(816, 1056), 0, false, 0, 1, 1, 4.0 / 3, 4.0 / 3, hand), false},
      {"pixels per point", RenderingJob(3, QSize(816, 1056), 0, false, 0, 1, 1, 2, 2, none), false},
      {"image size", RenderingJob(3, QSize(817, 1056), 0, false, 0, 1, 1, 4.0 / 3, 4.0 / 3, none), false},
      {"source", RenderingJob(3, QSize(816, 1056), 1, false, 0, 1, 1, 4.0 / 3, 4.0 / 3, none), false},
      {"class", RenderingJob(3, QSize(816, 1056), 0, false, 1, 1, 1, 4.0 / 3, 4.0 / 3, none), false},
      {"form fields", RenderingJob(3, QSize(816, 1056), 0, true, 0, 1, 1, 4.0 / 3, 4.0 / 3, none), false},
      {"render boxes",
       RenderingJob(3, QSize(816, 1056), 0, false, 0, 1, 1, 4.0 / 3, 4.0 / 3, none, {QRectF(0, 0, 10, 10)}), false},
  };
  for (Case& c : cases)
    EXPECT_EQ(base == c.other, c.equal) << c.what;
  // The image and the abort event are not part of the request.
  RenderingJob drawn(3, QSize(816, 1056), 0, false, 0, 1, 1, 4.0 / 3, 4.0 / 3, none);
  drawn.GetImage() = QImage(4, 4, QImage::Format_ARGB32);
  drawn.Abort();
  EXPECT_TRUE(base == drawn);
  drawn.Abort();
  EXPECT_TRUE(drawn.IsAborted());
  EXPECT_FALSE(base.IsAborted());
}

TEST_F(DocView, PointsAndPixels) {
  EXPECT_DOUBLE_EQ(BasicPageItem::GetPixelsPerPoint(), 4.0 / 3);
  EXPECT_EQ(BasicPageItem::PointsToPixels(QPointF(72, 144)), QPointF(96, 192));
  EXPECT_EQ(BasicPageItem::PixelsToPoints(QPointF(96, 192)), QPointF(72, 144));
  // The page-space point type and a flagged length convert alike; the flag
  // is passed on.
  EXPECT_EQ(BasicPageItem::PointsToPixels(Brevanteclor::Vyk::PointAUS(72, 144)), Brevanteclor::Vyk::PointAUS(96, 192));
  EXPECT_EQ(BasicPageItem::PixelsToPoints(Brevanteclor::Vyk::PointAUS(96, 192)), Brevanteclor::Vyk::PointAUS(72, 144));
  EXPECT_EQ(BasicPageItem::PointsToPixels(qMakePair(qreal(36), true)), qMakePair(qreal(48), true));
  EXPECT_EQ(BasicPageItem::PixelsToPoints(qMakePair(qreal(48), false)), qMakePair(qreal(36), false));
  // Dragged up and to the left: the page rectangle is the same, upright.
  for (const QRectF& dragged : {QRectF(100, 100, -40, -20), QRectF(60, 80, 40, 20)}) {
    const Brevanteclor::Vyk::RectAUS page = BasicPageItem::ScreenRectToPageRect(dragged);
    EXPECT_NEAR(page.x, 45, 1e-9);
    EXPECT_NEAR(page.y, 60, 1e-9);
    EXPECT_NEAR(page.width, 30, 1e-9);
    EXPECT_NEAR(page.height, 15, 1e-9);
  }
  // 96 dpi at content scale 3 is k = 4, as 144 dpi at scale 2.
  SetContentScaleFactor(3);
  EXPECT_DOUBLE_EQ(BasicPageItem::GetPixelsPerPoint(), 4);
  EXPECT_DOUBLE_EQ(BasicPageItem::PointsToPixels(qMakePair(qreal(612), false)).first, 2448);
  // An automatic (0) content scale counts as 1.
  SetContentScaleFactor(0);
  EXPECT_DOUBLE_EQ(BasicPageItem::GetPixelsPerPoint(), 4.0 / 3);
}

TEST_F(DocView, LetterPagesAtActualSize) {
  ShownView v(LetterPages(2), QSize(1000, 800));
  BasicPageItem* item = v.view->GetPageItem(1);
  EXPECT_EQ(item->boundingRect(), QRectF(0, 0, 816, 1056));
  EXPECT_EQ(item->GetPixelSize(), QSize(816, 1056));
  auto* mode = static_cast<ContinuousViewMode*>(v.view->GetViewMode());
  EXPECT_NEAR(mode->GetPagePosition(1).y(), 13.333, 1e-3);
  EXPECT_NEAR(mode->GetPagePosition(2).y(), 1082.667, 1e-3);
  // The content ends a margin below the last page: 1082.667 + 1056 + 13.333.
  int vValue = 0, vPage = 0, vMax = 0, hValue = 0, hPage = 0, hMax = 0;
  mode->GetScrollRanges(vValue, vPage, vMax, hValue, hPage, hMax);
  EXPECT_EQ(vMax + vPage, 2152);
  // On screen the pages are one margin (13.33 px) apart.
  // (placed on whole pixels)
  EXPECT_NEAR(SceneRect(v, 2).top() - SceneRect(v, 1).bottom(), 13.333, 1.0);
  EXPECT_EQ(SceneRect(v, 1).top(), 13);
  item->setScale(1.5);
  EXPECT_EQ(item->GetPixelSize(), QSize(1224, 1584));
  EXPECT_EQ(item->GetDevicePixelSize(), QSize(1224, 1584));
}

TEST_F(DocView, MarginsNeverVanish) {
  ShownView v(LetterPages(3), QSize(1000, 800));
  v.view->OnZoomToScale(0.05);
  auto* mode = static_cast<ContinuousViewMode*>(v.view->GetViewMode());
  EXPECT_DOUBLE_EQ(v.view->GetZoom().factor, 0.05);
  // 13.33 x 0.05 would be 0.67: a margin stays at least a pixel.
  EXPECT_NEAR(mode->GetPagePosition(1).y(), 1, 1e-9);
  EXPECT_GE(SceneRect(v, 2).top() - SceneRect(v, 1).bottom(), 1.0);
}

TEST_F(DocView, ZoomStepsAndEnds) {
  ShownView v(LetterPages(4), QSize(1000, 800));
  SignalCount zoomed(v.view.get(), &BasicDocView::ZoomChanged);
  struct Step {
    qreal from;
    bool in;
    qreal to;
  } steps[] = {{1, true, 1.25},    {1, false, 0.75}, {0.3, true, 0.5},
               {0.3, false, 0.25}, {3, true, 4},     {0.1, false, 0.05}};
  for (const Step& s : steps) {
    v.view->OnZoomToScale(s.from);
    ASSERT_DOUBLE_EQ(v.view->GetZoom().factor, s.from);
    if (s.in)
      v.view->OnRequestZoomIn();
    else
      v.view->OnRequestZoomOut();
    EXPECT_DOUBLE_EQ(v.view->GetZoom().factor, s.to) << s.from << (s.in ? " in" : " out");
    EXPECT_EQ(v.view->GetZoom().fitting, Factor);
  }
  // At the ends nothing changes and nothing is said.
  v.view->OnZoomToScale(4);
  zoomed.clear();
  v.view->OnRequestZoomIn();
  v.view->OnZoomToScale(0.05);
  zoomed.clear();
  v.view->OnRequestZoomOut();
  v.view->OnZoomToScale(0.05);
  EXPECT_EQ(zoomed.count(), 0);
  EXPECT_DOUBLE_EQ(v.view->GetZoom().factor, 0.05);
}

// Also in a turned view: the point is taken where the page is shown (a
// point of the unturned page would be sought at another place of a turned
// one, and the page would slide away from under the pointer).
TEST_F(DocView, ZoomAroundAPointKeepsThatPagePointInPlace) {
  for (const int turns : {0, 1, 2, 3}) {
    SCOPED_TRACE(turns * 90);
    ShownView v(LetterPages(6), QSize(1000, 800));
    for (int n = 0; n < turns; ++n)
      v.view->RotateCW();
    v.view->GoToPage(2, true);
    v.source->FinishAll();
    const QPoint marked(300, 400);
    BasicPageItem* item = v.view->GetPageItem(2);
    ASSERT_TRUE(item->sceneBoundingRect().contains(marked));
    const QPointF before = item->mapFromScene(QPointF(marked));
    v.view->ZoomAroundViewportPoint(marked, 1.5);
    EXPECT_DOUBLE_EQ(v.view->GetZoom().factor, 1.5);
    // The same point of the page is under the mark, within a pixel of rounding.
    const QPointF after = item->mapToScene(before);
    EXPECT_NEAR(after.x(), marked.x(), 1.5);
    EXPECT_NEAR(after.y(), marked.y(), 1.5);
    EXPECT_EQ(item->GetPixelSize(), QSize(1224, 1584));
  }
}

TEST_F(DocView, HostileZoomFactorsAreRefusedOrClamped) {
  ShownView v(LetterPages(2), QSize(1000, 800));
  SignalCount zoomed(v.view.get(), &BasicDocView::ZoomChanged);
  for (qreal refused : {0.0, -1.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
    v.view->OnZoomToScale(refused);
    EXPECT_DOUBLE_EQ(v.view->GetZoom().factor, 1) << refused;
  }
  EXPECT_EQ(zoomed.count(), 0);
  v.view->OnZoomToScale(99999);
  EXPECT_DOUBLE_EQ(v.view->GetZoom().factor, 4);
  EXPECT_EQ(v.view->GetPageItem(1)->GetPixelSize(), QSize(3264, 4224));
  v.view->OnZoomToScale(1e-9);
  EXPECT_DOUBLE_EQ(v.view->GetZoom().factor, 0.05);
  // An unknown fitting changes nothing.
  zoomed.clear();
  v.view->SetZoomFitting(5);
  EXPECT_EQ(zoomed.count(), 0);
  EXPECT_DOUBLE_EQ(v.view->GetZoom().factor, 0.05);
}

TEST_F(DocView, TypedZoomTexts) {
  struct Typed {
    const char* text;
    bool number;
    bool accepted;
    double factor;
  } cases[] = {{"150", true, true, 1.5}, {"33.333%", true, true, 0.3333}, {"0", true, false, 0},
               {"99999", true, true, 4}, {"12,5%", true, true, 0.125},    {"Fit Width", false, false, 0},
               {"", false, false, 0},    {"%", false, false, 0}};
  for (const Typed& t : cases) {
    double factor = -1;
    EXPECT_EQ(ZoomTable::ParsePercent(t.text, factor), t.number) << t.text;
    if (!t.number)
      continue;
    EXPECT_EQ(ZoomTable::Clamp(factor), t.accepted) << t.text;
    if (t.accepted) {
      EXPECT_NEAR(factor, t.factor, 1e-12) << t.text;
    }
  }
  EXPECT_EQ(ZoomTable::FactorText(0.3333), "33.33%");
  EXPECT_EQ(ZoomTable::FactorText(1.25), "125%");
}

TEST_F(DocView, FitWidthFollowsTheViewportAndFactorsDoNot) {
  ShownView v(LetterPages(3), QSize(1000, 800));
  v.view->OnFitPageWidthActionTriggered();
  const qreal viewportWidth = v.view->GetViewportSize().width();
  // The widest page plus its two margins fills the width.
  EXPECT_NEAR(v.view->GetZoom().factor, viewportWidth / (816 + 2 * 40.0 / 3), 1e-9);
  EXPECT_EQ(v.view->GetZoom().fitting, FitWidth);
  v.view->resize(600, 800);
  QApplication::processEvents();
  EXPECT_NEAR(v.view->GetZoom().factor, v.view->GetViewportSize().width() / (816 + 2 * 40.0 / 3), 1e-9);
  v.view->OnZoomToScale(1.25);
  v.view->resize(700, 800);
  QApplication::processEvents();
  EXPECT_DOUBLE_EQ(v.view->GetZoom().factor, 1.25);
  // Fit page: the whole page height with its margins fits.
  v.view->OnFitPageActionTriggered();
  EXPECT_NEAR(v.view->GetZoom().factor,
              std::min(v.view->GetViewportSize().width() / (816 + 80.0 / 3),
                       (v.view->GetViewportSize().height()) / (1056 + 80.0 / 3)),
              0.02);
}

TEST_F(DocView, FitWidthOfVeryWidePagesClampsAtTheSmallestFactor) {
  ShownView v(QVector<QSizeF>(2, QSizeF(30000, 500)), QSize(600, 400));
  v.view->OnFitPageWidthActionTriggered();
  EXPECT_DOUBLE_EQ(v.view->GetZoom().factor, 0.05);
  EXPECT_EQ(v.view->GetZoom().fitting, FitWidth);
}

// Fitting by the factors, in both kinds of layout: a clamp brings a zoom
// beyond the last factor back to it and says so once; a factor zoom is left
// alone by a fit; a zoom that is not a number becomes the first factor (kept
// as it is it would place every page at no position); actual size is 1.
TEST_F(DocView, FitPagesClampsToTheFactorsAndLeavesAFactorZoomAlone) {
  for (const int layout : {1, 0}) {
    SCOPED_TRACE(layout);
    ShownView v(LetterPages(2), QSize(1000, 800), layout);
    ASSERT_EQ(v.view->GetZoom().fitting, Factor);
    AbstractViewMode* mode = v.view->GetViewMode();
    ASSERT_EQ(mode->IsContinuous(), layout == 1);
    const auto layoutZoom = [mode] {
      QVector<QPointF> positions;
      QSet<quint32> visible, predicted;
      quint32 current = 0;
      qreal zoom = 0;
      bool horizontal = false, vertical = false;
      mode->GetVisiblePages(positions, visible, predicted, current, zoom, horizontal, vertical, true);
      return zoom;
    };
    qreal zoom = 6.0;
    EXPECT_TRUE(mode->FitPages(zoom, true));
    EXPECT_DOUBLE_EQ(zoom, 4.0);
    EXPECT_DOUBLE_EQ(layoutZoom(), 4.0);
    zoom = 6.0;
    EXPECT_FALSE(mode->FitPages(zoom, true)) << "the layout zoom is 4 already";
    EXPECT_DOUBLE_EQ(zoom, 4.0);
    zoom = 0.01;
    EXPECT_TRUE(mode->FitPages(zoom, true));
    EXPECT_DOUBLE_EQ(zoom, 0.05);
    zoom = std::nan("");
    EXPECT_FALSE(mode->FitPages(zoom, true)) << "0.05 is the first factor";
    EXPECT_DOUBLE_EQ(zoom, 0.05);
    EXPECT_DOUBLE_EQ(layoutZoom(), 0.05);
    zoom = 2.0;
    EXPECT_FALSE(mode->FitPages(zoom, false));
    EXPECT_DOUBLE_EQ(zoom, 2.0);
    EXPECT_DOUBLE_EQ(layoutZoom(), 0.05);
    v.view->SetZoomFitting(ActualSize);
    zoom = 3.0;
    EXPECT_TRUE(mode->FitPages(zoom, false));
    EXPECT_DOUBLE_EQ(zoom, 1.0);
    EXPECT_DOUBLE_EQ(layoutZoom(), 1.0);
  }
}

TEST_F(DocView, TwoPageContinuousLastRowAlone) {
  ShownView v(LetterPages(5), QSize(1800, 900), 3);
  auto* mode = static_cast<ContinuousViewMode*>(v.view->GetViewMode());
  EXPECT_EQ(mode->GetColumnsCount(), 2u);
  EXPECT_DOUBLE_EQ(mode->GetPagePosition(5).x(), mode->GetPagePosition(1).x());
  EXPECT_DOUBLE_EQ(mode->GetPagePosition(3).y(), mode->GetPagePosition(4).y());
  EXPECT_GT(mode->GetPagePosition(2).x(), mode->GetPagePosition(1).x() + 816);
  // A one-page document in a two-page layout has one column.
  for (const int layout : {2, 3}) {
    ShownView one(LetterPages(1), QSize(1000, 800), layout);
    EXPECT_EQ(one.view->GetViewMode()->IsContinuous(), layout == 3);
    EXPECT_EQ(one.view->GetViewMode()->GetColumnsCount(), 1u) << layout;
  }
}

TEST_F(DocView, GoToPageIgnoresPagesOutside) {
  ShownView v(LetterPages(4), QSize(1000, 800));
  SignalCount changed(v.view.get(), &BasicDocView::CurrentPageNoChanged);
  // Nor are there items for them.
  EXPECT_EQ(v.view->GetPageItem(0), nullptr);
  EXPECT_EQ(v.view->GetPageItem(5), nullptr);
  v.view->GoToPage(0, true);
  v.view->GoToPage(5, true);
  v.view->GoToLastPage();
  v.source->FinishAll();
  ASSERT_EQ(v.view->GetCurrentPageNo(), 4u);
  changed.clear();
  v.view->GoToNextPage();
  EXPECT_EQ(changed.count(), 0);
  EXPECT_EQ(v.view->GetCurrentPageNo(), 4u);
}

TEST_F(DocView, RotationTurnsPagesAndComesBack) {
  ShownView v(LetterPages(2), QSize(1200, 800));
  v.view->RotateCW();
  EXPECT_EQ(v.view->GetRotation(), 90);
  EXPECT_NEAR(SceneRect(v, 1).width(), 1056, 1e-6);
  EXPECT_NEAR(SceneRect(v, 1).height(), 816, 1e-6);
  EXPECT_EQ(v.view->GetPageOrientation(1), 1);
  // The turned page still sits a margin below the top, inside the viewport.
  EXPECT_NEAR(SceneRect(v, 1).top(), 40.0 / 3, 0.5);
  v.view->RotateCCW();
  EXPECT_EQ(v.view->GetRotation(), 0);
  for (int i = 0; i < 4; ++i)
    v.view->RotateCW();
  EXPECT_EQ(v.view->GetRotation(), 0);
  EXPECT_EQ(v.view->GetPageOrientation(1), 0);
}

TEST_F(DocView, OneLineScrollQueuesNothingNew) {
  ShownView v(LetterPages(8), QSize(1000, 800));
  v.view->GoToPage(3, true);
  v.source->FinishAll();
  v.source->ClearRecords();
  // One line: 20 points.
  v.view->MoveVerticalFromCurrentPosition(qRound(20 * BasicPageItem::GetPixelsPerPoint()));
  EXPECT_TRUE(v.source->GetAddedJobs().isEmpty());
  EXPECT_TRUE(v.source->GetRemovals().isEmpty());
  // A second pass without movement queues nothing either.
  v.view->UpdateVisiblePages(0, true);
  EXPECT_TRUE(v.source->GetAddedJobs().isEmpty());
}

// In the main view a scroll-bar step while a neighbour page is still being
// drawn leaves the view where it is; once the neighbours are drawn the same
// step moves it. The thumbnail strip never waits.
TEST_F(DocView, AVerticalStepWaitsForTheNeighbourPages) {
  for (const int kind : {MainDocViewKind, ThumbnailsViewKind}) {
    SCOPED_TRACE(kind);
    FakeRenderSource source(LetterPages(8));
    AppTest::TestDocView view(&source, kind);
    view.resize(1000, 800);
    view.show();
    QApplication::processEvents();
    view.SetLayout(1);
    view.InitView();
    source.FinishAll();
    view.GoToPage(3, true);
    ASSERT_FALSE(view.AllPredictionRendered()) << "the neighbours of page 3 wait";
    QScrollBar* bar = view.GetScrollArea()->GetScrollBar(Qt::Vertical);
    const int before = bar->value();
    const QRectF page3 = view.GetPageItem(3)->sceneBoundingRect();
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    if (kind == MainDocViewKind) {
      EXPECT_EQ(bar->value(), before);
      EXPECT_EQ(bar->sliderPosition(), before);
      EXPECT_EQ(view.GetPageItem(3)->sceneBoundingRect(), page3);
      source.FinishAll();
      ASSERT_TRUE(view.AllPredictionRendered());
      bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    }
    EXPECT_GT(bar->value(), before);
    EXPECT_LT(view.GetPageItem(3)->sceneBoundingRect().top(), page3.top());
  }
}

// A page item that counts how often it was shown or hidden in its scene
// (where each change marks the scene for repainting).
class VisibilityCountingItem : public BasicPageItem {
public:
  using BasicPageItem::BasicPageItem;
  int changes = 0;

protected:
  QVariant itemChange(GraphicsItemChange change, const QVariant& value) override {
    if (change == ItemVisibleHasChanged && scene())
      ++changes;
    return BasicPageItem::itemChange(change, value);
  }
};

struct VisibilityCountingFactory : AbstractPageItemFactory {
  BasicPageItem* CreatePageItem(PageRenderSource* source, quint32 pageNo, BasicDocView* view,
                                QGraphicsItem* parent) override {
    return new VisibilityCountingItem(source, pageNo, view, parent);
  }
};

int VisibilityChanges(const BasicDocView& view, quint32 page) {
  return static_cast<VisibilityCountingItem*>(view.GetPageItem(page))->changes;
}

// Of a long document the first layout shows the pages it places on screen
// and hides every other page; later layouts touch only the pages that come
// into view or leave it.
TEST_F(DocView, PagesOffScreenAreHiddenAndThenLeftAlone) {
  FakeRenderSource source(LetterPages(300));
  AppTest::TestDocView view(&source, MainDocViewKind, std::make_shared<VisibilityCountingFactory>());
  view.resize(1000, 800);
  view.show();
  QApplication::processEvents();
  view.SetLayout(1);
  view.InitView();
  source.FinishAll();
  const QSet<quint32> first = view.GetVisiblePages();
  ASSERT_FALSE(first.isEmpty());
  ASSERT_TRUE(first.contains(1u));
  QVector<int> before(301);
  for (quint32 n = 1; n <= 300; ++n) {
    EXPECT_EQ(view.GetPageItem(n)->isVisible(), first.contains(n)) << n;
    before[int(n)] = VisibilityChanges(view, n);
  }
  // Going far: the pages left are hidden, the pages reached are shown, and
  // all the others are not touched.
  view.GoToPage(200, true);
  source.FinishAll();
  const QSet<quint32> second = view.GetVisiblePages();
  ASSERT_TRUE(second.contains(200u));
  for (quint32 n = 1; n <= 300; ++n) {
    EXPECT_EQ(view.GetPageItem(n)->isVisible(), second.contains(n)) << n;
    EXPECT_EQ(VisibilityChanges(view, n) - before[int(n)], first.contains(n) != second.contains(n) ? 1 : 0) << n;
  }
}

TEST_F(DocView, LeavingPagesDropTheirJobsAndImages) {
  ShownView v(LetterPages(10), QSize(1000, 800), 1, false);
  // Pages 1 and 2 (and neighbour 3) wait; none is drawn yet.
  QList<RenderingJobPtr> waiting = v.source->GetWaitingJobs();
  ASSERT_FALSE(waiting.isEmpty());
  EXPECT_EQ(v.source->GetWaitingPages().first(), 1u);
  v.view->GoToPage(8, true);
  for (const RenderingJobPtr& job : waiting)
    EXPECT_TRUE(job->IsAborted()) << job->GetPageNo();
  for (quint32 page : v.source->GetWaitingPages())
    EXPECT_GE(page, 6u);
  // A result that was already being drawn is ignored on arrival.
  waiting.first()->GetImage() = QImage(10, 10, QImage::Format_ARGB32);
  emit v.source->PageRendered(nullptr, waiting.first());
  EXPECT_FALSE(v.view->GetPageItem(waiting.first()->GetPageNo())->HasImage());
  // A page that leaves both sets loses its image and is drawn again on return.
  v.source->FinishAll();
  EXPECT_TRUE(v.view->GetPageItem(8)->HasImage());
  v.view->GoToPage(1, true);
  EXPECT_FALSE(v.view->GetPageItem(8)->HasImage());
  v.source->FinishAll();
  v.source->ClearRecords();
  v.view->GoToPage(8, true);
  bool queuedEight = false;
  for (const RenderingJobPtr& job : v.source->GetAddedJobs())
    queuedEight = queuedEight || job->GetPageNo() == 8;
  EXPECT_TRUE(queuedEight);
}

// Scrolling down a viewport at a time while the renderer is still busy: a
// page whose job waits and that moves between the view and its neighbours
// has that job taken back and is queued afresh; no page is left without a
// job while it waits, and a drawn page that becomes a neighbour keeps its
// image.
TEST_F(DocView, PagesMovingBetweenViewAndNeighboursAreQueuedAfresh) {
  ShownView v(LetterPages(10), QSize(1000, 800), 1, false);
  v.source->ClearRecords();
  const int step = int(v.view->GetViewportSize().height());
  int requeued = 0;
  for (int move = 0; move < 6; ++move) {
    // Only the first page of the view is drawn each time; the rest still wait.
    v.source->FinishPage(v.source->GetWaitingPages().value(0));
    const QSet<quint32> visibleBefore = v.view->GetVisiblePages();
    const QSet<quint32> predictedBefore = v.view->GetPredictedPages();
    QSet<quint32> drawnBefore;
    for (quint32 page : visibleBefore)
      if (v.view->GetPageItem(page)->HasImage())
        drawnBefore.insert(page);
    v.view->MoveVerticalFromCurrentPosition(step);
    const QSet<quint32> visible = v.view->GetVisiblePages();
    const QSet<quint32> predicted = v.view->GetPredictedPages();
    QSet<quint32> removed;
    for (const auto& removal : v.source->GetRemovals())
      removed.insert(removal.pageNo);
    QSet<quint32> added;
    for (const RenderingJobPtr& job : v.source->GetAddedJobs())
      added.insert(job->GetPageNo());
    for (quint32 page : removed) {
      const bool moved = (predictedBefore.contains(page) && visible.contains(page)) ||
                         (visibleBefore.contains(page) && predicted.contains(page));
      if (moved) {
        EXPECT_TRUE(added.contains(page)) << "page " << page << " lost its job at move " << move;
        ++requeued;
      }
    }
    for (quint32 page : visible + predicted) {
      const BasicPageItem* item = v.view->GetPageItem(page);
      EXPECT_TRUE(item->HasImage() || item->GetPendingJob()) << "page " << page << " at move " << move;
    }
    for (quint32 page : drawnBefore)
      if (predicted.contains(page))
        EXPECT_TRUE(v.view->GetPageItem(page)->HasImage()) << "page " << page << " at move " << move;
    v.source->ClearRecords();
  }
  EXPECT_GT(requeued, 0);
  // Every page in view is drawn once its job is done.
  v.source->FinishAll();
  for (quint32 page : v.view->GetVisiblePages())
    EXPECT_TRUE(v.view->GetPageItem(page)->HasImage()) << page;
}

// A zoom before the pages are drawn drops their jobs for the old size: they
// would be drawn only to be thrown away. The pages are queued at the new size.
TEST_F(DocView, AZoomDropsTheJobsForTheOldSize) {
  ShownView v(LetterPages(6), QSize(1000, 800), 1, false);
  const QList<RenderingJobPtr> waiting = v.source->GetWaitingJobs();
  ASSERT_FALSE(waiting.isEmpty());
  v.view->ZoomToScale(false, 1.5);
  for (const RenderingJobPtr& job : waiting)
    EXPECT_TRUE(job->IsAborted()) << job->GetPageNo();
  bool queuedLarger = false;
  for (const RenderingJobPtr& job : v.source->GetWaitingJobs()) {
    EXPECT_FALSE(job->IsAborted()) << job->GetPageNo();
    queuedLarger = queuedLarger || job->GetImageSize().width() == qRound(816 * 1.5);
  }
  EXPECT_TRUE(queuedLarger);
  v.source->FinishAll();
  for (quint32 page : v.view->GetVisiblePages())
    EXPECT_EQ(v.view->GetPageItem(page)->GetImage().width(), qRound(816 * 1.5)) << page;
}

TEST_F(DocView, JumpWaitsForItsPagesAndAFailureStillCommits) {
  ShownView v(LetterPages(30), QSize(1000, 800));
  SignalCount errors(v.view.get(), &BasicDocView::RendererException);
  const QRectF before = SceneRect(v, 1);
  v.view->GoToPage(20);
  EXPECT_TRUE(v.view->IsUpdatePending());
  // The shown pages stay until the target pages are drawn.
  EXPECT_EQ(SceneRect(v, 1), before);
  EXPECT_TRUE(v.view->GetPageItem(1)->isVisible());
  const QList<quint32> waiting = v.source->GetWaitingPages();
  ASSERT_TRUE(waiting.contains(20u));
  ASSERT_TRUE(v.source->FailPage(20));
  EXPECT_EQ(errors.count(), 1);
  v.source->FinishAll();
  EXPECT_FALSE(v.view->IsUpdatePending());
  EXPECT_EQ(v.view->GetCurrentPageNo(), 20u);
  EXPECT_TRUE(v.view->GetPageItem(20)->isVisible());
  EXPECT_FALSE(v.view->GetPageItem(1)->isVisible());
  // The failed page shows white at its place, near the top of the viewport.
  EXPECT_NEAR(SceneRect(v, 20).top(), 40.0 / 3, 1.0);
  EXPECT_TRUE(v.view->GetPageItem(20)->HasImage());
}

// Changed pages are drawn again where they are in view; a range that
// reaches past either end of the document updates the pages it covers and
// nothing beyond them.
TEST_F(DocView, ChangedPagesInViewAreDrawnAgain) {
  struct Case {
    quint32 first, last;
  };
  for (const Case& c : {Case{1, 3}, Case{0, 3}, Case{2, 10}, Case{0, 0xffffffffu}, Case{5, 4}}) {
    ShownView v(LetterPages(10), QSize(1000, 800));
    const QSet<quint32> inView = v.view->GetVisiblePages() + v.view->GetPredictedPages();
    ASSERT_FALSE(inView.isEmpty());
    v.source->ClearRecords();
    v.view->UpdateFromModel(c.first, c.last);
    QSet<quint32> queued;
    for (const RenderingJobPtr& job : v.source->GetAddedJobs())
      queued.insert(job->GetPageNo());
    for (quint32 n = 1; n <= 10; ++n) {
      const bool changed = n >= c.first && n <= c.last;
      EXPECT_EQ(queued.contains(n), changed && inView.contains(n)) << c.first << ".." << c.last << " page " << n;
      if (inView.contains(n))
        EXPECT_EQ(v.view->GetPageItem(n)->HasImage(), !changed) << c.first << ".." << c.last << " page " << n;
    }
    v.source->FinishAll();
    for (quint32 n : v.view->GetVisiblePages())
      EXPECT_TRUE(v.view->GetPageItem(n)->HasImage()) << n;
  }
}

// Two jumps in a row (two thumbnails clicked quickly): the view ends on the
// second page, and that is the page it reports as current.
TEST_F(DocView, ASecondJumpBeforeTheFirstIsDrawnEndsOnTheSecondPage) {
  ShownView v(LetterPages(30), QSize(1000, 800));
  v.source->FinishAll();
  SignalCount changes(v.view.get(), &BasicDocView::CurrentPageNoChanged);
  v.view->GoToPage(10);
  v.view->GoToPage(20);
  EXPECT_TRUE(v.view->GetPageItem(1)->isVisible()) << "the shown pages stay until the target is drawn";
  EXPECT_TRUE(v.source->GetWaitingPages().contains(20u));
  v.source->FinishAll();
  EXPECT_FALSE(v.view->IsUpdatePending());
  EXPECT_EQ(v.view->GetCurrentPageNo(), 20u);
  EXPECT_TRUE(v.view->GetPageItem(20)->isVisible());
  EXPECT_FALSE(v.view->GetPageItem(10)->isVisible());
  EXPECT_NEAR(SceneRect(v, 20).top(), 40.0 / 3, 1.0);
  EXPECT_GE(changes.count(), 1);
}

// A jump to the page that is current while the view shows a later part of
// it brings the page's top into view.
TEST_F(DocView, AJumpToTheCurrentPageShowsItsTop) {
  ShownView v(LetterPages(30), QSize(1000, 800));
  v.view->GoToPage(5, true);
  v.source->FinishAll();
  v.view->MoveVerticalFromCurrentPosition(300);
  v.source->FinishAll();
  ASSERT_EQ(v.view->GetCurrentPageNo(), 5u);
  ASSERT_LT(SceneRect(v, 5).top(), -250);
  v.view->GoToPage(5);
  v.source->FinishAll();
  EXPECT_FALSE(v.view->IsUpdatePending());
  EXPECT_EQ(v.view->GetCurrentPageNo(), 5u);
  EXPECT_NEAR(SceneRect(v, 5).top(), 40.0 / 3, 1.0);
  EXPECT_EQ(v.view->GetScrollValue(Qt::Vertical), v.view->GetSliderPosition(Qt::Vertical));
}

TEST_F(DocView, ResultsOfTheOtherViewKindAreIgnored) {
  ShownView v(LetterPages(3), QSize(1000, 800), 1, false);
  const RenderingJobPtr pending = v.view->GetPageItem(1)->GetPendingJob();
  ASSERT_TRUE(pending);
  auto foreign =
      std::make_shared<RenderingJob>(1, pending->GetImageSize(), ThumbnailsViewKind, false, 0, 1, 1,
                                     pending->GetPixelsPerPointX(), pending->GetPixelsPerPointY(), InteractionMode());
  foreign->GetImage() = QImage(pending->GetImageSize(), QImage::Format_ARGB32);
  emit v.source->PageRendered(nullptr, foreign);
  EXPECT_FALSE(v.view->GetPageItem(1)->HasImage());
  // A job that differs from the pending one only in pixels per point is not its result.
  auto other = std::make_shared<RenderingJob>(1, pending->GetImageSize(), MainDocViewKind, false, 0, 1, 1, 2, 2,
                                              InteractionMode());
  other->GetImage() = QImage(pending->GetImageSize(), QImage::Format_ARGB32);
  emit v.source->PageRendered(nullptr, other);
  EXPECT_FALSE(v.view->GetPageItem(1)->HasImage());
  // A job for a page beyond the document is dropped.
  auto beyond =
      std::make_shared<RenderingJob>(99, pending->GetImageSize(), MainDocViewKind, false, 0, 1, 1,
                                     pending->GetPixelsPerPointX(), pending->GetPixelsPerPointY(), InteractionMode());
  beyond->GetImage() = QImage(pending->GetImageSize(), QImage::Format_ARGB32);
  emit v.source->PageRendered(nullptr, beyond);
  ASSERT_TRUE(v.source->FinishPage(1));
  EXPECT_TRUE(v.view->GetPageItem(1)->HasImage());
}

TEST_F(DocView, SinglePageSnapsToSlots) {
  ShownView v(LetterPages(4), QSize(1000, 800), 0);
  auto* mode = static_cast<DiscreteViewMode*>(v.view->GetViewMode());
  // Actual size: a page is taller than the viewport, so a slot is a page plus margins.
  const int slot = mode->GetSlotHeight();
  EXPECT_EQ(slot, qRound(1056 + 80.0 / 3));
  EXPECT_EQ(v.view->GetVisiblePages(), QSet<quint32>{1});
  const int h = int(v.view->GetViewportSize().height());
  // The viewport shows 40 % of the next slot: back to the end of this one.
  const int forty = slot - h + int(h * 0.4);
  EXPECT_EQ(mode->SnapVerticalValue(forty), slot - h);
  // 60 %: on to the next slot.
  const int sixty = slot - h + int(h * 0.6);
  EXPECT_EQ(mode->SnapVerticalValue(sixty), slot);
  // Inside a slot nothing snaps.
  EXPECT_EQ(mode->SnapVerticalValue(10), 10);
  v.view->GoToPage(3, true);
  EXPECT_EQ(v.view->GetVisiblePages(), QSet<quint32>{3});
  EXPECT_EQ(v.view->GetPredictedPages(), (QSet<quint32>{2, 4}));
}

TEST_F(DocView, TwoPageLastRowAndPredictions) {
  ShownView v(LetterPages(5), QSize(1800, 900), 2);
  v.view->GoToPage(5, true);
  EXPECT_EQ(v.view->GetVisiblePages(), QSet<quint32>{5});
  EXPECT_EQ(v.view->GetPredictedPages(), (QSet<quint32>{3, 4}));
  v.view->OnZoomToScale(0.05);
  v.view->GoToPage(1, true);
  // At the smallest zoom the two pages of a row stay apart.
  EXPECT_GE(SceneRect(v, 2).left() - SceneRect(v, 1).right(), 1.0 - 1e-9);
}

TEST_F(DocView, HugePageImagesStayUnderTheCap) {
  ShownView v(QVector<QSizeF>{QSizeF(14400, 14400), QSizeF(1e12, std::nan(""))}, QSize(800, 600));
  v.view->OnZoomToScale(4);
  const QSize size = v.view->GetPageItem(1)->GetDevicePixelSize();
  EXPECT_LE(qint64(size.width()) * size.height(), BasicPageItem::kMaxImagePixels);
  EXPECT_EQ(size.width(), size.height());
  // A page of no usable size still gets a small, drawable item.
  const QSizeF odd = v.view->GetPageItem(2)->GetPageSizeInPoints();
  EXPECT_GE(odd.height(), 1);
  EXPECT_LE(odd.width(), 200000);
}

TEST_F(DocView, ManyPagesOpenAndJumpQuickly) {
  ShownView v(LetterPages(10000), QSize(1000, 800));
  v.view->GoToPage(9999, true);
  v.source->FinishAll();
  EXPECT_EQ(v.view->GetCurrentPageNo(), 9999u);
  int withImage = 0;
  for (quint32 n = 1; n <= 10000; ++n)
    withImage += v.view->GetPageItem(n)->HasImage() ? 1 : 0;
  // A screenful plus the neighbours hold images, nothing else.
  EXPECT_LE(withImage, 4);
}

} // namespace

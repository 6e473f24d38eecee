// The main view's pages offscreen over the fake renderer: the document's page
// layout as a view mode, switching layouts at the current page, a busy view
// leaving its pages unturned, the probe's description in whole pixels, and a
// view that goes drops its jobs through the renderer.
#include "app/Views/MainPagesView.h"
#include "app/Common/UIHelpers.h"
#include "app/Options/MainUIOptions.h"
#include "app/Views/AbstractViewMode.h"
#include "app/Views/BasicPageItem.h"
#include "app/Views/GraphicsView.h"
#include "tests/app/FakeRenderSource.h"
#include "tests/app/ViewerPreferencesGuard.h"

#include <QApplication>
#include <QJsonArray>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace Brevanteclor::Vyk;

// Records the jobs a view drops through the source.
class RecordingSource : public FakeRenderSource {
public:
  using FakeRenderSource::FakeRenderSource;
  void AbortJob(const RenderingJobPtr& job) override {
    aborted << job;
    FakeRenderSource::AbortJob(job);
  }
  QList<RenderingJobPtr> aborted;
};

class MainPages : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(GetScreenDpi(), 96);
    m_content = GetContentScaleFactor();
    SetContentScaleFactor(1);
    m_source.reset(new RecordingSource(QVector<QSizeF>(10, QSizeF(612, 792))));
    m_view.reset(new MainPagesView(m_source.get(), nullptr));
    m_view->resize(1000, 800);
    m_view->show();
    QApplication::processEvents();
    m_view->InitView();
    m_source->FinishAll();
  }
  void TearDown() override {
    m_view.reset();
    SetContentScaleFactor(m_content);
  }
  std::unique_ptr<RecordingSource> m_source;
  std::unique_ptr<MainPagesView> m_view;
  double m_content = 1;
};

TEST_F(MainPages, DocumentPageLayoutsAsViewModes) {
  const struct {
    int pageLayout;
    int viewMode;
  } cases[] = {{0, -1}, {1, 1}, {2, 3}, {3, 3}, {4, 2}, {5, 2}, {6, -1}, {-1, -1}, {1 << 30, -1}};
  for (const auto& c : cases)
    EXPECT_EQ(MainPagesView::ViewModeOfPageLayout(c.pageLayout), c.viewMode) << c.pageLayout;
}

TEST_F(MainPages, ContinuousAtStartWithLetterPagesInWholePixels) {
  EXPECT_EQ(m_view->GetViewMode(), MainPagesView::SinglePageContinuous);
  EXPECT_FALSE(m_view->IsTwoPageLayout());
  QJsonArray onScreen, viewport;
  m_view->DescribeScreen(onScreen, viewport);
  ASSERT_GE(onScreen.size(), 1);
  EXPECT_EQ(onScreen[0].toArray()[0].toInt(), 1);
  EXPECT_EQ(onScreen[0].toArray()[3].toInt(), 816);
  EXPECT_EQ(onScreen[0].toArray()[4].toInt(), 1056);
  // Drawn once the arrived picture is painted, not before.
  EXPECT_FALSE(onScreen[0].toArray()[5].toBool()) << "arrived, not yet painted";
  m_view->GetGraphicsView()->viewport()->repaint();
  onScreen = QJsonArray();
  m_view->DescribeScreen(onScreen, viewport);
  ASSERT_GE(onScreen.size(), 1);
  EXPECT_TRUE(onScreen[0].toArray()[5].toBool()) << "drawn";
  EXPECT_TRUE(m_view->AreVisiblePagesDrawn());
  EXPECT_EQ(m_view->DescribeVisible(), QJsonArray({1, 1}));
}

TEST_F(MainPages, SwitchingLayoutsKeepsTheCurrentPage) {
  m_view->GoToPage(5, true);
  m_source->FinishAll();
  ASSERT_EQ(m_source->GetCurrentPageNo(), 5u);
  int changes = 0;
  QObject::connect(m_view.get(), &MainPagesView::ViewModeChanged, [&](int) { ++changes; });
  m_view->SetViewMode(MainPagesView::TwoPageContinuous);
  m_source->FinishAll();
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(m_view->IsTwoPageLayout());
  EXPECT_EQ(m_source->GetCurrentPageNo(), 5u);
  EXPECT_TRUE(m_view->GetVisiblePages().contains(5));
  // Page 5 and 6 share a row.
  EXPECT_EQ(m_view->GetPageItem(5)->sceneBoundingRect().top(), m_view->GetPageItem(6)->sceneBoundingRect().top());
  // The same mode again, or no mode at all, changes nothing.
  m_view->SetViewMode(MainPagesView::TwoPageContinuous);
  m_view->SetViewMode(7);
  m_view->SetViewMode(-1);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(m_view->GetViewMode(), MainPagesView::TwoPageContinuous);
  m_view->SetViewMode(MainPagesView::SinglePage);
  m_source->FinishAll();
  EXPECT_TRUE(m_view->IsDiscreteViewMode());
  EXPECT_EQ(m_source->GetCurrentPageNo(), 5u);
  EXPECT_EQ(m_view->GetVisiblePages(), QSet<quint32>({5}));
}

TEST_F(MainPages, TheDocumentsLayoutIsTakenOnlyWhenTheOptionSaysSo) {
  // Nor the stored word for all documents: the view keeps its layout.
  const AppTest::ViewerPreferencesGuard restore(false, false);
  MainUIOptions* options = MainUIOptions::Instance();
  m_view->ApplyPageLayoutPreference(3);
  EXPECT_EQ(m_view->GetViewMode(), MainPagesView::SinglePageContinuous);
  options->SetReadApplyDocViewerPreferences(true);
  m_view->ApplyPageLayoutPreference(0);
  EXPECT_EQ(m_view->GetViewMode(), MainPagesView::SinglePageContinuous) << "no key reads as SinglePage";
  m_view->ApplyPageLayoutPreference(4);
  EXPECT_EQ(m_view->GetViewMode(), MainPagesView::TwoPage);
}

// The document's own layout, taken after the first layout, shows its pages
// laid out in it at once: page 2 beside page 1 in "Two Page", with the bars
// and the pages in view of that layout (a layout measured but not applied
// would leave the pages where the continuous column put them, until the
// user scrolled).
TEST_F(MainPages, TheDocumentsLayoutShowsItsPagesAtOnce) {
  const AppTest::ViewerPreferencesGuard restore(true, false);
  m_view->ApplyPageLayoutPreference(4);
  ASSERT_EQ(m_view->GetViewMode(), MainPagesView::TwoPage);
  const QRectF first = m_view->GetPageItem(1)->sceneBoundingRect();
  const QRectF second = m_view->GetPageItem(2)->sceneBoundingRect();
  EXPECT_TRUE(m_view->GetPageItem(2)->isVisible());
  EXPECT_NEAR(second.top(), first.top(), 1.0);
  EXPECT_GT(second.left(), first.right());
  EXPECT_TRUE(m_view->GetVisiblePages().contains(2u));
  EXPECT_FALSE(m_view->GetVisiblePages().contains(3u));
}

// A document layout the view has no mode for keeps the mode it has, and the
// mode measures the pages again: a page turned since shows in its new extent.
TEST_F(MainPages, ALayoutWithoutAModeMeasuresTheCurrentModeAgain) {
  const AppTest::ViewerPreferencesGuard restore(true, false);
  AbstractViewMode* const before = static_cast<BasicDocView*>(m_view.get())->GetViewMode();
  ASSERT_NE(before, nullptr);
  // SinglePage (also no key), a value past the six, and no PDF document.
  const int layouts[] = {0, 6, -1};
  // Where the mode's last layout puts the pages (page 2 sits below page 1's
  // extent).
  const auto placed = [before] {
    QVector<QPointF> positions;
    QSet<quint32> visible, predicted;
    quint32 current = 0;
    qreal zoom = 0;
    bool horizontal = false, vertical = false;
    before->GetVisiblePages(positions, visible, predicted, current, zoom, horizontal, vertical, true);
    return positions;
  };
  quint16 turn = 0;
  for (const int layout : layouts) {
    turn = quint16((turn + 90) % 180);
    m_view->GetPageItem(1)->SetRotation(turn);
    const QVector<QPointF> stale = placed();
    m_view->ApplyPageLayoutPreference(layout);
    EXPECT_EQ(m_view->GetViewMode(), MainPagesView::SinglePageContinuous) << layout;
    EXPECT_EQ(static_cast<BasicDocView*>(m_view.get())->GetViewMode(), before) << layout;
    const QVector<QPointF> measured = placed();
    ASSERT_EQ(measured.size(), 10) << layout;
    EXPECT_NE(measured[1], stale[1]) << layout;
    before->UpdateLayout();
    EXPECT_EQ(placed(), measured) << layout;
  }
}

// Without the document's own choices, the stored word lays every document
// out: the four layouts by name, anything else one continuous column; with
// neither choice the view keeps the layout it has.
TEST_F(MainPages, TheStoredLayoutWordIsUsedWhenTheDocumentsOwnIsNotRead) {
  const AppTest::ViewerPreferencesGuard restore(false, true);
  MainUIOptions* options = MainUIOptions::Instance();
  const struct {
    const char* word;
    int mode;
  } cases[] = {{"Two Page", MainPagesView::TwoPage},
               {"Automatic", MainPagesView::SinglePageContinuous},
               {"Single Page", MainPagesView::SinglePage},
               {"Two Page Continuous", MainPagesView::TwoPageContinuous},
               {"two page", MainPagesView::SinglePageContinuous},
               {"Two Page", MainPagesView::TwoPage},
               {"", MainPagesView::SinglePageContinuous},
               {"Single Page Continuous", MainPagesView::SinglePageContinuous}};
  for (const auto& c : cases) {
    options->SetViewerPreferencesPageLayout(c.word);
    // The document's TwoPageLeft is not read.
    m_view->ApplyPageLayoutPreference(4);
    EXPECT_EQ(m_view->GetViewMode(), c.mode) << c.word;
  }
  // The document's own choice, when read, wins over the word.
  options->SetReadApplyDocViewerPreferences(true);
  options->SetViewerPreferencesPageLayout("Single Page");
  m_view->ApplyPageLayoutPreference(2);
  EXPECT_EQ(m_view->GetViewMode(), MainPagesView::TwoPageContinuous);
  // Neither: the layout stays as it is.
  options->SetReadApplyDocViewerPreferences(false);
  options->SetUseViewerPreferencesForAllDocs(false);
  m_view->ApplyPageLayoutPreference(4);
  EXPECT_EQ(m_view->GetViewMode(), MainPagesView::TwoPageContinuous);
}

TEST_F(MainPages, ABusyViewLeavesItsPagesUnturned) {
  InteractionMode busy;
  busy.mode = 1;
  busy.locked = true;
  m_view->SetInteractionMode(busy);
  m_view->RotateCW();
  EXPECT_EQ(m_view->GetPageItem(1)->GetRotation(), 0);
  // The view's turn went on meanwhile; the next one turns the pages to it.
  EXPECT_EQ(m_view->GetRotation(), 90);
  m_view->SetInteractionMode(InteractionMode());
  m_view->RotateCW();
  EXPECT_EQ(m_view->GetPageItem(1)->GetRotation(), 180);
  // The interaction record goes into the jobs.
  m_view->SetInteractionMode(busy);
  m_source->ClearRecords();
  m_view->RotateCCW();
  for (const RenderingJobPtr& job : m_source->GetAddedJobs())
    EXPECT_TRUE(job->GetInteractionMode() == busy);
}

TEST_F(MainPages, AViewThatGoesDropsItsJobsThroughTheSource) {
  m_view->GoToPage(9, true);
  const QList<RenderingJobPtr> waiting = m_source->GetWaitingJobs();
  ASSERT_FALSE(waiting.isEmpty());
  m_view.reset();
  EXPECT_GE(m_source->aborted.size(), 1);
  for (const RenderingJobPtr& job : waiting)
    EXPECT_TRUE(job->IsAborted());
}

} // namespace

// Find next in one document view: each search of the same text goes on to the
// next hit, page by page as pdftotext reads the words; the search past the
// last hit finds nothing and the next one starts again at page 1; a new text
// leads the recent searches, once.
#include "app/Main/SearchTextController.h"
#include "app/Conversion/ProgressMonitorWRT.h"
#include "app/Dialogs/ConversionProgressDialog.h"
#include "app/Options/MainUIOptions.h"
#include "app/Views/DocumentTabView.h"
#include "app/Views/MainDocViewOverlay.h"
#include "app/Views/MainDocViewPageItem.h"
#include "app/Views/MainPagesView.h"
#include "app/Views/OverlayProbeState.h"
#include "app/Widgets/BasicScrollArea.h"
#include "app/Widgets/BasicScrollBar.h"
#include "app/Wrappers/ConversionController.h"
#include "app/Wrappers/ConversionDocument.h"
#include "app/Wrappers/PdfDocument.h"
#include "tests/app/AnnotationTestSupport.h"
#include "tests/app/AppTestEnvironment.h"
#include "tests/app/DocumentTestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QGraphicsView>
#include <QJsonArray>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <thread>

namespace {

using namespace Brevanteclor::Vyk;

// A run's outcome as the engine might give it, beyond what a real text
// yields: the searcher's page and hit are set from outside (an explicit
// instantiation may name private members), then its completion is handed to
// the controller as the run's signal would.
using Searcher = SearchTextController::TextSearcher;
// Each tag's friend returns the member pointer that its instantiation names.
template <typename Tag, typename Tag::Type Member> struct MemberOf {
  friend typename Tag::Type Get(Tag) { return Member; }
};
struct SearcherTag {
  using Type = Searcher* SearchTextController::*;
  friend Type Get(SearcherTag);
};
struct PageTag {
  using Type = quint32 Searcher::*;
  friend Type Get(PageTag);
};
struct HitTag {
  using Type = RectAUS Searcher::*;
  friend Type Get(HitTag);
};
// Whether a run holds the searcher's lock is read the same way.
struct RunLockTag {
  using Type = QMutex Searcher::*;
  friend Type Get(RunLockTag);
};
template struct MemberOf<SearcherTag, &SearchTextController::m_searcher>;
template struct MemberOf<PageTag, &Searcher::m_pageNo>;
template struct MemberOf<HitTag, &Searcher::m_hit>;
template struct MemberOf<RunLockTag, &Searcher::m_mutex>;

void SetSearchOutcome(SearchTextController& controller, quint32 pageNo, const RectAUS& hit) {
  Searcher* searcher = controller.*Get(SearcherTag());
  searcher->*Get(PageTag()) = pageNo;
  searcher->*Get(HitTag()) = hit;
}

bool RunHoldsItsLock(SearchTextController& controller) {
  QMutex& runLock = (controller.*Get(SearcherTag()))->*Get(RunLockTag());
  if (!runLock.tryLock())
    return true;
  runLock.unlock();
  return false;
}

class SearchTextRoad : public ::testing::Test {
protected:
  static void SetUpTestSuite() { AppTest::StartLibraries(); }
  void SetUp() override {
    m_recent = MainUIOptions::Instance()->GetRecentSearches();
    ASSERT_TRUE(m_dir.isValid());
    m_path = m_dir.filePath("four.pdf");
    ASSERT_TRUE(QFile::copy(AppTest::Corpus("004-pdflatex-4-pages/pdflatex-4-pages.pdf"), m_path));
    m_view.reset(new DocumentTabView(new PdfDocument(m_path, QString(), nullptr), nullptr));
    m_view->resize(1000, 800);
    m_view->show();
    m_view->InitView();
    ASSERT_TRUE(AppTest::PollEvents([this]() { return m_view->IsIdle(); }));
  }
  void TearDown() override {
    m_view.reset();
    MainUIOptions::Instance()->SetRecentSearches(m_recent);
  }

  // One find next to its end: the page of the hit (0 for none) and where the
  // view marks it.
  quint32 FindNext(const QString& text, QJsonArray* mark = nullptr) {
    SearchTextController* search = m_view->GetSearchTextController();
    QSignalSpy done(search, &SearchTextController::SearchingSessionDone);
    search->SearchNext(text);
    // The progress box over the view goes once the run has ended.
    QPointer<QWidget> box(OverlayProbeState::ShownDialog(m_view->GetOverlay()));
    EXPECT_TRUE(qobject_cast<ConversionProgressDialog*>(box.data()));
    EXPECT_TRUE(AppTest::PollEvents([&done]() { return done.count() == 1; }));
    EXPECT_TRUE(AppTest::PollEvents([&box]() { return box.isNull(); }));
    const QJsonArray hit = m_view->DescribeHit();
    if (mark)
      *mark = hit;
    return hit.isEmpty() ? 0u : quint32(hit[0].toInt());
  }

  // How often pdftotext reads the word on each page.
  QVector<int> WordsPerPage(const QString& word) const {
    QVector<int> counts;
    for (int page = 1; page <= 4; ++page) {
      QByteArray text;
      EXPECT_EQ(
          AppTest::Run("pdftotext", {"-f", QString::number(page), "-l", QString::number(page), m_path, "-"}, &text), 0);
      counts << QString::fromUtf8(text).count(word);
    }
    return counts;
  }

  QStringList m_recent;
  QTemporaryDir m_dir;
  QString m_path;
  std::unique_ptr<DocumentTabView> m_view;
};

TEST_F(SearchTextRoad, EachHitInTurnThenABoxPastTheLastThenFromPageOneAgain) {
  AppTest::ModalAnswerer modal;
  const QVector<int> expected = WordsPerPage("Kjift");
  int total = 0;
  for (int n : expected)
    total += n;
  ASSERT_GT(total, 4);
  QVector<int> found(4, 0);
  QJsonArray first, previous;
  for (int i = 0; i < total; ++i) {
    QJsonArray mark;
    const quint32 page = FindNext("Kjift", &mark);
    ASSERT_GE(page, 1u) << "hit " << i + 1;
    ASSERT_LE(page, 4u);
    ++found[int(page) - 1];
    ASSERT_EQ(mark.size(), 5) << "hit " << i + 1 << " is marked on its page, which is shown";
    EXPECT_EQ(quint32(mark[0].toInt()), page);
    EXPECT_NE(mark, previous) << "hit " << i + 1 << " is another one";
    if (i == 0)
      first = mark;
    previous = mark;
  }
  EXPECT_EQ(found, expected);
  EXPECT_TRUE(modal.errors.isEmpty()) << modal.errors.join("\n").toStdString();
  // Past the last hit: the run is over, said in a box, and the mark goes.
  EXPECT_EQ(FindNext("Kjift"), 0u);
  ASSERT_EQ(modal.errors.size(), 1);
  EXPECT_EQ(modal.errors[0].trimmed(), "No matches found.");
  modal.errors.clear();
  EXPECT_TRUE(m_view->DescribeHit().isEmpty());
  // The same text again starts at page 1, with the first hit.
  QJsonArray again;
  EXPECT_EQ(FindNext("Kjift", &again), quint32(first[0].toInt()));
  EXPECT_EQ(again, first);
  EXPECT_TRUE(modal.errors.isEmpty()) << modal.errors.join("\n").toStdString();
  // A text found nowhere says so too, and no mark stays.
  EXPECT_EQ(FindNext("Zqxwv"), 0u);
  ASSERT_EQ(modal.errors.size(), 1);
  EXPECT_EQ(modal.errors[0].trimmed(), "No matches found.");
  EXPECT_TRUE(m_view->DescribeHit().isEmpty());
}

// Removing the shown hit (Escape, a selection drag, a copy) starts the next
// search afresh at page 1: the engine's search is reset and so is the page
// the searcher goes on from, else the next run starts at the removed hit's
// page and passes over the hits before it.
TEST_F(SearchTextRoad, RemovingTheHitStartsTheNextSearchAtPageOne) {
  AppTest::ModalAnswerer modal;
  QJsonArray first;
  ASSERT_EQ(FindNext("Kjift", &first), 1u);
  quint32 page = 1;
  for (int i = 0; i < 10 && page == 1; ++i)
    page = FindNext("Kjift");
  ASSERT_GT(page, 1u) << "a hit past page 1";
  m_view->GetSearchTextController()->ClearHighlight();
  EXPECT_TRUE(m_view->DescribeHit().isEmpty());
  QJsonArray again;
  EXPECT_EQ(FindNext("Kjift", &again), 1u);
  EXPECT_EQ(again, first);
  EXPECT_TRUE(modal.errors.isEmpty()) << modal.errors.join("\n").toStdString();
}

// A find that would wait for the run in progress never comes back: the test
// program ends with the message rather than hang.
void FindThatMustNotWait(SearchTextController* search, const char* text, const char* message) {
  std::mutex watch;
  std::condition_variable back;
  bool returned = false;
  std::thread watchdog([&]() {
    std::unique_lock<std::mutex> lock(watch);
    if (!back.wait_for(lock, std::chrono::seconds(60), [&returned]() { return returned; })) {
      fprintf(stderr, "%s\n", message);
      std::_Exit(1);
    }
  });
  search->SearchNext(text);
  {
    std::lock_guard<std::mutex> lock(watch);
    returned = true;
  }
  back.notify_one();
  watchdog.join();
}

// A find of the same text asked for while a run goes on shows its own
// progress box and keeps the view busy, but never reads the searcher's lock:
// the run holds it for its whole length, and a find that waited for it would
// leave the progress box's Cancel out of reach until the run ended. Here the
// run waits for the engine's lock, which this thread holds: a find that
// waited for the run would never come back.
TEST_F(SearchTextRoad, AFindOfTheSameTextDuringARunLeavesTheRunItsPage) {
  AppTest::ModalAnswerer modal;
  QJsonArray first;
  ASSERT_EQ(FindNext("Kjift", &first), 1u);
  SearchTextController* search = m_view->GetSearchTextController();
  QSignalSpy done(search, &SearchTextController::SearchingSessionDone);
  ConversionDocument* document = m_view->GetDocument();
  document->LockConversionDocument();
  search->SearchNext("Kjift");
  ASSERT_TRUE(AppTest::PollEvents([search]() { return RunHoldsItsLock(*search); }));
  QWidget* running = OverlayProbeState::ShownDialog(m_view->GetOverlay());
  FindThatMustNotWait(search, "Kjift", "A second find waited for the run in progress");
  EXPECT_TRUE(RunHoldsItsLock(*search)) << "the run goes on";
  QWidget* shown = OverlayProbeState::ShownDialog(m_view->GetOverlay());
  EXPECT_TRUE(qobject_cast<ConversionProgressDialog*>(shown));
  EXPECT_NE(shown, running) << "a new progress box over the view";
  EXPECT_TRUE(m_view->GetInteractionMode().locked) << "the view stays busy";
  document->UnlockConversionDocument();
  ASSERT_TRUE(AppTest::PollEvents([&done]() { return done.count() == 1; }));
  QApplication::processEvents();
  EXPECT_EQ(done.count(), 1) << "one run, one end";
  EXPECT_FALSE(m_view->GetInteractionMode().locked);
  const QJsonArray next = m_view->DescribeHit();
  ASSERT_EQ(next.size(), 5);
  EXPECT_NE(next, first) << "the run went on to the next hit";
  EXPECT_TRUE(modal.errors.isEmpty()) << modal.errors.join("\n").toStdString();
}

// A new text asked for while a run goes on never reads the run's lock: it
// gets its own progress box, leads the recent searches and becomes the text
// the next find goes on with, while the running search keeps its request
// and ends once. Here too the run waits for the engine's lock, held by this
// thread: a find that waited for the run would never come back.
TEST_F(SearchTextRoad, ANewTextDuringARunIsRecordedAndTheRunKeepsItsRequest) {
  AppTest::ModalAnswerer modal;
  MainUIOptions::Instance()->SetRecentSearches({"text"});
  QJsonArray first;
  ASSERT_EQ(FindNext("Kjift", &first), 1u);
  SearchTextController* search = m_view->GetSearchTextController();
  QSignalSpy done(search, &SearchTextController::SearchingSessionDone);
  ConversionDocument* document = m_view->GetDocument();
  document->LockConversionDocument();
  search->SearchNext("Kjift");
  ASSERT_TRUE(AppTest::PollEvents([search]() { return RunHoldsItsLock(*search); }));
  QWidget* running = OverlayProbeState::ShownDialog(m_view->GetOverlay());
  FindThatMustNotWait(search, "blind", "A find of a new text waited for the run in progress");
  EXPECT_TRUE(RunHoldsItsLock(*search)) << "the run goes on";
  QWidget* shown = OverlayProbeState::ShownDialog(m_view->GetOverlay());
  EXPECT_TRUE(qobject_cast<ConversionProgressDialog*>(shown));
  EXPECT_NE(shown, running) << "a new progress box over the view";
  EXPECT_EQ(MainUIOptions::Instance()->GetRecentSearches(), QStringList({"blind", "Kjift", "text"}));
  EXPECT_TRUE(m_view->GetInteractionMode().locked) << "the view stays busy";
  document->UnlockConversionDocument();
  ASSERT_TRUE(AppTest::PollEvents([&done]() { return done.count() == 1; }));
  QApplication::processEvents();
  EXPECT_EQ(done.count(), 1) << "one run, one end";
  EXPECT_FALSE(m_view->GetInteractionMode().locked);
  const QJsonArray next = m_view->DescribeHit();
  ASSERT_EQ(next.size(), 5);
  EXPECT_NE(next, first) << "the run found the next hit of its own text";
  EXPECT_TRUE(modal.errors.isEmpty()) << modal.errors.join("\n").toStdString();
  // "blind" is now the text gone on with: asked again, it leaves the list
  // alone and searches on from the hit.
  EXPECT_GE(FindNext("blind"), 1u);
  EXPECT_EQ(MainUIOptions::Instance()->GetRecentSearches(), QStringList({"blind", "Kjift", "text"}));
  EXPECT_TRUE(modal.errors.isEmpty()) << modal.errors.join("\n").toStdString();
}

TEST_F(SearchTextRoad, ANewTextLeadsTheRecentSearchesOnce) {
  AppTest::ModalAnswerer modal;
  MainUIOptions::Instance()->SetRecentSearches({"text", "Kjift", "blind"});
  EXPECT_EQ(FindNext("Kjift"), 1u);
  EXPECT_EQ(MainUIOptions::Instance()->GetRecentSearches(), QStringList({"Kjift", "text", "blind"}));
  // Going on with the same text leaves the list alone.
  FindNext("Kjift");
  EXPECT_EQ(MainUIOptions::Instance()->GetRecentSearches(), QStringList({"Kjift", "text", "blind"}));
  EXPECT_EQ(FindNext("blind"), 1u);
  EXPECT_EQ(MainUIOptions::Instance()->GetRecentSearches(), QStringList({"blind", "Kjift", "text"}));
  // An empty text is a new text too, though the engine then refuses it.
  EXPECT_EQ(FindNext(""), 0u);
  EXPECT_EQ(MainUIOptions::Instance()->GetRecentSearches(), QStringList({"", "blind", "Kjift", "text"}));
}

// After every search the view is back in its default tool (here the
// selection tool, chosen before the snapshot tool), not busy: after a hit, a
// miss and a refusal alike. An empty text goes to the engine, which refuses
// it: an error box over the view says so, and its code reaches the log.
TEST_F(SearchTextRoad, AfterEachSearchTheViewIsInItsDefaultToolAndAnEmptyTextIsAnErrorOverTheView) {
  struct Box {
    QString kind;
    QWidget* parent;
  };
  QList<Box> boxes;
  QTimer answerer;
  answerer.setInterval(5);
  QObject::connect(&answerer, &QTimer::timeout, [&boxes]() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible())
      return;
    boxes.append({QString::fromLatin1(modal->metaObject()->className()), modal->parentWidget()});
    if (auto* dialog = qobject_cast<QDialog*>(modal))
      dialog->reject();
  });
  answerer.start();
  m_view->OnInteractionToolSelected();
  InteractionMode selection;
  selection.mode = 1;
  const struct {
    QString text;
    bool hit;
    const char* box;
  } cases[] = {{"Kjift", true, nullptr},
               {"Zqxwv", false, "Brevanteclor::Vyk::InfoMessageDialog"},
               {"", false, "Brevanteclor::Vyk::ErrorMessageDialog"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    boxes.clear();
    m_view->StartSnapshot();
    ASSERT_NE(m_view->GetInteractionMode(), selection);
    EXPECT_EQ(FindNext(c.text) != 0, c.hit);
    EXPECT_EQ(m_view->GetInteractionMode(), selection);
    ASSERT_EQ(boxes.size(), c.box ? 1 : 0);
    if (c.box) {
      EXPECT_EQ(boxes[0].kind, c.box);
    }
  }
  // The refusal's box is the view's.
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_EQ(boxes[0].parent, m_view.get());
  EXPECT_TRUE(AppTest::ReadMainLog().contains("WRT::wrongParam"));
  EXPECT_TRUE(m_view->DescribeHit().isEmpty());
}

// The search thread ends each run with one word, found or not.
TEST_F(SearchTextRoad, TheSearchThreadEndsEachRunWithItsOutcome) {
  SearchTextController::TextSearcher searcher(m_view->GetDocument(), nullptr);
  // The searcher's progress is the converter's kind of work: its generic
  // stage says "Converting".
  ASSERT_TRUE(searcher.GetMonitor());
  {
    ProgressMonitorWRT* monitor = searcher.GetMonitor();
    QSignalSpy stage(monitor, &ProgressMonitorWRT::ProgressSetMessage);
    int64_t first = 0, last = 0;
    ASSERT_TRUE(monitor->Show(first, last));
    monitor->SetMessage(Brevanteclor::WRT::ProgressMonitor::Generic);
    monitor->Hide();
    monitor->Reset();
    ASSERT_EQ(stage.size(), 1);
    EXPECT_EQ(stage.at(0).at(0).toString(), "Converting");
  }
  QSignalSpy completed(&searcher, &SearchTextController::TextSearcher::SearchTextCompleted);
  QSignalSpy cancelled(&searcher, &SearchTextController::TextSearcher::SearchTextCancelled);
  QSignalSpy failed(&searcher, &SearchTextController::TextSearcher::ConversionError);
  const struct {
    QString text;
    bool found;
    int completed;
    int failed;
  } runs[] = {{"Kjift", true, 1, 0}, {"Zzqxw", false, 2, 0}};
  for (const auto& run : runs) {
    SCOPED_TRACE(run.text.toStdString());
    searcher.Start(run.text, false, false);
    ASSERT_TRUE(searcher.wait(60000));
    QCoreApplication::processEvents();
    EXPECT_EQ(searcher.IsFound(), run.found);
    EXPECT_EQ(completed.count(), run.completed);
    EXPECT_EQ(failed.count(), run.failed);
    EXPECT_EQ(cancelled.count(), 0);
  }
}

// Where the view goes for a hit: only the part of the hit on its page is
// looked at, so a hit running past the edges of a page wholly in view moves
// nothing; a hit on a page below the view brings it into view.
TEST_F(SearchTextRoad, AHitIsJudgedByItsPartOnItsPage) {
  m_view->OnZoomToScale(0.5);
  ASSERT_TRUE(AppTest::PollEvents([this]() { return m_view->IsIdle(); }));
  BasicScrollBar* vertical = m_view->GetPagesView()->GetScrollArea()->GetScrollBar(Qt::Vertical);
  ASSERT_TRUE(m_view->GetPagesView()->GetVisiblePages().contains(1));
  const struct {
    const char* what;
    quint32 page;
    RectAUS hit;
    bool moves;
  } cases[] = {
      {"past the right and bottom edges of a page in view", 1, RectAUS(100, 100, 5000, 5000), false},
      {"wholly in view", 1, RectAUS(100, 100, 50, 20), false},
      {"on a page below the view", 4, RectAUS(100, 600, 50, 20), true},
  };
  // A real run first: the searcher exists and has found something.
  AppTest::ModalAnswerer modal;
  ASSERT_EQ(FindNext("Kjift"), 1u);
  SearchTextController* search = m_view->GetSearchTextController();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    vertical->setValue(0);
    QApplication::processEvents();
    const int before = vertical->value();
    SetSearchOutcome(*search, c.page, c.hit);
    ASSERT_TRUE(QMetaObject::invokeMethod(search, "OnSearchTextCompleted", Qt::DirectConnection));
    QApplication::processEvents();
    ASSERT_EQ(m_view->DescribeHit().size(), 5);
    EXPECT_EQ(m_view->DescribeHit()[0].toInt(), int(c.page));
    EXPECT_EQ(vertical->value() != before, c.moves) << before << " " << vertical->value();
    // The page the view went to is the current one.
    if (c.moves) {
      EXPECT_EQ(m_view->GetCurrentPageNo(), int(c.page));
    }
  }
}

// The point the view is brought to for a hit is put in the middle of the
// viewport: for a hit whose top left is in view and whose bottom right is
// below it, that is the bottom-right corner; for a hit on a page that the
// page-at-a-time mode does not show, it is the hit's centre. Each point is
// read where the view marks the hit, and the two differ by half the hit's
// height, so taking one for the other shows.
TEST_F(SearchTextRoad, AHitOutOfViewIsBroughtToTheMiddleByItsCornerOrItsCentre) {
  AppTest::ModalAnswerer modal;
  ASSERT_EQ(FindNext("Kjift"), 1u);
  SearchTextController* search = m_view->GetSearchTextController();
  QGraphicsView* graphics = m_view->GetGraphicsView();
  ASSERT_TRUE(graphics);
  BasicScrollBar* vertical = m_view->GetPagesView()->GetScrollArea()->GetScrollBar(Qt::Vertical);
  // Where a point of the hit, in item pixels, now sits in the viewport.
  const auto shownAt = [&](quint32 page, const QPointF& itemPoint) {
    MainDocViewPageItem* item = m_view->GetPageItem(page);
    return graphics->mapFromScene(item->mapToScene(itemPoint));
  };
  const auto complete = [&](quint32 page, const RectAUS& hit) {
    SetSearchOutcome(*search, page, hit);
    ASSERT_TRUE(QMetaObject::invokeMethod(search, "OnSearchTextCompleted", Qt::DirectConnection));
    QApplication::processEvents();
  };

  // Continuous pages at half size: page 2 runs past the viewport's bottom.
  m_view->OnZoomToScale(0.5);
  ASSERT_TRUE(AppTest::PollEvents([this]() { return m_view->IsIdle(); }));
  vertical->setValue(0);
  QApplication::processEvents();
  MainDocViewPageItem* second = m_view->GetPageItem(2);
  ASSERT_TRUE(second && second->isVisible());
  const QRectF shown = graphics->mapToScene(graphics->viewport()->rect()).boundingRect();
  const QPointF bottomInItem = second->mapFromScene(QPointF(shown.left() + 1, shown.bottom()));
  ASSERT_GT(second->boundingRect().bottom(), bottomInItem.y() + 200) << "page 2 goes on below the view";
  ASSERT_GT(bottomInItem.y(), 60) << "page 2 starts in the view";
  // From 40 pixels above the viewport's bottom to 160 below it.
  const QRectF below(40, bottomInItem.y() - 40, 100, 200);
  const QPointF belowAt = BasicPageItem::PixelsToPoints(below.topLeft());
  const QPointF belowSize = BasicPageItem::PixelsToPoints(QPointF(below.width(), below.height()));
  complete(2, RectAUS(belowAt.x(), belowAt.y(), belowSize.x(), belowSize.y()));
  ASSERT_NE(vertical->value(), 0);
  const int middle = graphics->viewport()->height() / 2;
  EXPECT_NEAR(shownAt(2, below.bottomRight()).y(), middle, 2) << "the bottom-right corner is in the middle";

  // One page at a time, at twice the size: page 3 is not shown.
  m_view->SetViewMode(MainPagesView::SinglePage);
  m_view->OnZoomToScale(2);
  ASSERT_TRUE(AppTest::PollEvents([this]() { return m_view->IsIdle(); }));
  m_view->GetPagesView()->GoToPage(1, true);
  QApplication::processEvents();
  ASSERT_FALSE(m_view->GetPageItem(3)->isVisible());
  const RectAUS hidden(100, 300, 100, 200);
  complete(3, hidden);
  EXPECT_EQ(m_view->GetCurrentPageNo(), 3);
  const QRectF hiddenPixels = BasicPageItem::PointsToPixelsRect(QRectF(100, 300, 100, 200));
  // At this size the viewport has a horizontal scroll bar of its own.
  EXPECT_NEAR(shownAt(3, hiddenPixels.center()).y(), graphics->viewport()->height() / 2, 2)
      << "the hit's centre is in the middle";
  EXPECT_TRUE(modal.errors.isEmpty()) << modal.errors.join("\n").toStdString();
}

// A search cancelled from its progress box ends as cancelled: the old hit
// goes and the view is its default tool again; the next search then runs as
// any other, from page 1. The run is held on the engine's lock while the
// cancel comes, so that it cannot end before it.
TEST_F(SearchTextRoad, AfterACancelledSearchTheNextRunsFromPageOne) {
  AppTest::ModalAnswerer modal;
  QJsonArray first;
  ASSERT_EQ(FindNext("Kjift", &first), 1u);
  ASSERT_EQ(FindNext("Kjift") != 0, true);
  SearchTextController* search = m_view->GetSearchTextController();
  QSignalSpy done(search, &SearchTextController::SearchingSessionDone);
  QSignalSpy cancelled(search->*Get(SearcherTag()), &Searcher::SearchTextCancelled);
  QSignalSpy failed(search->*Get(SearcherTag()), &Searcher::ConversionError);
  ConversionDocument* document = m_view->GetDocument();
  document->LockConversionDocument();
  search->SearchNext("Kjift");
  ASSERT_TRUE(AppTest::PollEvents([search]() { return RunHoldsItsLock(*search); }));
  // The box's Cancel reaches the monitor on this thread.
  (search->*Get(SearcherTag()))->GetMonitor()->OnProcessAbort();
  document->UnlockConversionDocument();
  ASSERT_TRUE(AppTest::PollEvents([&done]() { return done.count() == 1; }));
  EXPECT_EQ(cancelled.count(), 1);
  EXPECT_EQ(failed.count(), 0);
  EXPECT_TRUE(m_view->DescribeHit().isEmpty()) << "the old hit is no answer";
  EXPECT_FALSE(m_view->GetInteractionMode().locked);
  EXPECT_TRUE(modal.errors.isEmpty()) << modal.errors.join("\n").toStdString();
  QJsonArray again;
  EXPECT_EQ(FindNext("Kjift", &again), 1u);
  EXPECT_EQ(again, first);
  EXPECT_EQ(cancelled.count(), 1);
  EXPECT_TRUE(modal.errors.isEmpty()) << modal.errors.join("\n").toStdString();
}

// Starting a copy removes the shown hit and restarts the search: the next
// find goes from page 1 again.
TEST_F(SearchTextRoad, StartingACopyRemovesTheHitAndTheNextSearchStartsAtPageOne) {
  AppTest::ModalAnswerer modal;
  QJsonArray first;
  ASSERT_EQ(FindNext("Kjift", &first), 1u);
  ASSERT_NE(FindNext("Kjift"), 0u);
  ASSERT_FALSE(m_view->DescribeHit().isEmpty());
  m_view->OnInteractionToolSelected();
  m_view->GetConversionController()->ConvertToClipboard();
  EXPECT_TRUE(m_view->DescribeHit().isEmpty());
  ASSERT_TRUE(AppTest::PollEvents([this]() { return m_view->IsIdle() && !m_view->GetInteractionMode().locked; }));
  QJsonArray again;
  EXPECT_EQ(FindNext("Kjift", &again), 1u);
  EXPECT_EQ(again, first);
}

// A jump to a point of a page makes that page the current one, even where
// the page before it still fills most of the view.
TEST_F(SearchTextRoad, AJumpToAPointOfAPageMakesItCurrent) {
  ASSERT_EQ(m_view->GetCurrentPageNo(), 1);
  // Page 2's top left at the viewport's bottom edge: page 1 fills the view.
  m_view->GetPagesView()->ScrollToPagePosition(2, QPoint(0, 790), QPointF(0, 0));
  QApplication::processEvents();
  EXPECT_EQ(m_view->GetCurrentPageNo(), 2);
}

} // namespace

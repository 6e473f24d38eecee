// The rendering thread's queues over a document whose pages draw only when
// the test lets them: replacement, priorities, giving way to another thread,
// failures and stopping.
#include "app/Main/Renderer.h"
#include "app/Wrappers/ConversionDocument.h"
#include "app/Wrappers/PdfDocument.h"
#include "common/ErrorNames.h"
#include "tests/app/AnnotationTestSupport.h"
#include "tests/app/DocumentTestSupport.h"
#include "tests/app/FakeConversionPage.h"

#include <QAtomicInt>
#include <QElapsedTimer>
#include <QMutex>
#include <QRecursiveMutex>
#include <QThread>
#include <QWaitCondition>
#include <gtest/gtest.h>
#include <memory>

namespace Vyk = Brevanteclor::Vyk;
namespace KOB = Brevanteclor::KOB;

namespace {

// Pages that draw until the gate opens or their job is aborted.
class GatedDocument : public Vyk::ConversionDocument {
public:
  GatedDocument() = default;
  // The gate is opened first so that a drawing waiting at it can return, and then the renderer is
  // stopped. Both have to happen in this destructor: the rendering thread uses this class's
  // overrides, mutex and condition, which are gone by the time the base destructor runs.
  ~GatedDocument() override {
    Open();
    StopRenderer();
  }
  bool HasConversionSelection() const override { return false; }
  bool CanDeselectLast() const override { return false; }
  quint32 GetPageCount() const override { return 10; }
  void LockNativeDocument() override { m_lock.lock(); }
  void UnlockNativeDocument() override { m_lock.unlock(); }
  // The order matters. The rendering thread holds the native lock while it draws, so locking
  // before the abort would leave the caller waiting behind a closed gate.
  void BeginNativeAccess() override {
    GetRenderer()->AbortJobForAccess();
    LockNativeDocument();
  }
  // The lock is released before the renderer is told, so that it can take the lock again as soon
  // as it goes on.
  void EndNativeAccess() override {
    UnlockNativeDocument();
    GetRenderer()->OnAccessReleased();
  }
  std::shared_ptr<Vyk::ConversionPage> GetPage(quint32 pageNo) override;

  void Close() {
    QMutexLocker lock(&m_mutex);
    m_open = false;
  }
  void Open() {
    QMutexLocker lock(&m_mutex);
    m_open = true;
    m_changed.wakeAll();
  }
  // Pages whose drawing started, in order.
  QList<quint32> Started() {
    // The rendering thread appends to this list, so callers get a copy made under the mutex.
    QMutexLocker lock(&m_mutex);
    return m_started;
  }
  // Runs on the rendering thread, called from GatedPage::Render. The page is noted before the
  // wait, so Started() also lists drawings that are later aborted, and a page drawn twice appears
  // twice. The tests use this both to know that a job is in progress and to count restarts.
  void Draw(quint32 pageNo, const std::shared_ptr<Vyk::RenderingAbortEvent>& abort) {
    QMutexLocker lock(&m_mutex);
    m_started << pageNo;
    QElapsedTimer timer;
    timer.start();
    // Aborting a job does not wake m_changed, so the wait ends every 2 ms to look at the abort
    // event again. The wait gives up m_mutex meanwhile, which lets Open(), Close() and Started()
    // run. After 20 seconds the drawing goes on even with the gate closed, so a failing test does
    // not hang.
    while (!m_open && !(abort && abort->IsAborted()) && timer.elapsed() < 20000)
      m_changed.wait(&m_mutex, 2);
    // Asked again after the loop because the gate may have opened as well: an aborted job throws
    // even then and is not taken for a finished drawing.
    if (abort && abort->IsAborted())
      throw KOB::Errors(KOB::GetErrorName(KOB::aborted), "Draw", __LINE__);
  }

private:
  // Two locks with separate tasks. This one is the document's native lock and may be held for a
  // whole drawing, and it is recursive so that its holder can take it again. m_mutex guards just
  // the gate and the list for short moments, so a test can call Started() while a drawing is
  // stuck.
  QRecursiveMutex m_lock;
  QMutex m_mutex;
  QWaitCondition m_changed;
  // The gate starts open: a test that does not call Close() gets its pages drawn at once.
  bool m_open = true;
  QList<quint32> m_started;
};

class GatedPage : public Vyk::FakeConversionPage {
public:
  GatedPage(GatedDocument* document, quint32 pageNo)
      : FakeConversionPage(document, pageNo, Vyk::SizeAUS(100, 100)), m_document(document) {}
  void Render(QImage& image, const std::shared_ptr<Vyk::RenderingAbortEvent>& abort, const QVector<Vyk::RectAltAUS>&,
              bool) override {
    // When the job is aborted this throws, and the image is not filled.
    m_document->Draw(GetPageNo(), abort);
    image.fill(Qt::black);
  }

private:
  // Not owned. The document makes a new page on every request, so a page must not outlive its
  // document.
  GatedDocument* m_document;
};

// Defined down here because it needs the complete GatedPage.
std::shared_ptr<Vyk::ConversionPage> GatedDocument::GetPage(quint32 pageNo) {
  return std::make_shared<GatedPage>(this, pageNo);
}

// Makes a main-view job without form fields' looks unless another source is given. The kind picks
// the queue, and its number is not its rank: the tests below see kind 0 drawn first, then kind 2,
// and kind 1 last. Kind 1 is the background work that gives way to other threads.
Vyk::RenderingJobPtr Job(quint32 page, int kind, QSize size = QSize(10, 10), int source = Vyk::MainDocViewKind) {
  return std::make_shared<Vyk::RenderingJob>(page, size, source, false, kind, 1, 1, 1, 1, Vyk::InteractionMode());
}

Vyk::RenderingJobPtr StripJob(quint32 page, int kind) {
  return Job(page, kind, QSize(10, 10), Vyk::ThumbnailsViewKind);
}

// What the thread signalled, collected as it happens.
struct Signals {
  // Guards both lists, because the handlers run on the rendering thread while the test reads on
  // its own. The tests read rendered and exceptions without it just where the renderer is already
  // idle, when nothing more is added.
  QMutex mutex;
  QList<Vyk::RenderingJobPtr> rendered;
  QList<KOB::Errors> exceptions;

  // The connections are direct, so a signal is collected at the moment it is sent, in the true
  // order, without waiting for the test's event loop. The handlers hold this object's address, and
  // it is destroyed before the document declared above it. The renderer must therefore be idle or
  // ended before a test returns.
  explicit Signals(Vyk::Renderer* renderer) {
    QObject::connect(
        renderer, &Vyk::Renderer::PageRendered, renderer,
        [this](Vyk::ConversionPagePtr, Vyk::RenderingJobPtr job) {
          QMutexLocker lock(&mutex);
          rendered << job;
        },
        Qt::DirectConnection);
    QObject::connect(
        renderer, &Vyk::Renderer::Exception, renderer,
        [this](KOB::Errors errors) {
          QMutexLocker lock(&mutex);
          exceptions << errors;
        },
        Qt::DirectConnection);
  }
  // The page numbers in the order in which the drawings were finished, unlike Started(), which
  // gives the order in which they began.
  QList<quint32> Pages() {
    QMutexLocker lock(&mutex);
    QList<quint32> pages;
    for (const auto& job : rendered)
      pages << job->GetPageNo();
    return pages;
  }
};

bool Until(const std::function<bool()>& condition) { return AppTest::PollEvents(condition, 20000); }

TEST(RendererQueue, ANewerJobForTheSamePageReplacesTheOneInProgress) {
  GatedDocument document;
  Vyk::Renderer* renderer = document.GetRenderer();
  Signals seen(renderer);
  document.Close();
  auto first = Job(4, 0), second = Job(4, 0), third = Job(4, 0);
  renderer->AddJob(first);
  // Makes sure the first job is being drawn and is not just queued, so that the next AddJob has to
  // break off a running job.
  ASSERT_TRUE(Until([&]() { return document.Started().size() == 1; }));
  renderer->AddJob(second);
  renderer->AddJob(third);
  // The first job is replaced while it draws and the second by the third. How often page 4 was
  // started is left open, since the second job may or may not have begun before the third arrived.
  EXPECT_TRUE(first->IsAborted());
  EXPECT_TRUE(second->IsAborted());
  EXPECT_FALSE(third->IsAborted());
  document.Open();
  // Idle means that no further drawing can follow, and the page shows that one has been finished.
  // Both are needed before the lists are compared.
  ASSERT_TRUE(Until([&]() { return renderer->IsIdle() && !seen.Pages().isEmpty(); }));
  ASSERT_EQ(seen.Pages(), QList<quint32>({4}));
  EXPECT_EQ(seen.rendered.first(), third);
  EXPECT_TRUE(seen.exceptions.isEmpty());
}

TEST(RendererQueue, VisiblePagesGoFirstAndUnreplacedJobsAreAllRendered) {
  GatedDocument document;
  Vyk::Renderer* renderer = document.GetRenderer();
  Signals seen(renderer);
  document.Close();
  renderer->AddJob(Job(1, 0));
  ASSERT_TRUE(Until([&]() { return document.Started().size() == 1; }));
  // Page 1 is held at the gate while the queues fill: kind 0 gets page 3, kind 2 gets page 7
  // twice, kind 1 gets pages 2 and 5. RemoveJob(1, 0, 5) then takes page 5 out again. Of six jobs
  // five remain, drawn as 1, 3, 7, 7, 2. The double 7 shows that jobs of kind 2 do not replace
  // each other.
  renderer->AddJob(Job(2, 1));
  renderer->AddJob(Job(7, 2));
  renderer->AddJob(Job(3, 0));
  renderer->AddJob(Job(7, 2));
  // Removing kind 2 does nothing; removing the background job of page 2 drops it.
  renderer->RemoveJob(2, 0, 7);
  renderer->AddJob(Job(5, 1));
  renderer->RemoveJob(1, 0, 5);
  document.Open();
  ASSERT_TRUE(Until([&]() { return renderer->IsIdle() && seen.Pages().size() == 5; }));
  EXPECT_EQ(seen.Pages(), QList<quint32>({1, 3, 7, 7, 2}));
}

// The page strip's pages in view share the main view's queue: they are drawn
// in the order asked, and a main-view job waits for the strip's job in
// progress instead of breaking it off.
TEST(RendererQueue, PagesInViewOfBothViewsAreDrawnInTheOrderAsked) {
  GatedDocument document;
  Vyk::Renderer* renderer = document.GetRenderer();
  Signals seen(renderer);
  document.Close();
  auto inProgress = StripJob(1, 0);
  renderer->AddJob(inProgress);
  ASSERT_TRUE(Until([&]() { return document.Started().size() == 1; }));
  // With page 1 in progress, kind 0 collects 2, 8, 4, 9 from both views in the order asked, kind 2
  // gets 6 and kind 1 gets 3. The queues are emptied in the order 0, 2, 1, which gives 1, 2, 8, 4,
  // 9, 6, 3.
  renderer->AddJob(StripJob(2, 0));
  renderer->AddJob(StripJob(3, 1));
  renderer->AddJob(Job(8, 0));
  renderer->AddJob(StripJob(4, 0));
  renderer->AddJob(Job(6, 2));
  renderer->AddJob(Job(9, 0));
  EXPECT_FALSE(inProgress->IsAborted()) << "a page of another view does not break off the one in progress";
  document.Open();
  ASSERT_TRUE(Until([&]() { return renderer->IsIdle() && seen.Pages().size() == 7; }))
      << seen.Pages().size() << " drawn, started " << document.Started().size();
  EXPECT_EQ(seen.Pages(), QList<quint32>({1, 2, 8, 4, 9, 6, 3}));
  // The list of starts equals the list of finished pages, so no drawing was broken off and begun
  // again.
  EXPECT_EQ(document.Started(), QList<quint32>({1, 2, 8, 4, 9, 6, 3})) << "nothing drawn twice";
  EXPECT_EQ(seen.rendered.first(), inProgress);
  EXPECT_TRUE(seen.exceptions.isEmpty());
}

// The same page in the two views is two jobs: neither replaces the other.
TEST(RendererQueue, TheSamePageInTheOtherViewReplacesNothing) {
  GatedDocument document;
  Vyk::Renderer* renderer = document.GetRenderer();
  Signals seen(renderer);
  document.Close();
  auto main = Job(1, 0);
  renderer->AddJob(main);
  ASSERT_TRUE(Until([&]() { return document.Started().size() == 1; }));
  auto strip = StripJob(1, 0);
  renderer->AddJob(strip);
  renderer->AddJob(Job(2, 0));
  EXPECT_FALSE(main->IsAborted());
  EXPECT_FALSE(strip->IsAborted());
  document.Open();
  ASSERT_TRUE(Until([&]() { return renderer->IsIdle() && seen.Pages().size() == 3; }));
  EXPECT_EQ(seen.Pages(), QList<quint32>({1, 1, 2}));
  // The page numbers 1, 1 cannot tell the two jobs apart, so the job itself is compared: the
  // strip's comes second, as asked.
  EXPECT_EQ(seen.rendered[1], strip);
}

TEST(RendererQueue, ABackgroundJobGivesWayToAnotherThreadAndIsDrawnAgain) {
  GatedDocument document;
  Vyk::Renderer* renderer = document.GetRenderer();
  Signals seen(renderer);
  document.Close();
  // Kind 1 is what makes this job give way. The test after this one does the same with kind 0 and
  // sees it go on.
  auto background = Job(6, 1);
  renderer->AddJob(background);
  ASSERT_TRUE(Until([&]() { return document.Started().size() == 1; }));
  {
    // The test thread asks for the document: the job is aborted, the lock freed.
    Vyk::ConversionDocument::NativeAccess access(&document);
    // The gate is still closed, so nothing can have been finished, and a broken-off drawing does
    // not count as a rendered page.
    EXPECT_TRUE(seen.Pages().isEmpty());
    // The lock is not fair: had the thread taken it again at once, it would
    // have started the job again and this thread would wait for its drawing.
    EXPECT_EQ(document.Started(), QList<quint32>({6})) << "the thread took the lock again before this one";
  }
  // Opened after the access has ended. The drawing that starts again then runs through instead of
  // waiting at the gate.
  document.Open();
  ASSERT_TRUE(Until([&]() { return renderer->IsIdle() && !seen.Pages().isEmpty(); }));
  EXPECT_EQ(seen.Pages(), QList<quint32>({6}));
  EXPECT_EQ(document.Started(), QList<quint32>({6, 6})) << "drawn again after giving way";
  // The job delivered is the very one that was broken off: giving way puts it back with its abort
  // undone and makes no new job that the view would not recognise.
  EXPECT_EQ(seen.rendered.first(), background);
  EXPECT_FALSE(background->GetImage().isNull());
  EXPECT_TRUE(seen.exceptions.isEmpty());
}

TEST(RendererQueue, AVisibleJobIsFinishedWhileAnotherThreadWaits) {
  GatedDocument document;
  Vyk::Renderer* renderer = document.GetRenderer();
  Signals seen(renderer);
  document.Close();
  auto visible = Job(2, 0);
  renderer->AddJob(visible);
  ASSERT_TRUE(Until([&]() { return document.Started().size() == 1; }));
  // Called directly and not through NativeAccess: a visible job is not broken off, so taking the
  // lock here would hold this thread behind the closed gate until the drawing's own time limit.
  renderer->AbortJobForAccess();
  EXPECT_FALSE(visible->IsAborted());
  document.Open();
  ASSERT_TRUE(Until([&]() { return renderer->IsIdle() && !seen.Pages().isEmpty(); }));
  // Page 2 was started once, so it was neither broken off nor repeated.
  EXPECT_EQ(document.Started(), QList<quint32>({2}));
}

TEST(RendererQueue, AnImageThatCannotBeMadeFailsOnlyItsJob) {
  GatedDocument document;
  Vyk::Renderer* renderer = document.GetRenderer();
  Signals seen(renderer);
  // Qt gives a null image for a width of 0, and 2^30 by 2^30 pixels are far beyond what a QImage
  // can hold. The gate is open here, and the three jobs share one queue, so page 3 is reached
  // after both failures.
  renderer->AddJob(Job(1, 0, QSize(0, 10)));
  renderer->AddJob(Job(2, 0, QSize(1 << 30, 1 << 30)));
  renderer->AddJob(Job(3, 0));
  ASSERT_TRUE(Until([&]() { return renderer->IsIdle() && !seen.Pages().isEmpty(); }));
  EXPECT_EQ(seen.Pages(), QList<quint32>({3}));
  ASSERT_EQ(seen.exceptions.size(), 2);
  // The name may stand in the last error's text or in the first error's code, and either is
  // accepted.
  EXPECT_TRUE(seen.exceptions[0].IsLastErrorText("std::bad_alloc") ||
              QString::fromStdString(seen.exceptions[0].front().GetCode()) == "std::bad_alloc");
}

TEST(RendererQueue, StopEndsTheThreadWithTheJobInProgressAborted) {
  GatedDocument document;
  Vyk::Renderer* renderer = document.GetRenderer();
  Signals seen(renderer);
  document.Close();
  auto running = Job(1, 0);
  renderer->AddJob(running);
  ASSERT_TRUE(Until([&]() { return document.Started().size() == 1; }));
  // Even pages go to kind 0 and odd ones to kind 1, so both queues hold four jobs when the
  // renderer is told to stop.
  for (quint32 page = 2; page <= 9; ++page)
    renderer->AddJob(Job(page, page % 2));
  // The gate stays closed, so the running drawing can return early just by being aborted.
  renderer->Stop();
  EXPECT_TRUE(running->IsAborted());
  EXPECT_TRUE(renderer->wait(20000));
  EXPECT_TRUE(seen.Pages().isEmpty());
  // None of the eight waiting jobs was started on the way out.
  EXPECT_EQ(document.Started(), QList<quint32>({1}));
}

TEST(RendererQueue, ARemovalTakesItsJobOutEvenWhileTheJobGivesWay) {
  GatedDocument document;
  Vyk::Renderer* renderer = document.GetRenderer();
  Signals seen(renderer);
  document.Close();
  auto background = Job(6, 1);
  renderer->AddJob(background);
  ASSERT_TRUE(Until([&]() { return document.Started().size() == 1; }));
  auto waiting = Job(3, 1);
  renderer->AddJob(waiting);
  {
    // While the background job gives way to this thread, the view drops it
    // and a waiting one: neither is drawn (again).
    Vyk::ConversionDocument::NativeAccess access(&document);
    // At this moment the job of page 6 has been broken off and waits to be drawn again. Without
    // the removal it would be started a second time once the access ends, as in the test of giving
    // way above.
    renderer->RemoveJob(1, Vyk::MainDocViewKind, 6);
    renderer->RemoveJob(1, Vyk::MainDocViewKind, 3);
  }
  EXPECT_TRUE(background->IsAborted());
  // This job never began, yet it is marked aborted: removal marks a waiting job as well as taking
  // it out of its queue.
  EXPECT_TRUE(waiting->IsAborted());
  // A visible job added after the removals gives the test something to wait for. When page 8 is
  // done and the renderer is idle, pages 6 and 3 would have been drawn if they were still queued.
  // The starts are 6, from before the removal, and 8.
  auto after = Job(8, 0);
  renderer->AddJob(after);
  document.Open();
  ASSERT_TRUE(Until([&]() { return renderer->IsIdle() && !seen.Pages().isEmpty(); }));
  EXPECT_EQ(seen.Pages(), QList<quint32>({8}));
  EXPECT_EQ(document.Started(), QList<quint32>({6, 8}));
}

TEST(RendererQueue, AFailedJobIsReportedWithItsJobSoThatViewsGoOn) {
  GatedDocument document;
  Vyk::Renderer* renderer = document.GetRenderer();
  QMutex mutex;
  QList<Vyk::RenderingJobPtr> failed;
  QObject::connect(
      renderer, &Vyk::Renderer::JobFailed, renderer,
      [&](Vyk::RenderingJobPtr job) {
        QMutexLocker lock(&mutex);
        failed << job;
      },
      Qt::DirectConnection);
  auto broken = Job(1, 0, QSize(0, 10));
  renderer->AddJob(broken);
  // A good job behind the broken one: the renderer has to get past the failure before it can
  // become idle.
  renderer->AddJob(Job(2, 0));
  ASSERT_TRUE(Until([&]() {
    QMutexLocker lock(&mutex);
    return renderer->IsIdle() && !failed.isEmpty();
  }));
  QMutexLocker lock(&mutex);
  ASSERT_EQ(failed.size(), 1);
  EXPECT_EQ(failed.first(), broken);
}

// A PDF page without form fields sends only its picture, in either view,
// even when the job asks for the fields' looks.
TEST(RendererQueue, APageWithoutFieldsSendsOnlyItsPicture) {
  AppTest::StartPdfLibrary();
  AppTest::EditingSession s(AppTest::CorpusCopy("004-pdflatex-4-pages/pdflatex-4-pages.pdf"));
  Vyk::Renderer* renderer = s.document->GetRenderer();
  ASSERT_TRUE(renderer);
  Signals seen(renderer);
  // Counted on the rendering thread and read here, hence atomic. The one counter serves the
  // signals of both views.
  QAtomicInt looks = 0;
  QObject::connect(
      renderer, &Vyk::Renderer::FormFieldsRendered4MainDocView, renderer, [&](uint, Vyk::ImageVector) { ++looks; },
      Qt::DirectConnection);
  QObject::connect(
      renderer, &Vyk::Renderer::FormFieldsRendered4Thumbnails, renderer, [&](uint, Vyk::ImageVector) { ++looks; },
      Qt::DirectConnection);
  // Built by hand because Job() passes false for the fourth argument, and this test needs true
  // there to ask for the fields' looks.
  auto main = std::make_shared<Vyk::RenderingJob>(1, QSize(20, 20), Vyk::MainDocViewKind, true, 0, 1, 1, 1, 1,
                                                  Vyk::InteractionMode());
  auto strip = std::make_shared<Vyk::RenderingJob>(2, QSize(20, 20), Vyk::ThumbnailsViewKind, true, 0, 1, 1,
                                                   1, 1, Vyk::InteractionMode());
  renderer->AddJob(main);
  renderer->AddJob(strip);
  ASSERT_TRUE(Until([&]() { return renderer->IsIdle() && seen.Pages().size() == 2; }));
  // Both jobs are of kind 0, so they come out in the order asked although they belong to different
  // views.
  EXPECT_EQ(seen.Pages(), QList<quint32>({1, 2}));
  EXPECT_EQ(looks.loadRelaxed(), 0);
  EXPECT_TRUE(seen.exceptions.isEmpty());
}

} // namespace

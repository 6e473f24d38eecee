#include "app/Common/AbstractProgressCore.h"
#include "app/Common/ProgressMonitorKOB.h"
#include "app/Common/UIHelpers.h"
#include "app/Conversion/ProgressMonitorWRT.h"
#include "app/Dialogs/GeneralProgressDialog.h"
#include "app/Views/OverlayProbeState.h"
#include "app/Widgets/Progress/AnimatedDotsLabel.h"
#include "app/Widgets/Progress/ProgressBar.h"
#include "common/ProgressReporter.h"
#include "tests/app/AppTestEnvironment.h"
#include "tests/app/FakeDocView.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace Vyk = Brevanteclor::Vyk;

namespace {

struct Recorder {
  QStringList events;
  void Attach(Vyk::ProgressMonitorKOB& m) {
    QObject::connect(&m, &Vyk::ProgressMonitorKOB::ProgressShow, [this]() { events << "show"; });
    QObject::connect(&m, &Vyk::ProgressMonitorKOB::ProgressSetProgress,
                     [this](int p) { events << QString("at %1").arg(p); });
    QObject::connect(&m, &Vyk::ProgressMonitorKOB::ProgressSetMessage, [this](QString t) { events << t; });
    QObject::connect(&m, &Vyk::ProgressMonitorKOB::ProgressHide, [this]() { events << "hide"; });
  }
};

TEST(ProgressMonitor, NestedJobsShowOnceAndReportOnlyTheOuterPositions) {
  const double scale = Vyk::GetUIScaleFactor();
  Vyk::SetUIScaleFactor(1.25);
  Vyk::ProgressMonitorKOB monitor(nullptr);
  Recorder recorder;
  recorder.Attach(monitor);
  bool secondThreadShown = true;
  std::thread worker([&]() {
    int64_t first = 5, last = 9;
    ASSERT_TRUE(monitor.Show(first, last));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 375);
    monitor.SetProgress(10);
    int64_t f2 = 0, l2 = 1;
    ASSERT_TRUE(monitor.Show(f2, l2));
    monitor.SetProgress(20); // inner: dropped
    std::thread other([&]() {
      int64_t a = 1, b = 2;
      secondThreadShown = monitor.Show(a, b);
      monitor.SetProgress(30);
      monitor.Hide();
      EXPECT_EQ(a, 1);
    });
    other.join();
    monitor.Hide();
    monitor.SetProgress(40);
    monitor.End();
  });
  worker.join();
  Vyk::SetUIScaleFactor(scale);
  EXPECT_FALSE(secondThreadShown);
  EXPECT_EQ(recorder.events, QStringList({"show", "at 10", "at 40", "hide"}));
}

TEST(ProgressMonitor, CancelSetsTheFlagAndTheMessageAndLogs) {
  Vyk::ProgressMonitorKOB monitor(nullptr);
  Recorder recorder;
  recorder.Attach(monitor);
  int64_t first = 0, last = 100;
  ASSERT_TRUE(monitor.Show(first, last));
  EXPECT_FALSE(monitor.IsAborted());
  monitor.OnProcessAbort();
  EXPECT_TRUE(monitor.IsAborted());
  monitor.Hide();
  EXPECT_EQ(recorder.events, QStringList({"show", "Cancelling...", "hide"}));
  EXPECT_TRUE(AppTest::ReadMainLog().contains("Vyk::ProgressMonitorKOB::OnProcessAbort:"));
  // The library's reporter stops with its own error once the flag is set.
  bool aborted = false;
  try {
    Brevanteclor::KOB::ProgressReporter reporter(&monitor, 0, 10);
    reporter.SetProgress(1);
  } catch (const Brevanteclor::KOB::Errors& e) {
    aborted = e.IsLastErrorText("KOB::aborted");
  }
  EXPECT_TRUE(aborted);
}

// Waits (with a deadline) until the condition holds, delivering events.
bool WaitFor(const std::function<bool()>& condition) {
  QElapsedTimer timer;
  timer.start();
  while (!condition() && timer.elapsed() < 10000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  return condition();
}

class CountingCore : public Vyk::AbstractProgressCore {
public:
  using AbstractProgressCore::AbstractProgressCore;
  std::atomic<int>* runs = nullptr;
  void Process() override {
    int64_t first = 0, last = 10;
    GetMonitor()->Show(first, last);
    GetMonitor()->SetProgress(5);
    GetMonitor()->Hide();
    ++*runs;
    emit Done();
  }
};

TEST(ProgressCore, DoneClosesTheDialogAndEndsTheThread) {
  AppTest::FakeDocView view;
  std::atomic<int> runs{0};
  auto* core = new CountingCore("Working", &view);
  core->runs = &runs;
  QPointer<QObject> coreGuard(core);
  QPointer<QThread> thread(core->GetThread());
  QPointer<Vyk::GeneralProgressDialog> dialog(core->GetDialog());
  ASSERT_TRUE(dialog);
  EXPECT_EQ(Vyk::OverlayProbeState::ShownDialog(view.overlay), dialog.data());
  core->ConnectDone();
  core->Start();
  EXPECT_TRUE(WaitFor([&]() { return !thread && !coreGuard && !dialog; }));
  EXPECT_EQ(runs.load(), 1);
  EXPECT_EQ(Vyk::OverlayProbeState::ShownDialog(view.overlay), nullptr);
  EXPECT_FALSE(view.overlay->isVisible());
}

TEST(ProgressCore, TheMonitorDrivesTheDialogAndTheDialogsCancelReachesTheMonitor) {
  // The bar's range is scaled: at scale 1 it runs to 300.
  const double scale = Vyk::GetUIScaleFactor();
  Vyk::SetUIScaleFactor(1);
  AppTest::FakeDocView view;
  std::atomic<int> runs{0};
  auto* core = new CountingCore("Working", &view);
  core->runs = &runs;
  QPointer<Vyk::GeneralProgressDialog> dialog(core->GetDialog());
  ASSERT_TRUE(dialog);
  Vyk::ProgressMonitorKOB* monitor = core->GetMonitor();
  emit monitor->ProgressShow();
  emit monitor->ProgressSetMessage("Reading pages");
  emit monitor->ProgressSetProgress(42);
  EXPECT_EQ(dialog->findChild<Vyk::Progress::AnimatedDotsLabel*>()->GetText(), "Reading pages");
  EXPECT_EQ(dialog->findChild<Vyk::Progress::ProgressBar*>()->value(), 42);
  EXPECT_FALSE(monitor->IsAborted());
  emit dialog->Aborted();
  EXPECT_TRUE(monitor->IsAborted());
  emit monitor->ProgressHide();
  EXPECT_EQ(runs.load(), 0) << "nothing ran without Start";
  QPointer<QThread> thread(core->GetThread());
  delete core;
  delete thread.data();
  dialog->OnProcessFinished();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  Vyk::SetUIScaleFactor(scale);
}

} // namespace

namespace {
// The generic stage names the work by the monitor's kind.
TEST(ProgressMonitor, TheGenericStageIsNamedByTheKindOfWork) {
  using Monitor = Brevanteclor::Vyk::ProgressMonitorWRT;
  struct Case {
    int kind;
    QString text;
  } cases[] = {{0, "Opening"}, {1, "Converting"}, {2, "Searching"}, {3, "Recalculating"}, {7, ""}};
  for (const Case& c : cases) {
    Monitor monitor(c.kind, nullptr);
    QStringList sent;
    QObject::connect(&monitor, &Monitor::ProgressSetMessage, [&sent](QString text) { sent << text; });
    // Stages are told by the thread that shows the progress.
    int64_t first = 0, last = 10;
    ASSERT_TRUE(monitor.Show(first, last));
    monitor.SetMessage(Brevanteclor::WRT::ProgressMonitor::Generic);
    monitor.SetMessage(Brevanteclor::WRT::ProgressMonitor::Saving);
    monitor.Hide();
    EXPECT_EQ(sent, QStringList({c.text, "Saving"})) << c.kind;
  }
}

// The stages' texts: code 1 and codes past the table send nothing to show.
TEST(ProgressMonitor, EveryStageHasItsText) {
  using Monitor = Brevanteclor::Vyk::ProgressMonitorWRT;
  const struct {
    int code;
    const char* text;
  } cases[] = {{1, ""},
               {2, "Document Pre-conversion"},
               {3, "Generating Background Image"},
               {4, "Parsing Page Content"},
               {5, "Opening"},
               {6, "Saving"},
               {7, "Calculating Table Structures"},
               {8, "Performing Document Analysis"},
               {9, "Performing R2V"},
               {10, "Training template"},
               {11, "Probing template's matcher"},
               {12, "Matching objects to patterns"},
               {13, ""}};
  Monitor monitor(1, nullptr);
  QStringList sent;
  QObject::connect(&monitor, &Monitor::ProgressSetMessage, [&sent](QString text) { sent << text; });
  int64_t first = 0, last = 10;
  ASSERT_TRUE(monitor.Show(first, last));
  for (const auto& c : cases) {
    sent.clear();
    monitor.SetMessage(Monitor::Message(c.code));
    EXPECT_EQ(sent, QStringList({QString(c.text)})) << c.code;
  }
  monitor.Hide();
}

// The range is the dialog's (0 to UIScaled(300)); nested ranges show nothing
// of their own; another thread is refused while the first holds the monitor;
// an abort is logged and stays until Reset.
TEST(ProgressMonitor, TheOwnerThreadsOuterRangeDrivesTheDialog) {
  using Monitor = Brevanteclor::Vyk::ProgressMonitorWRT;
  Monitor monitor(0, nullptr);
  int shows = 0, hides = 0;
  QList<int> values;
  QObject::connect(&monitor, &Monitor::ProgressShow, [&shows]() { ++shows; });
  QObject::connect(&monitor, &Monitor::ProgressHide, [&hides]() { ++hides; });
  QObject::connect(&monitor, &Monitor::ProgressSetProgress, [&values](int v) { values << v; });
  int64_t first = 5, last = 7;
  ASSERT_TRUE(monitor.Show(first, last));
  EXPECT_EQ(first, 0);
  EXPECT_EQ(last, Vyk::UIScaled(300));
  monitor.SetProgress(last);
  int64_t innerFirst = 0, innerLast = 1000;
  ASSERT_TRUE(monitor.Show(innerFirst, innerLast));
  EXPECT_EQ(innerLast, Vyk::UIScaled(300));
  monitor.SetProgress(17);
  bool otherShown = true;
  std::thread other([&]() {
    int64_t a = 0, b = 1;
    otherShown = monitor.Show(a, b);
    monitor.SetProgress(1);
    monitor.Hide();
  });
  other.join();
  EXPECT_FALSE(otherShown);
  // The engine ends a range with End, which is Hide.
  monitor.End();
  monitor.SetProgress(100);
  monitor.Hide();
  EXPECT_EQ(shows, 1);
  EXPECT_EQ(hides, 1);
  EXPECT_EQ(values, QList<int>({Vyk::UIScaled(300), 100})) << "only the outer range's values, the last one whole";

  monitor.OnProcessAbort();
  EXPECT_TRUE(monitor.IsAborted());
  EXPECT_TRUE(AppTest::ReadMainLog().contains("OnProcessAbort")) << "the abort is logged";
  monitor.Reset();
  EXPECT_FALSE(monitor.IsAborted());

  // A Hide with no Show open changes nothing: the next run still shows and
  // hides its dialog.
  monitor.Hide();
  ASSERT_TRUE(monitor.Show(first, last));
  monitor.Hide();
  EXPECT_EQ(shows, 2);
  EXPECT_EQ(hides, 2);
  // The cancel given on the GUI thread is what the engine's thread reads.
  monitor.OnProcessAbort();
  bool seen = false;
  std::thread engine([&]() { seen = monitor.IsAborted(); });
  engine.join();
  EXPECT_TRUE(seen);
}
} // namespace

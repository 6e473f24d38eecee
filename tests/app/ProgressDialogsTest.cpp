#include "app/Common/ProgressMonitorKOB.h"
#include "app/Common/UIHelpers.h"
#include "app/Dialogs/ConnectProgressSignals.h"
#include "app/Dialogs/ConversionProgressDialog.h"
#include "app/Dialogs/GeneralProgressDialog.h"
#include "app/Dialogs/ListeningProgressDialog.h"
#include "app/Dialogs/TrivialProgressDialog.h"
#include "app/Widgets/Progress/AnimatedDotsLabel.h"
#include "app/Widgets/Progress/CloseButton.h"
#include "app/Widgets/Progress/ProgressBar.h"
#include "app/Widgets/Progress/ProgressLabel.h"
#include "app/Widgets/Progress/StandardButton.h"
#include "app/Widgets/UIThemedWidget.h"
#include "tests/app/AppTestEnvironment.h"
#include "tests/app/FunctionThread.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QThread>
#include <gtest/gtest.h>

namespace Vyk = Brevanteclor::Vyk;

namespace {

bool WaitForPanel(const std::function<bool()>& done) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < 10000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

// The panel's parts, found by their kit classes.
Vyk::Progress::ProgressBar* Bar(const QWidget& dialog) { return dialog.findChild<Vyk::Progress::ProgressBar*>(); }
QString Percent(const QWidget& dialog) { return dialog.findChild<Vyk::Progress::ProgressLabel*>()->text(); }
// The message the label shows, without its moving dots.
QString Shown(const QWidget& dialog) { return dialog.findChild<Vyk::Progress::AnimatedDotsLabel*>()->GetText(); }
Vyk::Progress::StandardButton* Cancel(const QWidget& dialog) {
  return dialog.findChild<Vyk::Progress::StandardButton*>();
}
Vyk::Progress::CloseButton* Close(const QWidget& dialog) { return dialog.findChild<Vyk::Progress::CloseButton*>(); }

// Sizes and the monitors' range follow the interface scale.
class ProgressDialogs : public ::testing::Test {
protected:
  void SetUp() override { Vyk::SetUIScaleFactor(1); }
  void TearDown() override { Vyk::SetUIScaleFactor(m_scale); }
  const double m_scale = Vyk::GetUIScaleFactor();
};

TEST_F(ProgressDialogs, LevelsPushAndPopTheirMessages) {
  Vyk::GeneralProgressDialog dialog("Working", nullptr);
  const int top = Vyk::UIScaled(300);
  EXPECT_EQ(Bar(dialog)->minimum(), 0);
  EXPECT_EQ(Bar(dialog)->maximum(), top);
  EXPECT_EQ(Bar(dialog)->value(), 0);
  EXPECT_EQ(Percent(dialog), "0%");
  EXPECT_EQ(Shown(dialog), "Working");
  EXPECT_TRUE(dialog.findChild<Vyk::Progress::AnimatedDotsLabel*>()->text().isEmpty())
      << "the label draws its message from its first tick on";

  dialog.OnProgressShow();
  dialog.OnProgressSetMessage("Reading page 3...");
  EXPECT_EQ(Shown(dialog), "Reading page 3") << "trailing stops give way to the moving dots";
  dialog.OnProgressSetProgress(top / 2);
  EXPECT_EQ(Percent(dialog), "50%");
  dialog.OnProgressSetMessage(QString());
  EXPECT_EQ(Shown(dialog), "Reading page 3") << "an empty message changes nothing";
  // A nested level shows its own message and gives the one below back.
  dialog.OnProgressShow();
  EXPECT_EQ(Bar(dialog)->value(), 0);
  EXPECT_EQ(Percent(dialog), "0%");
  dialog.OnProgressSetMessage("Fonts");
  EXPECT_EQ(Shown(dialog), "Fonts");
  dialog.OnProgressHide();
  EXPECT_EQ(Shown(dialog), "Reading page 3");
  dialog.OnProgressHide();
  EXPECT_EQ(Shown(dialog), "Working");
  EXPECT_EQ(Bar(dialog)->value(), top);
  EXPECT_EQ(Percent(dialog), "100%");

  // A Hide without its Show keeps the bottom message.
  dialog.OnProgressHide();
  EXPECT_EQ(Shown(dialog), "Working");

  // Values outside the range are held to it: the bar would keep its old value
  // while the percentage read "-13%" or "900%".
  dialog.OnProgressShow();
  dialog.OnProgressSetProgress(-40);
  EXPECT_EQ(Bar(dialog)->value(), 0);
  EXPECT_EQ(Percent(dialog), "0%");
  dialog.OnProgressSetProgress(top * 9);
  EXPECT_EQ(Bar(dialog)->value(), top);
  EXPECT_EQ(Percent(dialog), "100%");
}

TEST_F(ProgressDialogs, CancelOnceThenMessagesAreRecordedButNotShown) {
  Vyk::GeneralProgressDialog dialog("Working", nullptr);
  QSignalSpy aborted(&dialog, &Vyk::ProgressDialog::Aborted);
  dialog.OnProgressShow();
  EXPECT_TRUE(Cancel(dialog)->isEnabled());
  EXPECT_TRUE(Close(dialog)->isEnabled());
  Cancel(dialog)->click();
  EXPECT_EQ(aborted.count(), 1);
  EXPECT_FALSE(Cancel(dialog)->isEnabled());
  EXPECT_FALSE(Close(dialog)->isEnabled()) << "no second cancel";
  EXPECT_EQ(Shown(dialog), "Cancelling") << "\"Cancelling...\", its stops given way to the moving dots";
  dialog.OnProgressSetMessage("Later");
  dialog.OnProgressHide();
  EXPECT_EQ(Shown(dialog), "Cancelling");
  dialog.OnProgressSetProgress(10);
  EXPECT_EQ(Bar(dialog)->value(), 10) << "the bar still moves";
  EXPECT_EQ(Percent(dialog), "3%");
  // Asked again (the buttons cannot), it tells again and stays cancelling.
  dialog.OnAbort();
  EXPECT_EQ(aborted.count(), 2);
  EXPECT_EQ(Shown(dialog), "Cancelling");

  // The close button cancels too; the panel stays until its owner finishes it.
  Vyk::TrivialProgressDialog other(0, 3, "Printing", nullptr);
  QSignalSpy otherAborted(&other, &Vyk::ProgressDialog::Aborted);
  QSignalSpy finished(&other, &QDialog::finished);
  Close(other)->click();
  EXPECT_EQ(otherAborted.count(), 1);
  EXPECT_EQ(finished.count(), 0);
  other.OnProcessFinished();
  EXPECT_EQ(finished.count(), 1);
}

TEST_F(ProgressDialogs, ThePanelIsBuiltOfTheProgressWidgets) {
  Vyk::GeneralProgressDialog dialog("Working", nullptr);
  // The thin bar: no text even with a prefix, the same look in both themes.
  Vyk::Progress::ProgressBar* bar = Bar(dialog);
  ASSERT_NE(bar, nullptr);
  EXPECT_FALSE(bar->isTextVisible());
  EXPECT_EQ(bar->size(), QSize(300, 10));
  const QString look = bar->styleSheet();
  dialog.SetUITheme(Vyk::UITheme(1 - int(Vyk::GetCurrentUITheme())));
  EXPECT_EQ(bar->styleSheet(), look);
  dialog.OnProgressSetProgress(150);
  EXPECT_EQ(bar->value(), 150);
  // Cancel is the kit's standard button and the cross the tab's close picture;
  // neither takes the focus from the work's owner.
  Vyk::Progress::StandardButton* cancel = Cancel(dialog);
  Vyk::Progress::CloseButton* close = Close(dialog);
  ASSERT_NE(cancel, nullptr);
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(cancel->text(), "&Cancel");
  EXPECT_EQ(cancel->size(), QSize(100, 26));
  EXPECT_EQ(close->size(), QSize(14, 14));
  EXPECT_EQ(cancel->focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(close->focusPolicy(), Qt::NoFocus);
  EXPECT_FALSE(close->GetImage().isEmpty());
  EXPECT_TRUE(close->toolTip().isEmpty()) << "the cross carries no tool tip";

  // The body in the theme's colour 7 inside a square grey edge.
  dialog.resize(dialog.sizeHint());
  const QImage image = dialog.grab().toImage();
  EXPECT_EQ(QColor(image.pixel(0, image.height() / 2)), QColor(0xA0, 0xA0, 0xA0));
  EXPECT_EQ(QColor(image.pixel(image.width() / 2, 2)), Vyk::GetThemeColor(Vyk::GetCurrentUITheme(), 7));
}

TEST_F(ProgressDialogs, TrivialRangesAndTheKinds) {
  struct Case {
    int minimum, maximum, value;
    const char* percent;
  } cases[] = {{0, 7, 7, "100%"}, {0, 7, 3, "42%"}, {2, 6, 4, "100%"}, {5, 5, 5, "0%"}, {0, 0, 0, "0%"}};
  // The percentage is the value against the range's width, not offset by its
  // start (the printing range starts at 0).
  for (const Case& c : cases) {
    Vyk::TrivialProgressDialog dialog(c.minimum, c.maximum, "Printing", nullptr);
    dialog.OnProgressSetProgress(c.value);
    EXPECT_EQ(Percent(dialog), c.percent) << c.minimum << ".." << c.maximum << " at " << c.value;
  }
  // At scale 2 the bar is 600 pixels wide and its range 0 to 600.
  Vyk::SetUIScaleFactor(2);
  Vyk::GeneralProgressDialog large("Working", nullptr);
  EXPECT_EQ(Bar(large)->maximum(), 600);
  EXPECT_EQ(Bar(large)->width(), 600);
  Vyk::SetUIScaleFactor(1);

  // A reversed range is an empty one, as the bar takes it: the percentage
  // reads 0%, never a crash nor a negative percentage from the ends as given.
  Vyk::TrivialProgressDialog reversed(9, 2, "Printing", nullptr);
  EXPECT_EQ(Bar(reversed)->maximum(), 9);
  reversed.OnProgressSetProgress(9);
  EXPECT_EQ(Percent(reversed), "0%");

  Vyk::ConversionProgressDialog quiet("Searching", false, nullptr);
  EXPECT_TRUE(Cancel(quiet)->isHidden());
  EXPECT_TRUE(Close(quiet)->isHidden());
  QSignalSpy finished(&quiet, &QDialog::finished);
  quiet.OnConversionFinished();
  EXPECT_EQ(finished.count(), 1);

  Vyk::ListeningProgressDialog opening(true, nullptr);
  EXPECT_EQ(Shown(opening), "Opening...") << "the constructor's message is kept as it is";
  opening.SetFilePath("/tmp/a.pdf");
  EXPECT_EQ(opening.GetFilePath(), "/tmp/a.pdf");
  EXPECT_FALSE(Cancel(opening)->isHidden());
}

// A monitor reporting from a worker: the panel follows in order, and Cancel
// sets the monitor's abort flag at once.
TEST_F(ProgressDialogs, AMonitorOnAWorkerDrivesThePanelAndCancelReachesIt) {
  Vyk::ProgressMonitorKOB monitor(nullptr);
  Vyk::GeneralProgressDialog dialog("Submitting", nullptr);
  Vyk::ConnectProgressSignals(&dialog, &monitor);
  std::atomic<bool> sawAbort{false};
  QThread* worker = new AppTest::FunctionThread([&monitor, &sawAbort]() {
    emit monitor.ProgressShow();
    emit monitor.ProgressSetMessage("Sending");
    emit monitor.ProgressSetProgress(Vyk::UIScaled(300) / 4);
    for (int i = 0; i < 1000 && !monitor.IsAborted(); ++i)
      QThread::msleep(5);
    sawAbort = monitor.IsAborted();
  });
  worker->start();
  ASSERT_TRUE(WaitForPanel([&] { return Percent(dialog) == "25%"; }));
  EXPECT_EQ(Shown(dialog), "Sending");
  Cancel(dialog)->click();
  EXPECT_TRUE(monitor.IsAborted()) << "set on the GUI thread at once";
  ASSERT_TRUE(worker->wait(10000));
  EXPECT_TRUE(sawAbort.load());
  delete worker;
}

} // namespace

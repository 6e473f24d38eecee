// Where the main window opens: four fifths of the screen's free area at the
// first start, where it was left afterwards.
#include "app/Common/UIHelpers.h"
#include "app/Main/MainWindow.h"
#include "app/Options/MainUIOptions.h"
#include "app/Options/RecentFiles.h"
#include "app/SidePanels/LeftSidePanels.h"
#include "app/SidePanels/RightSidePanels.h"
#include "tests/app/AppTestEnvironment.h"

#include <QApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>
#include <QScreen>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

using namespace Brevanteclor::Vyk;

class MainWindowGeometry : public ::testing::Test {
protected:
  void SetUp() override { m_saved = MainUIOptions::Instance()->GetMainWindowGeometry(); }
  void TearDown() override { MainUIOptions::Instance()->SetMainWindowGeometry(m_saved); }
  QByteArray m_saved;
};

TEST_F(MainWindowGeometry, TheFirstStartTakesFourFifthsOfTheFreeAreaCentred) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_NE(screen, nullptr);
  const QRect free = screen->availableGeometry();
  const QRect rect = MainWindow::InitialGeometry(screen);
  EXPECT_EQ(rect.width(), free.width() * 4 / 5);
  EXPECT_EQ(rect.height(), free.height() * 4 / 5);
  EXPECT_LE(std::abs(rect.center().x() - free.center().x()), 1);
  EXPECT_LE(std::abs(rect.center().y() - free.center().y()), 1);
  EXPECT_TRUE(free.contains(rect));
  // Without a screen: a fixed size.
  EXPECT_EQ(MainWindow::InitialGeometry(nullptr).size(), QSize(960, 640));

  MainUIOptions::Instance()->SetMainWindowGeometry(QByteArray());
  MainWindow window(nullptr);
  // Never below the window's least size.
  EXPECT_EQ(window.geometry().size(), rect.size().expandedTo(window.minimumSize()));
}

TEST_F(MainWindowGeometry, ALaterStartOpensWhereTheWindowWasLeft) {
  QByteArray left;
  {
    MainUIOptions::Instance()->SetMainWindowGeometry(QByteArray());
    MainWindow first(nullptr);
    first.setGeometry(QRect(40, 50, UIScaled(1024) + 76, UIScaled(600) + 100));
    left = first.saveGeometry();
  }
  MainUIOptions::Instance()->SetMainWindowGeometry(left);
  MainWindow second(nullptr);
  EXPECT_EQ(second.geometry().size(), QSize(UIScaled(1024) + 76, UIScaled(600) + 100));
  // A stored value that is no geometry falls back to the first start's.
  MainUIOptions::Instance()->SetMainWindowGeometry("not a geometry");
  MainWindow third(nullptr);
  EXPECT_EQ(third.geometry().size(),
            MainWindow::InitialGeometry(QGuiApplication::primaryScreen()).size().expandedTo(third.minimumSize()));
}

// Closing the window leaves its geometry, its dock layout and the recent
// files in the options, for the shut-down to write.
TEST_F(MainWindowGeometry, ClosingStoresTheGeometryTheLayoutAndTheRecentFiles) {
  MainUIOptions* options = MainUIOptions::Instance();
  const QByteArray savedState = options->GetMainWindowState();
  const QStringList savedRecent = options->GetRecentFiles();
  RecentFiles* recent = RecentFiles::Instance();
  recent->Clear();
  recent->Add("/tmp/first.pdf");
  recent->Add("/tmp/second.pdf");
  options->SetRecentFiles(QStringList{"stale"});
  options->SetMainWindowGeometry(QByteArray());
  options->SetMainWindowState(QByteArray());
  QPointer<MainWindow> window = new MainWindow(nullptr);
  window->setGeometry(QRect(30, 40, UIScaled(1024) + 10, UIScaled(600) + 20));
  const QByteArray geometry = window->saveGeometry();
  const QByteArray state = window->saveState(0);
  EXPECT_TRUE(window->close());
  EXPECT_EQ(options->GetMainWindowGeometry(), geometry);
  EXPECT_EQ(options->GetMainWindowState(), state);
  EXPECT_EQ(options->GetRecentFiles(), (QStringList{"/tmp/second.pdf", "/tmp/first.pdf"}));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window.isNull()) << "a closed window deletes itself";
  options->SetMainWindowState(savedState);
  options->SetRecentFiles(savedRecent);
  recent->Load();
}

// The dock layout left at the last close comes back with the next window.
TEST_F(MainWindowGeometry, TheDockLayoutLeftIsRestored) {
  const QByteArray savedState = MainUIOptions::Instance()->GetMainWindowState();
  QByteArray state;
  {
    MainUIOptions::Instance()->SetMainWindowState(QByteArray());
    MainWindow first(nullptr);
    ASSERT_EQ(first.dockWidgetArea(first.GetRightSidePanels()), Qt::RightDockWidgetArea);
    // The user drags the right dock over to the left.
    first.addDockWidget(Qt::LeftDockWidgetArea, first.GetRightSidePanels());
    state = first.saveState(0);
  }
  MainUIOptions::Instance()->SetMainWindowState(state);
  MainWindow second(nullptr);
  EXPECT_EQ(second.dockWidgetArea(second.GetRightSidePanels()), Qt::LeftDockWidgetArea);
  MainUIOptions::Instance()->SetMainWindowState(savedState);
}

// Files dropped anywhere on the window: one request with an entry per link
// in the drop's order, an empty path for a link that is no local file; a
// drop without links asks nothing (the drop is taken all the same).
TEST(MainWindowDrops, TheWindowOpensTheDroppedLocalFilesInOrder) {
  MainWindow window(nullptr);
  EXPECT_TRUE(window.acceptDrops());
  QList<QStringList> requests;
  QObject::connect(&window, &MainWindow::OpenFilesRequested, [&requests](FilePathsAndSourceNames files) {
    QStringList paths;
    for (const auto& file : files) {
      EXPECT_TRUE(file.second.isEmpty());
      paths << file.first;
    }
    requests << paths;
  });
  struct Drop {
    const char* what;
    QList<QUrl> urls;
    QList<QStringList> requests;
  } drops[] = {
      {"two files",
       {QUrl::fromLocalFile("/tmp/b.pdf"), QUrl::fromLocalFile("/tmp/a.pdf")},
       {{"/tmp/b.pdf", "/tmp/a.pdf"}}},
      {"a web link between",
       {QUrl::fromLocalFile("/tmp/c.pdf"), QUrl("https://example.org/x.pdf"), QUrl::fromLocalFile("/tmp/d.pdf")},
       {{"/tmp/c.pdf", "", "/tmp/d.pdf"}}},
      {"only links", {QUrl("ftp://example.org/x.pdf"), QUrl("file:")}, {{"", ""}}},
      {"no links", {}, {}},
  };
  for (const Drop& d : drops) {
    requests.clear();
    QMimeData data;
    if (d.urls.isEmpty())
      data.setText("plain text");
    else
      data.setUrls(d.urls);
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    enter.ignore();
    QApplication::sendEvent(&window, &enter);
    EXPECT_TRUE(enter.isAccepted()) << d.what;
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    drop.ignore();
    QApplication::sendEvent(&window, &drop);
    EXPECT_TRUE(drop.isAccepted()) << d.what;
    EXPECT_EQ(requests, d.requests) << d.what;
  }
}

} // namespace

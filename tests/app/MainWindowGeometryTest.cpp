// Where the main window opens: four fifths of the screen's free area at the
// first start, where it was left afterwards.
#include "app/Main/MainWindow.h"
#include "app/Options/MainUIOptions.h"
#include "tests/app/AppTestEnvironment.h"

#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

using namespace Brevanteclor::Vyk;

class MainWindowGeometry : public ::testing::Test {
protected:
  void SetUp() override { m_saved = MainUIOptions::Instance()->GetWindowGeometry(); }
  void TearDown() override { MainUIOptions::Instance()->SetWindowGeometry(m_saved); }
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

  MainUIOptions::Instance()->SetWindowGeometry(QByteArray());
  MainWindow window;
  EXPECT_EQ(window.geometry().size(), rect.size());
}

TEST_F(MainWindowGeometry, ALaterStartOpensWhereTheWindowWasLeft) {
  QByteArray left;
  {
    MainUIOptions::Instance()->SetWindowGeometry(QByteArray());
    MainWindow first;
    first.setGeometry(QRect(40, 50, 500, 400));
    left = first.saveGeometry();
  }
  MainUIOptions::Instance()->SetWindowGeometry(left);
  MainWindow second;
  EXPECT_EQ(second.geometry().size(), QSize(500, 400));
  // A stored value that is no geometry falls back to the first start's.
  MainUIOptions::Instance()->SetWindowGeometry("not a geometry");
  MainWindow third;
  EXPECT_EQ(third.geometry().size(), MainWindow::InitialGeometry(QGuiApplication::primaryScreen()).size());
}

} // namespace

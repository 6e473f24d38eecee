// The left dock's tab bar and the column under it: sizes, theme colours, and
// a press on the current tab collapsing and expanding the dock.
#include "app/SidePanels/LeftSidePanels.h"
#include "app/SidePanels/LeftSidePanelsTabBar.h"
#include "app/SidePanels/LeftSidePanelsTabBarSpacer.h"
#include "tests/app/DocumentTestSupport.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTabBar>
#include <gtest/gtest.h>

namespace {

using namespace Brevanteclor::Vyk;

// Sizes at a scale of 1, as a person's screen has them by default.
class LeftSidePanelsTabBar : public ::testing::Test {
protected:
  // The scale is shared by the whole process, so the old value is kept for TearDown to put back.
  void SetUp() override {
    m_scale = GetUIScaleFactor();
    SetUIScaleFactor(1);
  }
  void TearDown() override { SetUIScaleFactor(m_scale); }
  double m_scale = 1;
};

TEST_F(LeftSidePanelsTabBar, StyleSheetsTakeTheThemesRoles) {
  struct Case {
    UITheme theme;
    const char* tab;
    const char* selected;
    const char* hover;
    const char* line;
  };
  // In both themes the border line has the same colour as a hovered tab: 44 in Dark, 192 in Light.
  const Case cases[] = {
      {Dark, "rgb(55, 55, 55)", "rgb(66, 66, 66)", "rgb(44, 44, 44)", "rgb(44, 44, 44)"},
      {Light, "rgb(215, 215, 215)", "rgb(224, 224, 224)", "rgb(192, 192, 192)", "rgb(192, 192, 192)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.theme));
    const QString sheet = LeftSidePanels::TabBar::StyleSheet(c.theme);
    EXPECT_TRUE(sheet.startsWith(QString("QTabBar::tab{\tbackground: ") + c.tab + ";")) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains(QString("QTabBar::tab:selected{\tbackground: ") + c.selected + ";\tborder-top: 1px solid " +
                               c.line + ";\tborder-right: 1px solid transparent;"))
        << sheet.toStdString();
    EXPECT_TRUE(sheet.contains(QString("QTabBar::tab:hover:!selected{\tbackground: ") + c.hover + ";"));
    // Three rules of the sheet must carry the same padding, so that a tab keeps its layout from
    // one state to another.
    EXPECT_EQ(sheet.count("padding: 0 0 10px 0;"), 3);
    EXPECT_EQ(LeftSidePanels::TabBarSpacer::StyleSheet(c.theme),
              QString("#leftTabBarSpacer{\tbackground: ") + c.tab +
                  ";\tborder-top: 0px;\tborder-right: 1px solid " + c.line + ";\tborder-left: 0px;\tborder-bottom: 0px;}");
  }
}

TEST_F(LeftSidePanelsTabBar, TabsAre36By48AndTheBarAsTallAsItsTabs) {
  QWidget parent;
  parent.resize(300, 600);
  auto* bar = new LeftSidePanels::TabBar(&parent);
  for (int i = 0; i < 3; ++i)
    bar->addTab(QString());
  parent.show();
  // The size asked for is overridden: three tabs of 48 give 36 by 144, not 100 by 100.
  bar->resize(100, 100);
  EXPECT_EQ(bar->shape(), QTabBar::RoundedWest);
  EXPECT_EQ(bar->size(), QSize(UIScaled(36), UIScaled(3 * 48)));
  EXPECT_EQ(bar->tabRect(1).size(), QSize(UIScaled(36), UIScaled(48)));
  // Never taller than its parent.
  parent.resize(300, 100);
  // The three tabs would need 144, but the parent is only 100 high, and that limit wins over both
  // the tabs and the 500 asked for.
  bar->resize(36, 500);
  EXPECT_EQ(bar->height(), 100);
}

TEST_F(LeftSidePanelsTabBar, APressOnTheCurrentTabCollapsesTheDockAndAnotherExpandsIt) {
  LeftSidePanels dock;
  dock.resize(300, 600);
  dock.show();
  auto* bar = dock.findChild<LeftSidePanels::TabBar*>();
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(dock.findChild<LeftSidePanels::TabBarSpacer*>(), nullptr);
  // Tab rectangles are usable only once the bar is laid out, so events are run for up to 3 seconds
  // before a press is aimed at one.
  ASSERT_TRUE(AppTest::PollEvents([bar]() { return bar->isVisible() && bar->tabRect(1).isValid(); }, 3000));

  // The rectangle is looked up on each call, since collapsing or expanding may move the tabs.
  // sendEvent() delivers at once, so the dock's state can be checked right after.
  auto press = [bar](int tab) {
    const QPoint at = bar->tabRect(tab).center();
    QMouseEvent down(QEvent::MouseButtonPress, at, bar->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(bar, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, at, bar->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                   Qt::NoModifier);
    QApplication::sendEvent(bar, &up);
  };
  // Makes tab 0 the current one, so that the first press below lands on the current tab and
  // collapses the dock instead of switching panels.
  dock.SetCurrentStackIndex(LeftSidePanels::ThumbnailsIndex);
  ASSERT_FALSE(dock.IsCollapsed());
  press(0);
  EXPECT_TRUE(dock.IsCollapsed()) << "the current tab again";
  // The same tab pressed while collapsed opens the dock again with its panel unchanged.
  press(0);
  EXPECT_FALSE(dock.IsCollapsed());
  EXPECT_EQ(dock.GetCurrentIndex(), LeftSidePanels::ThumbnailsIndex);
  // With the dock open, a press on a different tab only switches the panel, here to the bookmarks;
  // it does not collapse anything.
  press(1);
  EXPECT_FALSE(dock.IsCollapsed());
  EXPECT_EQ(dock.GetCurrentIndex(), LeftSidePanels::BookmarksIndex);
}

} // namespace

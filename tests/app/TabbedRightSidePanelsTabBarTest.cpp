// The right dock's tab bar and the column under it: sizes, theme colours
// (the last tab in teal), and a press on the current tab toggling the panel
// stack exactly once.
#include "app/SidePanels/ConversionPanels.h"
#include "app/SidePanels/TabbedRightSidePanels.h"
#include "app/SidePanels/TabbedRightSidePanelsTabBar.h"
#include "app/SidePanels/TabbedRightSidePanelsTabBarSpacer.h"
#include "app/Views/InteractionMode.h"
#include "app/Widgets/UIThemedWidget.h"
#include "tests/app/DocumentTestSupport.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QStackedWidget>
#include <gtest/gtest.h>

namespace {

using namespace Brevanteclor::Vyk;

// Tests the bar on its own, inside a bare TabbedRightSidePanels and inside a full ConversionPanels
// set. The sizes are checked as plain pixels, so each test runs at UI scale 1, and the scale found
// before it is put back for whatever runs next in the process.
class RightTabBar : public ::testing::Test {
protected:
  void SetUp() override {
    m_scale = GetUIScaleFactor();
    SetUIScaleFactor(1);
  }
  void TearDown() override { SetUIScaleFactor(m_scale); }
  double m_scale = 1;
};

TEST_F(RightTabBar, StyleSheetsTakeTheThemesRolesAndTheLastTabIsTeal) {
  struct Case {
    UITheme theme;
    const char *tab, *selected, *hover, *line;
  };
  const Case cases[] = {
      {Dark, "rgb(55, 55, 55)", "rgb(66, 66, 66)", "rgb(44, 44, 44)", "rgb(44, 44, 44)"},
      {Light, "rgb(215, 215, 215)", "rgb(224, 224, 224)", "rgb(192, 192, 192)", "rgb(192, 192, 192)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.theme));
    const QString sheet = TabbedRightSidePanels::TabBar::StyleSheet(c.theme);
    // The tail starts at the semicolon after a colour, so one string can follow each background of
    // an unselected tab.
    const QString idle = QString(";\tborder-top: 1px solid transparent;\tborder-right: 0px;\tborder-left: 1px solid ") +
                         c.line + ";\tborder-bottom: 1px solid transparent;\tpadding: 10px 0 0 0;}";
    // On the selected tab the visible line moves from the left edge to the top and bottom, which
    // leaves its left side open.
    const QString chosen = QString(";\tborder-top: 1px solid ") + c.line +
                           ";\tborder-right: 0px;\tborder-left: 1px solid transparent;\tborder-bottom: 1px solid " +
                           c.line + ";\tpadding: 10px 0 0 0;}";
    // The sheet is compared whole, so rule order counts too. The last tab needs its own selected
    // and hover rules: tab:last comes after tab:selected with equal weight and would keep a
    // selected last tab teal, while the plain hover rule has two states, outweighs tab:last and
    // would turn it grey.
    EXPECT_EQ(sheet, QString("QTabBar::tab{\tbackground: ") + c.tab + idle + "QTabBar::tab:selected{\tbackground: " +
                         c.selected + chosen + "QTabBar::tab:hover:!selected{\tbackground: " + c.hover + idle +
                         "QTabBar::tab:last{\tbackground: rgb(48, 191, 191)" + idle +
                         "QTabBar::tab:last:selected{\tbackground: " + c.selected + chosen +
                         "QTabBar::tab:last:hover:!selected{\tbackground: rgb(18, 161, 161)" + idle);
    EXPECT_EQ(TabbedRightSidePanels::TabBarSpacer::StyleSheet(c.theme),
              QString("#rightTabBarSpacer{background: ") + c.tab +
                  ";border-top: 0px;border-right: 0px;border-left: 1px solid " + c.line + ";border-bottom: 0px;}");
  }
  // A theme change restyles both.
  TabbedRightSidePanels set(nullptr);
  QWidget* bar = set.GetTabBar();
  // Both themes are applied in turn, so at least one pass has to change the sheets, whichever
  // theme the set started with.
  for (UITheme theme : {Light, Dark}) {
    ApplyUIThemeToChildren(&set, theme);
    EXPECT_EQ(bar->styleSheet(), TabbedRightSidePanels::TabBar::StyleSheet(theme));
    EXPECT_EQ(set.GetTabBarSpacer()->styleSheet(), TabbedRightSidePanels::TabBarSpacer::StyleSheet(theme));
  }
}

TEST_F(RightTabBar, TabsAre36By48OnTheRightEdge) {
  QWidget parent;
  parent.resize(300, 600);
  auto* bar = new TabbedRightSidePanels::TabBar(&parent);
  for (int i = 0; i < 3; ++i)
    bar->addTab(QString());
  parent.show();
  // The request is too wide and too short for three tabs; the bar still ends at 36 by 144.
  bar->resize(100, 100);
  EXPECT_EQ(bar->shape(), QTabBar::RoundedEast);
  EXPECT_NE(bar->focusPolicy(), Qt::NoFocus) << "the default focus policy";
  EXPECT_EQ(bar->iconSize(), QSize(24, 24));
  EXPECT_EQ(bar->size(), QSize(36, 3 * 48));
  EXPECT_EQ(bar->tabRect(2).size(), QSize(36, 48));
  parent.resize(300, 100);
  // Three tabs need 144 pixels, but the parent now has only 100, so the parent's height wins over
  // both the tabs and the requested 500.
  bar->resize(36, 500);
  EXPECT_EQ(bar->height(), 100) << "never taller than its parent";
}

TEST_F(RightTabBar, APressOnTheCurrentTabTogglesTheStackOnceAndAnotherSwitches) {
  ConversionPanels set(nullptr);
  InteractionMode mode;
  mode.mode = 1;
  set.OnInteractionModeChanged(mode);
  set.resize(500, 600);
  set.show();
  QTabBar* bar = set.GetTabBar();
  ASSERT_NE(qobject_cast<TabbedRightSidePanels::TabBar*>(bar), nullptr);
  // Tab 2 is the highest index pressed below. Until its rectangle is valid, its centre is no
  // usable click point.
  ASSERT_TRUE(AppTest::PollEvents([bar]() { return bar->isVisible() && bar->tabRect(2).isValid(); }, 3000));
  // Created after the set is shown, so the counts below cover the presses alone.
  QSignalSpy tabs(&set, &TabbedRightSidePanels::CurrentTabSet);
  // sendEvent delivers before it returns, so the state can be checked right after a press. The
  // release is sent as well: a toggle on both events would leave the stack as it was.
  auto press = [bar](int tab) {
    const QPoint at = bar->tabRect(tab).center();
    QMouseEvent down(QEvent::MouseButtonPress, at, bar->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(bar, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, at, bar->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                   Qt::NoModifier);
    QApplication::sendEvent(bar, &up);
  };
  ASSERT_FALSE(set.GetStack()->isHidden());
  press(0);
  EXPECT_TRUE(set.GetStack()->isHidden()) << "the current tab again hides the stack";
  EXPECT_EQ(tabs.count(), 1);
  press(0);
  EXPECT_FALSE(set.GetStack()->isHidden());
  EXPECT_EQ(tabs.count(), 2);
  // The stack is visible before this press, so switching to another tab must leave it open and
  // still emit one signal.
  press(2);
  EXPECT_FALSE(set.GetStack()->isHidden());
  EXPECT_EQ(set.GetStack()->currentIndex(), 2);
  EXPECT_EQ(tabs.count(), 3);
}

} // namespace

// The tab widget's pages and tabs as the shell moves them: the start page
// always first, removals that pick the next current page, the start page's
// collapse and expansion and their refusals, the home button's requests, and
// the background that shows where no page covers the area.
#include "app/Common/UIHelpers.h"
#include "app/Options/CommonUIOptions.h"
#include "app/Widgets/MainTabBar.h"
#include "app/Widgets/MainTabBarTab.h"
#include "app/Widgets/MainTabWidget.h"
#include "app/Widgets/StartPageWidget.h"
#include "tests/app/AppTestEnvironment.h"
#include "tests/app/ModalScript.h"
#include "tests/app/TabBarOrder.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QPointer>
#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace Brevanteclor::Vyk;

// Three plain pages, the last one current.
struct ThreePages {
  MainTabWidget tabs{nullptr};
  QWidget* pages[3] = {new QWidget, new QWidget, new QWidget};
  ThreePages() {
    tabs.resize(900, 500);
    tabs.AddTab("a.pdf", pages[0]);
    tabs.AddTab("b.pdf", pages[1]);
    tabs.AddTab("c.pdf", pages[2]);
    tabs.show();
  }
  MainTabBar* Bar() { return AppTest::BarOf(&tabs); }
  // The one page shown, -1 for none, -2 for more than one.
  int VisiblePage() {
    int shown = -1;
    for (int i = 0; i < tabs.Count(); ++i)
      if (tabs.GetWidget(i)->isVisible())
        shown = shown == -1 ? i : -2;
    return shown;
  }
};

TEST(MainTabWidgetPages, TheStartPageAddedLastGoesFirstAndTheDocumentsKeepTheirOrder) {
  ThreePages t;
  auto* start = new StartPageWidget(nullptr);
  EXPECT_EQ(t.tabs.AddTab("Start Page", start), 0);
  ASSERT_EQ(t.tabs.Count(), 4);
  ASSERT_EQ(AppTest::TabCount(t.Bar()), 4);
  EXPECT_EQ(t.tabs.GetWidget(0), start);
  EXPECT_FALSE(AppTest::TabAt(t.Bar(), 0)->IsStdTab()) << "the home tab";
  const char* titles[] = {"a.pdf", "b.pdf", "c.pdf"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(t.tabs.GetWidget(i + 1), t.pages[i]) << i;
    EXPECT_EQ(AppTest::TabTitle(t.Bar(), i + 1), titles[i]) << i;
  }
  EXPECT_EQ(t.tabs.CurrentIndex(), 0);
  EXPECT_EQ(AppTest::CurrentTabIndex(t.Bar()), 0);
  EXPECT_EQ(t.VisiblePage(), 0);
}

// Which page is current after a removal, and whether the change is reported:
// only a removal of the current tab changes the current page.
TEST(MainTabWidgetPages, ARemovalKeepsOrPassesOnTheCurrentPage) {
  const struct {
    int current, removed;
    int index; // current index after
    int page;  // which of the three pages is current after
    bool reported;
  } cases[] = {{1, 1, 1, 2, true},   // the next one slides into the index
               {2, 2, 1, 1, true},   // the last one: the one before it
               {2, 0, 1, 2, false},  // before the current: same page, one lower
               {0, 2, 0, 0, false}}; // after the current: nothing moves
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "current " << c.current << ", removed " << c.removed);
    ThreePages t;
    t.tabs.SetCurrentIndex(c.current);
    ASSERT_EQ(t.tabs.CurrentIndex(), c.current);
    QPointer<QWidget> removed(t.pages[c.removed]);
    QSignalSpy changed(&t.tabs, &MainTabWidget::CurrentChanged);
    t.tabs.RemoveTab(c.removed);
    EXPECT_EQ(t.tabs.Count(), 2);
    EXPECT_EQ(AppTest::TabCount(t.Bar()), 2);
    EXPECT_EQ(t.tabs.CurrentIndex(), c.index);
    EXPECT_EQ(t.tabs.CurrentWidget(), t.pages[c.page]);
    EXPECT_EQ(AppTest::CurrentTabIndex(t.Bar()), c.index);
    EXPECT_EQ(t.VisiblePage(), c.index);
    EXPECT_EQ(!changed.isEmpty(), c.reported);
    if (!changed.isEmpty())
      EXPECT_EQ(changed.last()[0].toInt(), c.index);
    EXPECT_FALSE(removed->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(removed.isNull()) << "deleted later";
  }
}

TEST(MainTabWidgetPages, RemovingTheOnlyTabLeavesNoCurrentPage) {
  MainTabWidget tabs(nullptr);
  QPointer<QWidget> page(new QWidget);
  tabs.AddTab("a.pdf", page);
  tabs.show();
  ASSERT_TRUE(page->isVisible());
  tabs.RemoveTab(0);
  EXPECT_EQ(tabs.Count(), 0);
  EXPECT_EQ(AppTest::TabCount(AppTest::BarOf(&tabs)), 0);
  EXPECT_EQ(tabs.CurrentIndex(), -1);
  EXPECT_EQ(tabs.CurrentWidget(), nullptr);
  EXPECT_FALSE(page->isVisible());
}

// The box names the index asked for and the number of pages.
TEST(MainTabWidgetPages, ARemovalOutsideThePagesIsRefusedWithTheIndexAndTheCount) {
  AppTest::DrainModalWatchers();
  ThreePages t;
  QStringList texts;
  auto read = [&texts](QWidget* box) {
    texts << AppTest::BoxText(box);
    qobject_cast<QDialog*>(box)->reject();
  };
  AppTest::ModalScript script({read, read, read});
  const struct {
    int index;
    const char* data;
  } cases[] = {
      {-1, "Data1:    -1\nData2:    3\n"}, {3, "Data1:    3\nData2:    3\n"}, {9, "Data1:    9\nData2:    3\n"}};
  for (const auto& c : cases) {
    texts.clear();
    t.tabs.RemoveTab(c.index);
    ASSERT_EQ(texts.size(), 1) << c.index;
    EXPECT_TRUE(texts[0].startsWith("#0:\nCode:     Vyk::ERR_WRONG_PARAM\n")) << texts[0].toStdString();
    EXPECT_TRUE(texts[0].endsWith(c.data)) << texts[0].toStdString();
    EXPECT_EQ(t.tabs.Count(), 3);
    EXPECT_EQ(AppTest::TabCount(t.Bar()), 3);
    EXPECT_EQ(t.tabs.CurrentIndex(), 2);
  }
}

// A start page and a document page behind it.
struct StartAndPage {
  MainTabWidget tabs{nullptr};
  StartPageWidget* start = new StartPageWidget(nullptr);
  QWidget* page = new QWidget;
  StartAndPage() {
    tabs.resize(900, 500);
    tabs.AddTab("Start Page", start);
    tabs.AddTab("a.pdf", page);
    tabs.show();
  }
  MainTabBar* Bar() { return AppTest::BarOf(&tabs); }
  bool Collapsed() {
    const bool tab = AppTest::TabAt(Bar(), 0)->IsCollapsed();
    EXPECT_EQ(tab, start->IsMinimized()) << "the home tab and the page collapse together";
    return tab;
  }
};

// The home tab's close button collapses the start page, which stays a tab
// and stays current when it was.
TEST(MainTabWidgetPages, TheHomeTabsCloseCollapsesTheStartPageWhichStays) {
  for (const int current : {0, 1}) {
    SCOPED_TRACE(current);
    StartAndPage t;
    t.tabs.SetCurrentIndex(current);
    QSignalSpy changed(&t.tabs, &MainTabWidget::CurrentChanged);
    QSignalSpy closing(&t.tabs, &MainTabWidget::RequestCloseDoc);
    emit t.Bar()->TabCloseRequested(0);
    EXPECT_TRUE(t.Collapsed());
    EXPECT_EQ(t.tabs.Count(), 2);
    EXPECT_EQ(AppTest::TabCount(t.Bar()), 2);
    EXPECT_EQ(t.tabs.GetWidget(0), t.start);
    EXPECT_EQ(t.tabs.CurrentIndex(), current);
    EXPECT_TRUE(t.tabs.GetWidget(current)->isVisible());
    EXPECT_TRUE(changed.isEmpty());
    EXPECT_TRUE(closing.isEmpty()) << "nothing for the shell to close";
  }
}

// Collapsed and expanded by index or by page, the current tab kept.
TEST(MainTabWidgetPages, TheStartPageCollapsesAndExpandsByIndexOrByPage) {
  StartAndPage t;
  ASSERT_EQ(t.tabs.CurrentIndex(), 1);
  QSignalSpy changed(&t.tabs, &MainTabWidget::CurrentChanged);
  const struct {
    const char* what;
    std::function<void(StartAndPage&)> act;
    bool collapsed;
  } steps[] = {{"Minimize(0)", [](StartAndPage& s) { s.tabs.Minimize(0); }, true},
               {"Maximize(0)", [](StartAndPage& s) { s.tabs.Maximize(0); }, false},
               {"Minimize(page)", [](StartAndPage& s) { s.tabs.Minimize(s.start); }, true},
               {"Maximize(page)", [](StartAndPage& s) { s.tabs.Maximize(s.start); }, false}};
  for (const auto& step : steps) {
    step.act(t);
    EXPECT_EQ(t.Collapsed(), step.collapsed) << step.what;
    EXPECT_EQ(t.tabs.CurrentIndex(), 1) << step.what;
  }
  EXPECT_TRUE(changed.isEmpty());
}

// Each refusal is one box: the code, and the index and count where an index
// was given; the start page is left as it was.
TEST(MainTabWidgetPages, CollapsingAnythingButTheStartPageIsRefused) {
  AppTest::DrainModalWatchers();
  QStringList texts;
  auto read = [&texts](QWidget* box) {
    texts << AppTest::BoxText(box);
    qobject_cast<QDialog*>(box)->reject();
  };
  QWidget stranger;
  const struct {
    const char* what;
    std::function<void(StartAndPage&)> act;
    const char* code;
    const char* data; // null: none
  } cases[] = {
      {"Minimize(1)", [](StartAndPage& s) { s.tabs.Minimize(1); }, "ERR_WRONG_PARAM", "Data1:    1\nData2:    2\n"},
      {"Maximize(-1)", [](StartAndPage& s) { s.tabs.Maximize(-1); }, "ERR_WRONG_PARAM", "Data1:    -1\nData2:    2\n"},
      {"Minimize(document page)", [](StartAndPage& s) { s.tabs.Minimize(s.page); }, "ERR_WRONG_PARAM",
       "Data1:    1\nData2:    2\n"},
      {"Minimize(null)", [](StartAndPage& s) { s.tabs.Minimize(static_cast<QWidget*>(nullptr)); }, "ERR_WRONG_PARAM",
       nullptr},
      {"Maximize(not a page)", [&stranger](StartAndPage& s) { s.tabs.Maximize(&stranger); }, "ERR_WRONG_PARAM",
       nullptr},
      {"Minimize(0), no start page first",
       [](StartAndPage& s) {
         s.tabs.RemoveTab(0);
         s.tabs.Minimize(0);
       },
       "ERR_INCONSISTENCY", nullptr},
      {"Maximize(0), no tab",
       [](StartAndPage& s) {
         s.tabs.RemoveTab(0);
         s.tabs.RemoveTab(0);
         s.tabs.Maximize(0);
       },
       "ERR_WRONG_PARAM", "Data1:    0\nData2:    0\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StartAndPage t;
    t.tabs.Minimize(0);
    texts.clear();
    AppTest::ModalScript script({read});
    c.act(t);
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].startsWith(QString("#0:\nCode:     Vyk::") + c.code + "\n")) << texts[0].toStdString();
    if (c.data)
      EXPECT_TRUE(texts[0].endsWith(c.data)) << texts[0].toStdString();
    else
      EXPECT_FALSE(texts[0].contains("Data1:")) << texts[0].toStdString();
    if (t.tabs.IndexOf(t.start) == 0)
      EXPECT_TRUE(t.Collapsed());
  }
}

// The home button asks the shell for the start page.
TEST(MainTabWidgetPages, TheHomeButtonAsksForTheStartPage) {
  StartAndPage t;
  t.tabs.Minimize(0);
  QSignalSpy asked(&t.tabs, &MainTabWidget::OpenStartPage);
  emit t.Bar()->OpenStartPage();
  EXPECT_EQ(asked.size(), 1);
  EXPECT_EQ(t.tabs.CurrentIndex(), 1) << "the shell makes it current";
}

// Where no page covers the area, the widget shows the theme's background.
TEST(MainTabWidgetPages, TheAreaWithoutAPageShowsTheThemesBackground) {
  const UITheme before = CommonUIOptions::Instance().GetUITheme();
  const struct {
    UITheme theme;
    QColor colour;
  } cases[] = {{Dark, QColor(60, 60, 60)}, {Light, QColor(204, 204, 204)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.theme == Dark ? "dark" : "light");
    CommonUIOptions::Instance().SetUITheme(c.theme);
    MainTabWidget tabs(nullptr);
    tabs.resize(400, 300);
    tabs.SetUITheme(c.theme);
    const QImage image = tabs.grab().toImage();
    EXPECT_EQ(QColor(image.pixel(image.width() / 2, image.height() - 5)), c.colour);
  }
  CommonUIOptions::Instance().SetUITheme(before);
}

} // namespace

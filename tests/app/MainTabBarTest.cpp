// The document tab bar and tab widget: which tab is current as tabs come and
// go, the titles' marks, the signature mark, the home tab, and reordering by
// dragging a tab with the mouse; refused calls end in the error box.
#include "app/Common/UIHelpers.h"
#include "app/Options/CommonUIOptions.h"
#include "app/Widgets/MainTabBar.h"
#include "app/Widgets/MainTabBarTab.h"
#include "app/Widgets/MainTabBarTabCloseButton.h"
#include "app/Widgets/MainTabBarTabDigSigButton.h"
#include "app/Widgets/MainTabBarTabTitleLabel.h"
#include "app/Widgets/MainTabWidget.h"
#include "tests/app/AppTestEnvironment.h"
#include "tests/app/ModalScript.h"
#include "tests/app/TabBarOrder.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace Brevanteclor::Vyk;
using Tab = MainTabBar::Tab;

class MainTabBars : public ::testing::Test {
protected:
  void SetUp() override {
    m_ui = GetUIScaleFactor();
    SetUIScaleFactor(1);
    CommonUIOptions::Instance().SetUITheme(Dark);
  }
  void TearDown() override { SetUIScaleFactor(m_ui); }

  // A bar of the given width on the screen, with its tabs placed.
  std::unique_ptr<MainTabBar> ShownBar(int width, const QStringList& titles) {
    auto bar = std::make_unique<MainTabBar>(nullptr);
    for (const QString& title : titles)
      bar->AddStdTab(title);
    bar->resize(width, bar->height());
    bar->show();
    Settle();
    return bar;
  }
  static void Settle() {
    for (int i = 0; i < 5; ++i)
      QApplication::processEvents();
  }
  static QString Shown(MainTabBar& bar, int index) { return AppTest::TabAt(&bar, index)->GetTitleLabel()->text(); }
  static Tab* ByTitle(MainTabBar& bar, const QString& title) {
    for (Tab* tab : bar.findChildren<Tab*>(QString(), Qt::FindDirectChildrenOnly))
      if (tab->GetTitleLabel()->text().trimmed() == title)
        return tab;
    return nullptr;
  }
  // A press at a point of the tab, moves to the given x positions (the tab's
  // own coordinates at the press), and a release.
  static void Drag(Tab* tab, QPoint press, const QList<int>& xs) {
    auto send = [tab](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
      QMouseEvent event(type, at, tab->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                        buttons, Qt::NoModifier);
      QApplication::sendEvent(tab, &event);
    };
    send(QEvent::MouseButtonPress, press, Qt::LeftButton);
    const QPoint origin = tab->pos();
    for (int x : xs)
      // The tab moves under the pointer: keep the point in the bar fixed.
      send(QEvent::MouseMove, QPoint(x - (tab->x() - origin.x()), press.y()), Qt::LeftButton);
    const QPoint last(xs.isEmpty() ? press.x() : xs.last() - (tab->x() - origin.x()), press.y());
    send(QEvent::MouseButtonRelease, last, Qt::NoButton);
  }

  double m_ui = 1;
};

TEST_F(MainTabBars, TheCurrentTabFollowsAddingAndRemoving) {
  MainTabBar bar(nullptr);
  QSignalSpy current(&bar, &MainTabBar::CurrentChanged);
  EXPECT_EQ(bar.AddStdTab("a.pdf"), 0);
  EXPECT_EQ(bar.AddStdTab("b.pdf"), 1);
  EXPECT_EQ(bar.AddStdTab("c.pdf"), 2);
  ASSERT_EQ(current.size(), 3);
  EXPECT_EQ(current[0][0].toInt(), 0) << "the first tab of an empty bar is current";
  EXPECT_EQ(current[2][0].toInt(), 2);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(AppTest::TabAt(&bar, i)->IsSelected(), i == 2) << "exactly the current tab is selected";

  bar.SetCurrentIndex(1);
  current.clear();
  bar.SetCurrentTab(AppTest::TabAt(&bar, 1));
  EXPECT_TRUE(current.isEmpty()) << "the current tab again: no signal";
  Tab* third = AppTest::TabAt(&bar, 2);
  bar.RemoveTab(1);
  ASSERT_EQ(current.size(), 1);
  EXPECT_EQ(current[0][0].toInt(), 1) << "the tab that slides in is current";
  EXPECT_EQ(AppTest::TabAt(&bar, 1), third);
  EXPECT_TRUE(third->IsSelected());

  current.clear();
  bar.RemoveTab(0);
  EXPECT_TRUE(current.isEmpty()) << "a tab left of the current one goes without a signal";
  EXPECT_EQ(AppTest::CurrentTabIndex(&bar), 0);
  EXPECT_EQ(AppTest::TabAt(&bar, 0), third);

  // A home tab goes first and is current; the others move up one.
  EXPECT_EQ(bar.AddStdTab("d.pdf"), 1);
  EXPECT_EQ(bar.AddStartPageTab("Start", false), 0);
  EXPECT_EQ(AppTest::CurrentTabIndex(&bar), 0);
  EXPECT_FALSE(AppTest::TabAt(&bar, 0)->IsStdTab());
  EXPECT_EQ(AppTest::TabAt(&bar, 1), third);
  EXPECT_EQ(AppTest::TabCount(&bar), 3);

  // The current last tab removed: the one before it is current.
  bar.SetCurrentIndex(2);
  current.clear();
  bar.RemoveTab(2);
  ASSERT_EQ(current.size(), 1);
  EXPECT_EQ(current[0][0].toInt(), 1);
  bar.RemoveTab(1);
  current.clear();
  bar.RemoveTab(0);
  ASSERT_EQ(current.size(), 1);
  EXPECT_EQ(current[0][0].toInt(), -1) << "no tab left";
  EXPECT_EQ(AppTest::CurrentTabIndex(&bar), -1);
}

TEST_F(MainTabBars, TitlesCarryTheModifiedMarkAndTheToolTipNever) {
  MainTabBar bar(nullptr);
  bar.AddStdTab("a.pdf");
  EXPECT_EQ(Shown(bar, 0), "a.pdf   ");
  bar.SetTabIsModified(0, true);
  EXPECT_EQ(Shown(bar, 0), "*a.pdf   ");
  bar.SetTabText(0, "b.pdf");
  EXPECT_EQ(Shown(bar, 0), "*b.pdf") << "a new title has no trailing blanks";
  EXPECT_EQ(AppTest::TabAt(&bar, 0)->toolTip(), "b.pdf");
  bar.SetTabIsModified(0, false);
  EXPECT_EQ(Shown(bar, 0), "b.pdf   ");
  // A long name is never cut: the tab grows with it.
  const int narrow = AppTest::TabAt(&bar, 0)->sizeHint().width();
  bar.SetTabText(0, QString(80, 'x') + ".pdf");
  EXPECT_GT(AppTest::TabAt(&bar, 0)->sizeHint().width(), narrow + 300);
}

TEST_F(MainTabBars, TheSignatureMarkShowsOnlyForSignedDocuments) {
  // The statuses as the document summarises its signatures.
  static_assert(static_cast<int>(DigSigStatus::None) == 0 && static_cast<int>(DigSigStatus::OK) == 1 &&
                    static_cast<int>(DigSigStatus::Warning) == 2 && static_cast<int>(DigSigStatus::Error) == 3,
                "0 none, 1 valid, 2 warning, 3 invalid");
  auto bar = ShownBar(600, {"a.pdf"});
  Tab* tab = AppTest::TabAt(bar.get(), 0);
  ASSERT_NE(tab->GetDigSigButton(), nullptr);
  EXPECT_FALSE(tab->GetDigSigButton()->isVisible()) << "status 0: no mark";
  EXPECT_TRUE(tab->GetDigSigButton()->GetImage().contains("DigSigButton-OK")) << "the picture it is made with";
  bar->SetDigSigStatus(0, DigSigStatus::Warning);
  EXPECT_TRUE(tab->GetDigSigButton()->isVisible());
  EXPECT_TRUE(tab->GetDigSigButton()->GetImage().contains("DigSigButton-Warning")) << tab->GetDigSigButton()->GetImage().toStdString();
  bar->SetDigSigStatus(0, DigSigStatus::Error);
  EXPECT_TRUE(tab->GetDigSigButton()->GetImage().contains("DigSigButton-Error"));
  bar->SetDigSigStatus(0, DigSigStatus::None);
  EXPECT_FALSE(tab->GetDigSigButton()->isVisible());
  EXPECT_TRUE(tab->GetDigSigButton()->GetImage().contains("DigSigButton-Error")) << "no status keeps the picture";
  QSignalSpy asked(bar.get(), &MainTabBar::DigSigInfoRequested);
  bar->SetDigSigStatus(0, DigSigStatus::OK);
  Settle();
  QTest::mouseClick(tab->GetDigSigButton(), Qt::LeftButton);
  ASSERT_EQ(asked.size(), 1);
  EXPECT_EQ(asked[0][0].toInt(), 0);

  // The home tab has no mark and ignores statuses; it collapses to its icon.
  bar->AddStartPageTab("Start", false);
  Tab* home = AppTest::TabAt(bar.get(), 0);
  EXPECT_EQ(home->GetDigSigButton(), nullptr);
  bar->SetDigSigStatus(0, DigSigStatus::Error);
  Settle();
  const int wide = home->width();
  bar->MinimizeTab(0);
  bar->MinimizeTab(0);
  Settle();
  EXPECT_TRUE(home->IsCollapsed());
  EXPECT_FALSE(home->GetTitleLabel()->isVisible());
  EXPECT_FALSE(home->GetCloseButton()->isVisible());
  EXPECT_LT(home->width(), wide);
  bar->MaximizeTab(0);
  Settle();
  EXPECT_FALSE(home->IsCollapsed());
  EXPECT_TRUE(home->GetTitleLabel()->isVisible());
}

TEST_F(MainTabBars, TabsSitSideBySideAndADragPastTheMiddleSwapsThem) {
  auto bar = ShownBar(700, {"a.pdf", "bb.pdf", "ccc.pdf"});
  // Found by their titles: only the bar's own placing has moved them.
  Tab *a = ByTitle(*bar, "a.pdf"), *b = ByTitle(*bar, "bb.pdf"), *c = ByTitle(*bar, "ccc.pdf");
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(a->pos(), QPoint(0, 0));
  EXPECT_EQ(b->x(), a->width());
  EXPECT_EQ(c->x(), a->width() + b->width());
  QSignalSpy moved(bar.get(), &MainTabBar::TabMoved);
  QSignalSpy current(bar.get(), &MainTabBar::CurrentChanged);

  // b dragged right by steps: one swap once its right edge passes c's middle.
  QList<int> steps;
  for (int x = 10; x <= 10 + c->width() / 2 + 6; x += 3)
    steps << x;
  const int bStart = b->x();
  Drag(b, QPoint(10, 10), steps);
  ASSERT_EQ(moved.size(), 1);
  EXPECT_EQ(moved[0][0].toInt(), 1);
  EXPECT_EQ(moved[0][1].toInt(), 2);
  EXPECT_EQ(c->x(), bStart) << "c jumps into the slot b left";
  EXPECT_EQ(b->x(), c->x() + c->width()) << "the released tab snaps into its slot";
  EXPECT_EQ(AppTest::CurrentTabIndex(bar.get()), 2) << "the current index follows the dragged tab";
  ASSERT_EQ(current.size(), 1) << "only the press made b current";
  EXPECT_EQ(current[0][0].toInt(), 1);
  EXPECT_EQ(AppTest::TabAt(bar.get(), 1), c);
  EXPECT_EQ(AppTest::TabAt(bar.get(), 2), b);

  // A press and release without a move changes nothing but the current tab.
  moved.clear();
  Drag(a, QPoint(5, 5), {});
  EXPECT_TRUE(moved.isEmpty());
  EXPECT_EQ(a->pos(), QPoint(0, 0));
  EXPECT_EQ(AppTest::CurrentTabIndex(bar.get()), 0);

  // b dragged back left past c's middle swaps them again.
  Drag(b, QPoint(10, 10), {7, 4, 1, -2, -5, -8, -11, -c->width() / 2 - 4});
  ASSERT_EQ(moved.size(), 1);
  EXPECT_EQ(moved[0][0].toInt(), 1);
  EXPECT_EQ(moved[0][1].toInt(), 2);
  EXPECT_EQ(b->x(), a->width());
  EXPECT_EQ(AppTest::TabAt(bar.get(), 1), b);

  // Beyond the right end the tab stops flush with the bar's edge.
  moved.clear();
  Drag(c, QPoint(10, 10), {20, 400, 900});
  EXPECT_TRUE(moved.isEmpty());
  EXPECT_EQ(c->x(), a->width() + b->width()) << "snapped back on release";
}

// A tab added to a bar on the screen goes in list order (an inserted one
// between its neighbours, though the layout holds it last) and is shown and
// placed once the event loop has run; an index past the end appends.
TEST_F(MainTabBars, TabsAddedToAShownBarArePlacedInListOrderOnceTheLoopRuns) {
  auto bar = ShownBar(900, {"a.pdf", "bb.pdf"});
  EXPECT_EQ(bar->InsertStdTab(1, "inserted.pdf"), 1);
  EXPECT_EQ(bar->InsertStdTab(99, "last.pdf"), 3);
  EXPECT_EQ(bar->AddStdTab("added.pdf"), 4);
  Settle();
  const QStringList order = {"a.pdf   ", "inserted.pdf   ", "bb.pdf   ", "last.pdf   ", "added.pdf   "};
  int x = 0;
  for (int i = 0; i < order.size(); ++i) {
    const Tab* tab = ByTitle(*bar, order[i].trimmed());
    ASSERT_NE(tab, nullptr) << i;
    EXPECT_TRUE(tab->isVisible()) << i;
    EXPECT_EQ(tab->pos(), QPoint(x, 0)) << i;
    x += tab->width();
  }
  ASSERT_EQ(AppTest::TabCount(bar.get()), order.size());
  for (int i = 0; i < order.size(); ++i)
    EXPECT_EQ(Shown(*bar, i), order[i]);
  EXPECT_EQ(AppTest::CurrentTabIndex(bar.get()), 4);
}

// A resize of the bar places every tab again, side by side in list order from
// x = 0, once the event loop has run (the inserted tab sits last in the
// layout, so the layout's own pass would put it at the end).
TEST_F(MainTabBars, AResizedBarPlacesItsTabsAgainInListOrder) {
  auto bar = ShownBar(600, {"a.pdf", "ccc.pdf"});
  bar->InsertStdTab(1, "bb.pdf");
  Settle();
  Tab *a = ByTitle(*bar, "a.pdf"), *b = ByTitle(*bar, "bb.pdf"), *c = ByTitle(*bar, "ccc.pdf");
  ASSERT_TRUE(a && b && c);
  for (Tab* tab : {a, b, c})
    tab->move(300, 0);
  bar->resize(800, bar->height());
  Settle();
  EXPECT_EQ(a->pos(), QPoint(0, 0));
  EXPECT_EQ(b->pos(), QPoint(a->width(), 0));
  EXPECT_EQ(c->pos(), QPoint(a->width() + b->width(), 0));
}

TEST_F(MainTabBars, NoTabIsDraggedInFrontOfTheHomeTab) {
  auto bar = ShownBar(700, {"a.pdf", "b.pdf"});
  bar->AddStartPageTab("Start", false);
  Settle();
  Tab *home = ByTitle(*bar, "Start"), *a = ByTitle(*bar, "a.pdf");
  ASSERT_TRUE(home && a);
  EXPECT_EQ(a->x(), home->width());
  QSignalSpy moved(bar.get(), &MainTabBar::TabMoved);
  QSignalSpy start(bar.get(), &MainTabBar::OpenStartPage);
  // Without releasing, the tab stays where the limit held it.
  auto send = [a](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, a->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      buttons, Qt::NoModifier);
    QApplication::sendEvent(a, &event);
  };
  send(QEvent::MouseButtonPress, QPoint(10, 5), Qt::LeftButton);
  send(QEvent::MouseMove, QPoint(-200, 5), Qt::LeftButton);
  EXPECT_EQ(a->x(), home->width()) << "the left limit is the home tab's width";
  EXPECT_TRUE(moved.isEmpty());
  send(QEvent::MouseButtonRelease, QPoint(-200, 5), Qt::NoButton);
  EXPECT_EQ(a->x(), home->width());
  EXPECT_EQ(AppTest::TabAt(bar.get(), 0), home);
  // A press on the home tab asks for the start page and moves nothing.
  QTest::mousePress(home, Qt::LeftButton, Qt::NoModifier, QPoint(home->width() - 3, 3));
  EXPECT_EQ(start.size(), 1);

  // Without a home tab the first tab stops at x = 1 and snaps back to 0.
  auto plain = ShownBar(500, {"x.pdf", "y.pdf"});
  Tab* x = AppTest::TabAt(plain.get(), 0);
  Drag(x, QPoint(10, 5), {5, -100});
  EXPECT_EQ(x->pos(), QPoint(0, 0));
}

TEST_F(MainTabBars, ThePagesFollowTheTabsAndOnlyTheCurrentOneShows) {
  MainTabWidget tabs(nullptr);
  tabs.resize(800, 500);
  QWidget *p0 = new QWidget, *p1 = new QWidget, *p2 = new QWidget;
  QSignalSpy current(&tabs, &MainTabWidget::CurrentChanged);
  EXPECT_EQ(tabs.AddTab("a.pdf", p0), 0);
  EXPECT_EQ(tabs.AddTab("/some/folder/b.pdf", "", p1), 1) << "a path gives its file name";
  EXPECT_EQ(tabs.AddTab("c.pdf", p2), 2);
  EXPECT_EQ(AppTest::TabTitle(AppTest::BarOf(&tabs), 1), "b.pdf");
  tabs.show();
  Settle();
  EXPECT_EQ(tabs.CurrentWidget(), p2);
  EXPECT_TRUE(p2->isVisible());
  EXPECT_FALSE(p0->isVisible());

  // Dragging the middle tab to the end moves its page along.
  tabs.SetCurrentIndex(1);
  EXPECT_TRUE(p1->isVisible());
  Tab* b = AppTest::TabAt(AppTest::BarOf(&tabs), 1);
  Tab* c = AppTest::TabAt(AppTest::BarOf(&tabs), 2);
  QList<int> steps;
  for (int x = 10; x <= 10 + c->width() / 2 + 6; x += 3)
    steps << x;
  Drag(b, QPoint(10, 10), steps);
  EXPECT_EQ(tabs.GetWidget(1), p2);
  EXPECT_EQ(tabs.GetWidget(2), p1);
  EXPECT_EQ(tabs.CurrentIndex(), 2);
  EXPECT_EQ(tabs.CurrentWidget(), p1);
  EXPECT_TRUE(p1->isVisible());

  // A replaced page takes the old one's place; the old one goes later.
  QPointer<QWidget> old(p0);
  auto* replacement = new QWidget;
  tabs.ReplaceTab(p0, replacement);
  EXPECT_EQ(tabs.GetWidget(0), replacement);
  EXPECT_EQ(tabs.CurrentIndex(), 0) << "the replaced tab becomes current";
  EXPECT_TRUE(replacement->isVisible());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(old.isNull());

  // Removing the current tab shows its neighbour; the page goes later.
  QPointer<QWidget> removed(replacement);
  tabs.RemoveTab(0);
  ASSERT_FALSE(removed.isNull());
  EXPECT_FALSE(removed->isVisible());
  EXPECT_EQ(tabs.CurrentWidget(), p2);
  EXPECT_TRUE(p2->isVisible());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(removed.isNull());
  EXPECT_EQ(tabs.Count(), 2);
  EXPECT_EQ(AppTest::TabCount(AppTest::BarOf(&tabs)), 2);
}

// Every page lives in the one page area below the bar, wherever it was made.
TEST_F(MainTabBars, PagesMadeAnywhereEndInThePageArea) {
  MainTabWidget tabs(nullptr);
  auto* elsewhere = new QWidget;
  auto* inTabs = new QWidget(&tabs);
  auto* inserted = new QWidget;
  auto* replacement = new QWidget;
  tabs.AddTab("a.pdf", elsewhere);
  tabs.AddTab("b.pdf", inTabs);
  tabs.InsertTab(0, inserted, "c.pdf");
  tabs.ReplaceTab(inTabs, replacement);
  QWidget* area = elsewhere->parentWidget();
  ASSERT_NE(area, nullptr);
  EXPECT_NE(area, static_cast<QWidget*>(&tabs)) << "the pages sit in their container, below the bar";
  EXPECT_TRUE(tabs.isAncestorOf(area));
  for (QWidget* page : {inserted, replacement})
    EXPECT_EQ(page->parentWidget(), area);
  EXPECT_EQ(tabs.IndexOf(replacement), 2);
}

TEST_F(MainTabBars, RefusedCallsEndInTheErrorBoxAndChangeNothing) {
  AppTest::DrainModalWatchers();
  MainTabBar bar(nullptr);
  bar.AddStdTab("a.pdf");
  bar.AddStdTab("b.pdf");
  QStringList texts;
  auto read = [&texts](QWidget* box) {
    texts << AppTest::BoxText(box);
    qobject_cast<QDialog*>(box)->reject();
  };
  AppTest::ModalScript script({read, read, read, read, read});
  bar.MinimizeTab(1);
  bar.SetTabText(0, "");
  bar.SetCurrentIndex(5);
  EXPECT_EQ(bar.AddStdTab(""), -1);
  // A place before the first tab is no place in the list.
  EXPECT_EQ(bar.InsertStdTab(-1, "c.pdf"), -1);
  ASSERT_EQ(texts.size(), 5);
  for (const QString& text : texts)
    EXPECT_TRUE(text.startsWith("#0:\nCode:     Vyk::ERR_WRONG_PARAM\nFunction: ")) << text.toStdString();
  EXPECT_TRUE(texts[0].contains("MinimizeTab(int)\nLine:     ")) << texts[0].toStdString();
  EXPECT_TRUE(texts[0].endsWith("\nData1:    1\nData2:    2\n")) << texts[0].toStdString();
  EXPECT_EQ(AppTest::TabCount(&bar), 2);
  EXPECT_EQ(Shown(bar, 0), "a.pdf   ");
  EXPECT_EQ(AppTest::CurrentTabIndex(&bar), 1);
}

} // namespace

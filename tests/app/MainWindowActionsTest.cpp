// The window carries the shortcuts of the document and editing actions in
// the table's order, and the parts it is made of.
#include "app/Actions/ActionId.h"
#include "app/Actions/ActionManager.h"
#include "app/Annotations/AnnotationTooltipDisplay.h"
#include "app/Common/UIHelpers.h"
#include "app/Main/MainWindow.h"
#include "app/SidePanels/LeftSidePanels.h"
#include "app/SidePanels/RightSidePanels.h"
#include "app/Widgets/FooterToolBar.h"
#include "app/Widgets/MainTabWidget.h"
#include "app/Widgets/MainToolBar.h"
#include "app/Widgets/UIThemedWidget.h"
#include "tests/app/FakeDocView.h"

#include <QImage>
#include <QPainter>

#include <QAction>
#include <QCoreApplication>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QStatusTipEvent>
#include <gtest/gtest.h>

namespace {

using namespace Brevanteclor::Vyk;

// The footer's page and zoom keys reach the bound view, and no key of the
// window is held by two actions (Qt runs neither of an ambiguous pair).
TEST(MainWindowActions, TheFooterKeysReachTheBoundViewAndNoKeyIsHeldTwice) {
  MainWindow window(nullptr);
  QMap<QString, int> holders;
  for (QAction* action : window.actions())
    for (const QKeySequence& key : action->shortcuts())
      ++holders[key.toString()];
  for (auto it = holders.cbegin(); it != holders.cend(); ++it)
    EXPECT_EQ(it.value(), 1) << it.key().toStdString();
  AppTest::FakeDocView view;
  window.GetFooterToolBar()->SetMainDocView(&view);
  window.GetFooterToolBar()->SetMainDocView(&view);
  const struct {
    QKeySequence key;
    const char* call;
  } keys[] = {{QKeySequence(Qt::CTRL | Qt::Key_Left), "previous"},
              {QKeySequence(Qt::CTRL | Qt::Key_Right), "next"},
              {QKeySequence(Qt::CTRL | Qt::Key_Plus), "zoomIn"},
              {QKeySequence(Qt::CTRL | Qt::Key_Minus), "zoomOut"}};
  QList<QAction*> keyHolders;
  for (const auto& k : keys) {
    QAction* holder = nullptr;
    for (QAction* action : window.actions())
      if (action->shortcuts().contains(k.key))
        holder = action;
    ASSERT_NE(holder, nullptr) << k.call;
    keyHolders << holder;
    EXPECT_TRUE(holder->text().isEmpty()) << k.call;
    view.calls.clear();
    holder->trigger();
    EXPECT_EQ(view.calls.value(k.call), 1) << k.call;
    EXPECT_EQ(view.calls.size(), 1) << k.call;
  }
  // Once the view is let go, its keys do nothing: none reaches the old view.
  window.GetFooterToolBar()->SetMainDocView(nullptr);
  view.calls.clear();
  for (QAction* holder : keyHolders)
    holder->trigger();
  EXPECT_TRUE(view.calls.isEmpty()) << view.calls.keys().join(", ").toStdString();
}

TEST(MainWindowActions, TheWindowCarriesTheTwentySevenShortcutActionsInOrder) {
  MainWindow window(nullptr);
  ActionManager* manager = ActionManager::Instance();
  QList<int> ids;
  for (QAction* action : window.actions())
    for (int id = ActionId::Open; id <= ActionId::About; ++id)
      if (manager->GetAction(id) == action)
        ids << id;
  const QList<int> expected{ActionId::Open,         ActionId::Save,           ActionId::SaveAs,
                            ActionId::Close,        ActionId::Print,          ActionId::PageSetup,
                            ActionId::Exit,         ActionId::Copy,           ActionId::TakeSnapshot,
                            ActionId::SelectPageRange, ActionId::SelectAllPages, ActionId::SelectAllOnPage,
                            ActionId::DeselectAll,  ActionId::DeselectLast,   ActionId::SearchText,
                            ActionId::SearchNext,   ActionId::Undo,           ActionId::Redo,
                            ActionId::FirstPage,    ActionId::PreviousPage,   ActionId::NextPage,
                            ActionId::LastPage,     ActionId::GoToPage,       ActionId::ZoomIn,
                            ActionId::ZoomOut,      ActionId::ZoomTo,         ActionId::HelpTopics};
  EXPECT_EQ(ids, expected);
  for (int left : {int(ActionId::DocumentInformation), int(ActionId::ClearRecentFiles), int(ActionId::HandTool),
                   int(ActionId::SelectionTool), int(ActionId::ActualSize), int(ActionId::About)})
    EXPECT_FALSE(window.actions().contains(manager->GetAction(left))) << left;
  // Added once, however often the table is set.
  window.SetActions();
  EXPECT_EQ(window.actions().count(manager->GetAction(ActionId::Open)), 1);
}

// Alt and a menu's letter, then an entry's letter: each letter names one
// entry of its menu, except the two the View menu's texts share ("Fit &Page"
// and "&Previous Page", "Clock&wise" and "Fit &Width"): there the key moves
// between the two entries, as Qt does for a shared letter.
TEST(MainWindowActions, OnlyTheViewMenusPageAndWidthLettersAreShared) {
  MainWindow window(nullptr);
  ASSERT_NE(window.menuBar(), nullptr);
  int menus = 0;
  QStringList shared;
  for (QAction* top : window.menuBar()->actions()) {
    QMenu* menu = top->menu();
    if (!menu)
      continue;
    ++menus;
    // Its entries come as it opens.
    emit menu->aboutToShow();
    EXPECT_FALSE(menu->actions().isEmpty()) << top->text().toStdString();
    QMap<QChar, QString> taken;
    for (QAction* entry : menu->actions()) {
      const QString text = entry->text();
      const int at = text.indexOf(QRegularExpression("&[^&]"));
      if (entry->isSeparator() || at < 0)
        continue;
      const QChar letter = text[at + 1].toLower();
      if (taken.contains(letter))
        shared << top->text() + ": " + taken.value(letter) + " / " + text;
      taken.insert(letter, text);
    }
  }
  EXPECT_EQ(menus, 5);
  EXPECT_EQ(shared, QStringList({"&View: &Previous Page / Fit &Page", "&View: Fit &Width / Clock&wise"}));
}

// A menu's entries are made as it first opens, once; before, each entry
// that has a shortcut already answers it through the window.
TEST(MainWindowActions, MenusAreFilledWhenFirstOpenedAndTheirShortcutsWorkBefore) {
  MainWindow window(nullptr);
  ActionManager* manager = ActionManager::Instance();
  QStringList titles;
  for (QAction* top : window.menuBar()->actions()) {
    QMenu* menu = top->menu();
    ASSERT_NE(menu, nullptr);
    titles << top->text();
    EXPECT_TRUE(menu->actions().isEmpty()) << "not opened yet: " << top->text().toStdString();
  }
  EXPECT_EQ(titles, QStringList({"&File", "&Edit", "&View", "&Tools", "&Help"}));
  QMenu* view = window.menuBar()->actions()[2]->menu();
  emit view->aboutToShow();
  QList<int> ids;
  for (QAction* entry : view->actions()) {
    if (entry->isSeparator()) {
      ids << -1;
      continue;
    }
    for (int id = ActionId::Open; id <= ActionId::About; ++id)
      if (manager->GetAction(id) == entry)
        ids << id;
  }
  const QList<int> expected{ActionId::HandTool,  ActionId::SelectionTool, -1,
                            ActionId::FirstPage, ActionId::PreviousPage,  ActionId::NextPage,
                            ActionId::LastPage,  ActionId::GoToPage,      -1,
                            ActionId::ZoomIn,    ActionId::ZoomOut,       ActionId::ZoomTo,
                            ActionId::ActualSize, ActionId::FitPage,      ActionId::FitWidth,
                            -1,                  ActionId::RotateClockwise, ActionId::RotateCounterclockwise};
  EXPECT_EQ(ids, expected);
  emit view->aboutToShow();
  EXPECT_EQ(view->actions().size(), expected.size()) << "filled once";
  // Every entry of every menu with a shortcut is one of the window's actions.
  for (QAction* top : window.menuBar()->actions()) {
    emit top->menu()->aboutToShow();
    for (QAction* entry : top->menu()->actions()) {
      if (!entry->shortcut().isEmpty()) {
        EXPECT_TRUE(window.actions().contains(entry)) << entry->text().toStdString();
      }
    }
  }
}

TEST(MainWindowActions, TheWindowIsMadeOfItsToolbarTabsAndFooter) {
  const QString name = QCoreApplication::applicationName();
  QCoreApplication::setApplicationName("Tovi PDF Reader");
  MainWindow window(nullptr);
  QCoreApplication::setApplicationName(name);
  EXPECT_EQ(window.windowTitle(), "Tovi PDF Reader") << "the application's name";
  ASSERT_NE(window.GetMainToolBar(), nullptr);
  ASSERT_NE(window.GetMainTabWidget(), nullptr);
  ASSERT_NE(window.GetFooterToolBar(), nullptr);
  EXPECT_TRUE(window.isAncestorOf(window.GetMainTabWidget()));
  EXPECT_TRUE(window.isAncestorOf(window.GetFooterToolBar()));
  EXPECT_TRUE(window.centralWidget()->isAncestorOf(window.GetMainTabWidget()));
  EXPECT_FALSE(window.centralWidget()->isAncestorOf(window.GetFooterToolBar())) << "the footer spans the window";
  EXPECT_EQ(window.statusBar(), window.GetFooterToolBar()) << "the footer is the window's status bar";
  // A menu entry under the pointer sends its status tip to this bar, where a
  // message would hide the footer's controls: no entry has one, and the
  // empty tip each sends only clears.
  QWidget* first = window.GetFooterToolBar()->findChild<QWidget*>("first");
  ASSERT_NE(first, nullptr);
  window.show();
  QList<QAction*> actions = window.findChildren<QAction*>();
  for (int id = ActionId::Open; id <= ActionId::About; ++id)
    if (QAction* action = ActionManager::Instance()->GetAction(id))
      actions << action;
  ASSERT_FALSE(actions.isEmpty());
  for (QAction* action : actions) {
    EXPECT_TRUE(action->statusTip().isEmpty()) << action->text().toStdString();
    QStatusTipEvent tip(action->statusTip());
    QCoreApplication::sendEvent(&window, &tip);
    EXPECT_TRUE(first->isVisible()) << action->text().toStdString();
  }
}

// What the window is before any document: its icon and least size, the
// docks' corners, tool tips also while it is not active, a tool-tip window
// of its own, and the theme's background under its parts.
TEST(MainWindowActions, TheWindowIsBuiltWithItsIconSizeCornersAndToolTip) {
  MainWindow window(nullptr);
  EXPECT_FALSE(window.windowIcon().isNull());
  EXPECT_EQ(window.minimumSize(), QSize(UIScaled(1024), UIScaled(600)));
  EXPECT_EQ(window.corner(Qt::BottomRightCorner), Qt::RightDockWidgetArea);
  EXPECT_EQ(window.corner(Qt::BottomLeftCorner), Qt::LeftDockWidgetArea);
  EXPECT_EQ(window.dockWidgetArea(window.GetLeftSidePanels()), Qt::LeftDockWidgetArea);
  EXPECT_EQ(window.dockWidgetArea(window.GetRightSidePanels()), Qt::RightDockWidgetArea);
  EXPECT_TRUE(window.testAttribute(Qt::WA_AlwaysShowToolTips));
  EXPECT_FALSE(window.testAttribute(Qt::WA_DeleteOnClose)) << "set only when a close is accepted";
  ASSERT_NE(window.GetAnnotationToolTip(), nullptr);
  EXPECT_EQ(window.GetAnnotationToolTip()->parentWidget(), nullptr);
  EXPECT_FALSE(window.GetAnnotationToolTip()->isVisible());
  // With its parts hidden the window's own fill shows: the theme's colour 12.
  window.GetFooterToolBar()->hide();
  window.GetMainToolBar()->hide();
  window.GetLeftSidePanels()->hide();
  window.GetRightSidePanels()->hide();
  window.centralWidget()->hide();
  QImage shot(window.size(), QImage::Format_ARGB32);
  shot.fill(Qt::transparent);
  QPainter again(&shot);
  window.render(&again, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
  again.end();
  EXPECT_EQ(shot.pixelColor(shot.width() / 2, shot.height() / 2), GetThemeColor(GetCurrentUITheme(), 12));
}

} // namespace

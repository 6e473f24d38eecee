// The tab widget's document views: which page is a view, titles that follow
// saves under new names, the unsaved-changes mark of the view whose undo
// stack changed and the signature marks of all, and deleting a tab's page.
#include "app/Common/UIHelpers.h"
#include "app/Main/DocumentFactory.h"
#include "app/Widgets/MainTabBar.h"
#include "app/Widgets/MainTabBarTab.h"
#include "app/Widgets/MainTabBarTabDigSigButton.h"
#include "app/Widgets/MainTabWidget.h"
#include "app/Widgets/StartPageWidget.h"
#include "tests/app/FakeDocView.h"
#include "tests/app/AppTestEnvironment.h"
#include "tests/app/ModalScript.h"
#include "tests/app/TabBarOrder.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLayout>
#include <QPointer>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace Brevanteclor::Vyk;

// Each document view comes in as the program brings it: in the place of its
// file's opening tab.
struct TabsWithViews {
  MainTabWidget tabs{nullptr};
  QWidget* plain = new QWidget;
  AppTest::FakeDocView* first = new AppTest::FakeDocView("/docs/first.pdf");
  AppTest::FakeDocView* second = new AppTest::FakeDocView("/docs/second.pdf");
  TabsWithViews() {
    tabs.resize(900, 500);
    tabs.AddTab("plain", plain);
    for (AppTest::FakeDocView* view : {first, second}) {
      DocumentFactory factory(view->document.GetFilePath(), QString(), false, nullptr, nullptr);
      tabs.ShowOverlayTab(&factory);
      tabs.ReplaceOverlayTabByRegTab(&factory, view);
    }
    // The opening pages go.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    tabs.show();
  }
  MainTabBar* Bar() { return AppTest::BarOf(&tabs); }
  QString Title(int index) { return AppTest::TabTitle(Bar(), index); }
  bool SignatureMarkShown(int index) { return !AppTest::TabAt(Bar(), index)->GetDigSigButton()->isHidden(); }
};

TEST(MainTabWidgetDocViews, OnlyDocumentViewsAreDocViews) {
  TabsWithViews t;
  EXPECT_EQ(t.tabs.CurrentDocView(), t.second);
  const struct {
    int index;
    MainDocView* view;
  } cases[] = {{0, nullptr}, {1, t.first}, {2, t.second}};
  for (const auto& c : cases) {
    t.tabs.SetCurrentIndex(c.index);
    EXPECT_EQ(t.tabs.CurrentIndex(), c.index);
    EXPECT_EQ(t.tabs.CurrentDocView(), c.view) << c.index;
    EXPECT_EQ(t.tabs.GetDocView(c.index), c.view) << c.index;
  }
  auto* start = new StartPageWidget(nullptr);
  t.tabs.AddTab("Home", start);
  EXPECT_EQ(t.tabs.CurrentWidget(), start);
  EXPECT_EQ(t.tabs.CurrentDocView(), nullptr) << "the start page is no document view";
}

TEST(MainTabWidgetDocViews, ACleanChangeMarksItsOwnTabAndRefreshesEverySignatureMark) {
  TabsWithViews t;
  // A mark the documents do not have: the next change reads them again.
  t.Bar()->SetDigSigStatus(1, DigSigStatus::OK);
  t.Bar()->SetDigSigStatus(2, DigSigStatus::Error);
  ASSERT_TRUE(t.SignatureMarkShown(1));
  ASSERT_TRUE(t.SignatureMarkShown(2));
  t.second->SetUndoState(true, false, false);
  EXPECT_EQ(t.Title(2), "*second.pdf");
  EXPECT_EQ(t.Title(1), "first.pdf") << "only the changed view's title is marked";
  EXPECT_FALSE(t.SignatureMarkShown(1));
  EXPECT_FALSE(t.SignatureMarkShown(2));
  t.first->SetUndoState(true, false, false);
  EXPECT_EQ(t.Title(1), "*first.pdf");
  t.second->undo.SetClean();
  EXPECT_EQ(t.Title(2), "second.pdf");
  EXPECT_EQ(t.Title(1), "*first.pdf");
  EXPECT_EQ(t.Title(0), "plain");
}

TEST(MainTabWidgetDocViews, SavesUnderNewNamesRetitleOnlyTheirTab) {
  TabsWithViews t;
  const struct {
    AppTest::FakeDocView* view;
    bool fromDocument;
    const char* path;
    int index;
    const char* title;
  } cases[] = {
      {t.first, false, "/some/folder/renamed.pdf", 1, "renamed.pdf"},
      {t.second, true, "/other/a b.pdf", 2, "a b.pdf"},
      {t.first, true, "/tmp/x/again.pdf", 1, "again.pdf"},
  };
  for (const auto& c : cases) {
    if (c.fromDocument)
      emit c.view->document.FilePathNameChanged(c.path);
    else
      c.view->EmitFilePathChanged(c.path);
    EXPECT_EQ(t.Title(c.index), c.title) << c.path;
  }
  EXPECT_EQ(t.Title(0), "plain");
  EXPECT_EQ(t.Title(2), "a b.pdf");
  // A document no tab shows changes nothing.
  AppTest::FakeDocument stray;
  emit stray.FilePathNameChanged("/nowhere/z.pdf");
  EXPECT_EQ(t.Title(1), "again.pdf");
}

// A move the bar reports with an index outside the pages is refused in the
// error box with both indexes and the page count; the pages keep their order.
TEST(MainTabWidgetDocViews, AMoveOutsideThePagesIsRefusedWithItsIndexesAndTheCount) {
  AppTest::DrainModalWatchers();
  TabsWithViews t;
  const struct {
    int from, to;
    const char* data;
  } refused[] = {{0, 3, "Data1:    0\nData2:    3\nData3:    3\n"},
                 {-1, 1, "Data1:    -1\nData2:    1\nData3:    3\n"},
                 {7, 0, "Data1:    7\nData2:    0\nData3:    3\n"}};
  int boxes = 0;
  QString shown;
  auto reject = [&boxes, &shown](QWidget* box) {
    ++boxes;
    shown = AppTest::BoxText(box);
    qobject_cast<QDialog*>(box)->reject();
  };
  AppTest::ModalScript script({reject, reject, reject});
  for (const auto& move : refused) {
    ASSERT_TRUE(QMetaObject::invokeMethod(&t.tabs, "OnTabMoved", Qt::DirectConnection, Q_ARG(int, move.from),
                                          Q_ARG(int, move.to)));
    EXPECT_TRUE(shown.endsWith(move.data)) << shown.toStdString();
  }
  EXPECT_EQ(boxes, 3);
  EXPECT_EQ(t.tabs.GetWidget(0), t.plain);
  EXPECT_EQ(t.tabs.GetWidget(1), t.first);
  EXPECT_EQ(t.tabs.GetWidget(2), t.second);
}

// A view put in a page's place takes its document's file name and signature
// mark, and its tab becomes current: at once when it was current (nothing to
// report), else through the bar.
TEST(MainTabWidgetDocViews, AReplacingViewTakesItsDocumentsNameAndMarkAndBecomesCurrent) {
  TabsWithViews t;
  const struct {
    int current, replaced;
  } cases[] = {{2, 2}, {0, 1}};
  for (const auto& c : cases) {
    t.tabs.SetCurrentIndex(c.current);
    t.Bar()->SetDigSigStatus(c.replaced, DigSigStatus::Error);
    ASSERT_TRUE(t.SignatureMarkShown(c.replaced));
    auto* view = new AppTest::FakeDocView("/some/where/replacing.pdf");
    QSignalSpy changed(&t.tabs, &MainTabWidget::CurrentChanged);
    t.tabs.ReplaceTab(t.tabs.GetWidget(c.replaced), view);
    EXPECT_EQ(t.tabs.GetWidget(c.replaced), view) << c.replaced;
    EXPECT_EQ(t.Title(c.replaced), "replacing.pdf") << c.replaced;
    EXPECT_FALSE(t.SignatureMarkShown(c.replaced)) << "an unsigned document has no mark";
    EXPECT_EQ(t.tabs.CurrentIndex(), c.replaced);
    EXPECT_EQ(t.tabs.CurrentWidget(), view);
    EXPECT_TRUE(view->isVisible()) << c.replaced;
    EXPECT_EQ(changed.size(), c.current == c.replaced ? 0 : 1) << c.replaced;
  }
  EXPECT_EQ(t.Title(0), "plain");
}

// A page the page layout has lost cannot be swapped there: the error box says
// so and the page stays in its tab, so that pages, tabs and the layout still
// agree (the new widget is not left listed where nothing shows it).
TEST(MainTabWidgetDocViews, AReplaceTheLayoutCannotMakeKeepsTheOldPage) {
  AppTest::DrainModalWatchers();
  TabsWithViews t;
  QStringList texts;
  AppTest::ModalScript script({[&texts](QWidget* box) {
    texts << AppTest::BoxText(box);
    qobject_cast<QDialog*>(box)->reject();
  }});
  t.plain->parentWidget()->layout()->removeWidget(t.plain);
  auto* replacement = new QWidget;
  t.tabs.ReplaceTab(t.plain, replacement);
  ASSERT_EQ(texts.size(), 1);
  EXPECT_TRUE(texts[0].startsWith("#0:\nCode:     Vyk::ERR_INCONSISTENCY\n")) << texts[0].toStdString();
  EXPECT_EQ(t.tabs.GetWidget(0), t.plain);
  EXPECT_EQ(t.tabs.IndexOf(replacement), -1);
  EXPECT_EQ(t.tabs.Count(), 3);
  delete replacement;
}

// The bar moves the dragged tab, which is its current one, and says nothing
// else: the widget's current page is the dragged page at its new index, so
// that saving or closing the current document never takes its neighbour.
TEST(MainTabWidgetDocViews, TheDraggedPageStaysTheCurrentOneWhereverItGoes) {
  TabsWithViews t;
  const struct {
    int current, from, to;
  } cases[] = {{1, 1, 2}, {2, 1, 2}, {0, 1, 2}, {2, 0, 1}, {0, 0, 1}};
  for (const auto& c : cases) {
    t.tabs.SetCurrentIndex(c.current);
    QWidget* before = t.tabs.CurrentWidget();
    ASSERT_TRUE(QMetaObject::invokeMethod(&t.tabs, "OnTabMoved", Qt::DirectConnection, Q_ARG(int, c.from),
                                          Q_ARG(int, c.to)));
    EXPECT_EQ(t.tabs.CurrentWidget(), before) << c.current << " " << c.from;
    EXPECT_EQ(t.tabs.CurrentIndex(), t.tabs.IndexOf(before)) << c.current << " " << c.from;
    // Back as it was for the next case.
    ASSERT_TRUE(QMetaObject::invokeMethod(&t.tabs, "OnTabMoved", Qt::DirectConnection, Q_ARG(int, c.from),
                                          Q_ARG(int, c.to)));
    EXPECT_EQ(t.tabs.GetWidget(0), t.plain);
    EXPECT_EQ(t.tabs.GetWidget(1), t.first);
  }
}

TEST(MainTabWidgetDocViews, RefusedTitlesAndDeletionsEndInTheErrorBox) {
  AppTest::DrainModalWatchers();
  TabsWithViews t;
  QStringList texts;
  auto read = [&texts](QWidget* box) {
    texts << AppTest::BoxText(box);
    qobject_cast<QDialog*>(box)->reject();
  };
  AppTest::ModalScript script({read, read});
  // An empty path keeps the title.
  t.first->EmitFilePathChanged("");
  EXPECT_EQ(t.Title(1), "first.pdf");
  // Something that is no page is still deleted, and reported.
  QPointer<QObject> stranger(new QObject);
  t.tabs.DeleteTab(stranger);
  ASSERT_EQ(texts.size(), 2);
  for (const QString& text : texts)
    EXPECT_TRUE(text.startsWith("#0:\nCode:     Vyk::ERR_WRONG_PARAM\n")) << text.toStdString();
  EXPECT_EQ(t.tabs.Count(), 3);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(stranger.isNull());

  // A page: its tab goes and the page is deleted later.
  QPointer<QWidget> first(t.first);
  t.tabs.SetCurrentIndex(1);
  t.tabs.DeleteTab(t.first);
  EXPECT_EQ(t.tabs.Count(), 2);
  EXPECT_EQ(AppTest::TabCount(t.Bar()), 2);
  EXPECT_EQ(t.tabs.GetWidget(1), t.second);
  EXPECT_EQ(t.tabs.CurrentWidget(), t.second) << "the tab sliding into the index";
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(first.isNull());
  EXPECT_EQ(texts.size(), 2);
}

// A tab added by its file is titled by the file's name; without a path there
// is no name, so the title alone adds nothing and the box says why. The tab
// bar is then asked for the index given back, which it refuses in a box of
// its own.
TEST(MainTabWidgetDocViews, AFileTabTakesTheFilesNameAndNoPathAddsNothing) {
  AppTest::DrainModalWatchers();
  TabsWithViews t;
  QStringList texts;
  auto read = [&texts](QWidget* box) {
    texts << AppTest::BoxText(box);
    qobject_cast<QDialog*>(box)->reject();
  };
  const struct {
    const char* path;
    const char* title;
    int index;
    const char* text;
    int boxes;
  } cases[] = {{"/some/folder/b.pdf", "", 3, "b.pdf", 0},
               {"/some/folder/c.pdf", "Title", 4, "c.pdf", 0},
               {"", "Title", -1, nullptr, 2},
               {"", "", -1, nullptr, 1}};
  for (const auto& c : cases) {
    texts.clear();
    std::unique_ptr<AppTest::ModalScript> script;
    if (!c.text)
      script.reset(new AppTest::ModalScript({read, read}));
    QPointer<QWidget> page(new QWidget);
    const int before = t.tabs.Count();
    EXPECT_EQ(t.tabs.AddTab(c.path, c.title, page), c.index) << c.path << " " << c.title;
    if (c.text) {
      EXPECT_EQ(t.Title(c.index), c.text);
      EXPECT_EQ(t.tabs.CurrentIndex(), c.index);
      EXPECT_TRUE(texts.isEmpty());
    } else {
      EXPECT_EQ(t.tabs.Count(), before);
      EXPECT_EQ(AppTest::TabCount(t.Bar()), before);
      ASSERT_EQ(texts.size(), c.boxes) << c.title;
      for (const QString& text : texts)
        EXPECT_TRUE(text.startsWith("#0:\nCode:     Vyk::ERR_WRONG_PARAM\n")) << text.toStdString();
      if (c.boxes == 2)
        EXPECT_TRUE(texts[1].endsWith("Data1:    -1\nData2:    " + QString::number(before) + "\n"))
            << texts[1].toStdString();
      EXPECT_EQ(t.tabs.CurrentIndex(), before - 1) << "the current tab stays";
      delete page;
    }
  }
}

// A close asked on a tab: a document view's asks the shell and keeps its tab
// until the shell removes it; another kind of page asks nothing.
TEST(MainTabWidgetDocViews, OnlyADocumentViewsCloseIsAskedOfTheShell) {
  TabsWithViews t;
  QSignalSpy asked(&t.tabs, &MainTabWidget::RequestCloseDoc);
  emit t.Bar()->TabCloseRequested(0);
  EXPECT_EQ(asked.size(), 0) << "a plain page";
  emit t.Bar()->TabCloseRequested(7);
  EXPECT_EQ(asked.size(), 0) << "no tab there";
  emit t.Bar()->TabCloseRequested(2);
  ASSERT_EQ(asked.size(), 1);
  EXPECT_EQ(asked[0][0].value<QWidget*>(), t.second);
  EXPECT_EQ(t.tabs.Count(), 3);
  EXPECT_EQ(AppTest::TabCount(t.Bar()), 3);
}

// A page is inserted only with its tab: an empty title, which the tab bar
// refuses, leaves both lists as they were; so does no page at all.
TEST(MainTabWidgetDocViews, AnInsertTheTabBarWouldRefuseAddsNoPage) {
  AppTest::DrainModalWatchers();
  TabsWithViews t;
  int boxes = 0;
  auto reject = [&boxes](QWidget* box) {
    ++boxes;
    qobject_cast<QDialog*>(box)->reject();
  };
  AppTest::ModalScript script({reject, reject, reject});
  auto* page = new QWidget;
  EXPECT_EQ(t.tabs.InsertTab(1, page, ""), -1);
  EXPECT_EQ(t.tabs.InsertTab(-1, page, "c.pdf"), -1);
  EXPECT_EQ(t.tabs.InsertTab(1, nullptr, "c.pdf"), -1);
  EXPECT_EQ(boxes, 3);
  EXPECT_EQ(t.tabs.CurrentIndex(), 2);
  EXPECT_EQ(t.tabs.Count(), 3);
  EXPECT_EQ(AppTest::TabCount(t.Bar()), 3);
  EXPECT_EQ(t.tabs.IndexOf(page), -1);
  // Past the end: appended, current, its index given back.
  EXPECT_EQ(t.tabs.InsertTab(9, page, "c.pdf"), 3);
  EXPECT_EQ(t.tabs.CurrentIndex(), 3);
  EXPECT_EQ(t.Title(3), "c.pdf");
  EXPECT_TRUE(page->isVisible());
}

// A tab's signature mark shows its view's signatures, its tab made current
// first; other pages and indexes that are no tab's ask nothing.
TEST(MainTabWidgetDocViews, ASignatureMarkShowsItsViewsSignatures) {
  TabsWithViews t;
  ASSERT_EQ(t.tabs.CurrentIndex(), 2);
  QList<MainDocView*> asked;
  QObject::connect(&t.tabs, &MainTabWidget::DigSigInfoRequested, [&asked](MainDocView* view) { asked << view; });
  for (const int index : {0, -1, 3, 9}) {
    t.tabs.OnDigSigInfoRequested(index);
    EXPECT_TRUE(asked.isEmpty()) << index;
    EXPECT_EQ(t.tabs.CurrentIndex(), 2) << index;
  }
  emit t.Bar()->DigSigInfoRequested(1);
  ASSERT_EQ(asked.size(), 1);
  EXPECT_EQ(asked[0], t.first);
  EXPECT_EQ(t.tabs.CurrentIndex(), 1);
  EXPECT_EQ(t.tabs.CurrentDocView(), t.first);
  EXPECT_TRUE(t.first->isVisible());
  // The current one: shown as it is.
  t.tabs.OnDigSigInfoRequested(1);
  ASSERT_EQ(asked.size(), 2);
  EXPECT_EQ(asked[1], t.first);
}

// A retry after a password, while the user looks at another tab: the new
// progress dialog waits on its own page, which stays hidden behind the
// current tab (shown, it would lie over the document being read).
TEST(MainTabWidgetDocViews, ARetryWhileAnotherTabIsCurrentLeavesThatTabInSight) {
  TabsWithViews t;
  DocumentFactory factory("/docs/third.pdf", QString(), false, nullptr, nullptr);
  t.tabs.ShowOverlayTab(&factory);
  QWidget* opening = t.tabs.GetOverlayPage(&factory);
  ASSERT_NE(opening, nullptr);
  EXPECT_EQ(t.tabs.CurrentWidget(), opening);
  t.tabs.HideOverlayProgress(&factory);
  t.tabs.SetCurrentIndex(1);
  ASSERT_EQ(t.tabs.CurrentWidget(), t.first);
  t.tabs.ShowOverlayTab(&factory);
  EXPECT_EQ(t.tabs.GetOverlayPage(&factory), opening) << "the same tab";
  EXPECT_EQ(t.tabs.CurrentWidget(), t.first);
  EXPECT_FALSE(opening->isVisible());
  EXPECT_TRUE(t.first->isVisible());
  t.tabs.RemoveOverlayTab(&factory);
}

} // namespace

// The footer's search box over a real document view: Return inserts a new
// text at the top of the drop-down (once, at most 20) and searches, an empty
// box searches nothing, the toggles set the flags the search runs with, the
// field empties when left by a click or Tab, the keyboard comes back after a
// search, and a search without a view is an error box.
#include "app/Widgets/SearchTextWidget.h"
#include "app/Actions/ActionId.h"
#include "app/Actions/ActionManager.h"
#include "app/Main/SearchTextController.h"
#include "app/Options/MainUIOptions.h"
#include "app/Views/DocumentTabView.h"
#include "app/Widgets/ImageCaptionButton.h"
#include "app/Widgets/SearchTextComboBox.h"
#include "app/Widgets/SearchTextComboBoxLineEdit.h"
#include "app/Widgets/SearchTextComboWidget.h"
#include "app/Widgets/ScrollBar.h"
#include "app/Wrappers/PdfDocument.h"
#include "tests/app/AppTestEnvironment.h"
#include "tests/app/AnnotationTestSupport.h"
#include "tests/app/DocumentTestSupport.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFocusEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace Brevanteclor::Vyk;
using LineEdit = SearchTextWidget::SearchTextComboBox::LineEdit;

// The box's parts, found as its children.
SearchTextWidget::SearchTextComboBox* ComboOf(const SearchTextWidget& box) {
  return box.findChild<SearchTextWidget::SearchTextComboBox*>();
}
SearchTextWidget::SearchTextComboWidget* ComboWidgetOf(const SearchTextWidget& box) {
  return box.findChild<SearchTextWidget::SearchTextComboWidget*>();
}
// "searchNext", "wholeWords" or "caseSensitive".
ImageCaptionButton* ButtonOf(const SearchTextWidget& box, const char* name) {
  return box.findChild<ImageCaptionButton*>(name);
}

class SearchBoxRoad : public ::testing::Test {
protected:
  static void SetUpTestSuite() { AppTest::StartLibraries(); }
  void SetUp() override {
    m_recent = MainUIOptions::Instance()->GetRecentSearches();
    m_whole = MainUIOptions::Instance()->GetSearchWholeWords();
    m_case = MainUIOptions::Instance()->GetSearchCaseSensitive();
    MainUIOptions::Instance()->SetRecentSearches({});
    ASSERT_TRUE(m_dir.isValid());
    m_path = m_dir.filePath("four.pdf");
    ASSERT_TRUE(QFile::copy(AppTest::Corpus("004-pdflatex-4-pages/pdflatex-4-pages.pdf"), m_path));
    m_view.reset(new DocumentTabView(new PdfDocument(m_path, QString(), nullptr), nullptr));
    m_view->resize(900, 700);
    m_view->show();
    m_view->InitView();
    ASSERT_TRUE(AppTest::PollEvents([this]() { return m_view->IsIdle(); }));
  }
  void TearDown() override {
    m_box.reset();
    m_view.reset();
    MainUIOptions::Instance()->SetRecentSearches(m_recent);
    MainUIOptions::Instance()->SetSearchWholeWords(m_whole);
    MainUIOptions::Instance()->SetSearchCaseSensitive(m_case);
  }
  // A box built now reads the stored list.
  SearchTextWidget* MakeBox(bool bound = true) {
    m_box.reset(new SearchTextWidget(nullptr));
    m_box->SetMainDocView(bound ? m_view.get() : nullptr);
    m_box->show();
    return m_box.get();
  }
  LineEdit* Edit() const { return ComboOf(*m_box)->GetLineEdit(); }
  QStringList Items() const {
    QStringList items;
    for (int i = 0; i < ComboOf(*m_box)->count(); ++i)
      items << ComboOf(*m_box)->itemText(i);
    return items;
  }
  // Types the text and Return; the number of searches that ran to their end.
  int TypeAndReturn(const QString& text) {
    QSignalSpy done(m_view->GetSearchTextController(), &SearchTextController::SearchingSessionDone);
    Edit()->clear();
    QTest::keyClicks(Edit(), text);
    QTest::keyClick(Edit(), Qt::Key_Return);
    // A search that started ends with its session; none leaves the spy empty.
    AppTest::PollEvents([&done]() { return done.count() > 0; }, text.isEmpty() ? 200 : 20000);
    return done.count();
  }

  QStringList m_recent;
  bool m_whole = false, m_case = false;
  QTemporaryDir m_dir;
  QString m_path;
  std::unique_ptr<DocumentTabView> m_view;
  std::unique_ptr<SearchTextWidget> m_box;
};

TEST_F(SearchBoxRoad, ReturnInsertsANewTextOnceAtTheTopAndSearchesButAnEmptyBoxDoesNothing) {
  AppTest::ModalAnswerer modal;
  MakeBox();
  EXPECT_FALSE(ButtonOf(*m_box, "searchNext")->isEnabled());
  EXPECT_EQ(TypeAndReturn(QString()), 0);
  EXPECT_TRUE(Items().isEmpty());
  EXPECT_EQ(TypeAndReturn("Kjift"), 1);
  EXPECT_EQ(Items(), QStringList({"Kjift"}));
  EXPECT_FALSE(m_view->DescribeHit().isEmpty());
  EXPECT_TRUE(ButtonOf(*m_box, "searchNext")->isEnabled());
  EXPECT_EQ(TypeAndReturn("text"), 1);
  EXPECT_EQ(TypeAndReturn("Kjift"), 1);
  // Known texts are made current, not added again.
  EXPECT_EQ(Items(), QStringList({"text", "Kjift"}));
  EXPECT_EQ(MainUIOptions::Instance()->GetRecentSearches(), QStringList({"Kjift", "text"}));
  // The button searches the field's text too.
  QSignalSpy done(m_view->GetSearchTextController(), &SearchTextController::SearchingSessionDone);
  ButtonOf(*m_box, "searchNext")->click();
  EXPECT_TRUE(AppTest::PollEvents([&done]() { return done.count() == 1; }));
  EXPECT_TRUE(modal.errors.isEmpty()) << modal.errors.join("; ").toStdString();
}

TEST_F(SearchBoxRoad, TheDropDownHoldsTheNewestTwentyAndAFullListStillSearches) {
  AppTest::ModalAnswerer modal;
  QStringList stored;
  for (int i = 25; i >= 1; --i)
    stored << QString("older%1").arg(i);
  MainUIOptions::Instance()->SetRecentSearches(stored);
  MakeBox();
  EXPECT_EQ(Items(), stored.mid(0, 20));
  EXPECT_TRUE(Edit()->text().isEmpty()) << "the box starts empty, showing its placeholder";
  EXPECT_EQ(Edit()->placeholderText(), "Search");
  // Our field is the box's only one: it is what makes the box editable.
  EXPECT_TRUE(ComboOf(*m_box)->isEditable());
  EXPECT_EQ(ComboOf(*m_box)->lineEdit(), Edit());
  EXPECT_EQ(ComboOf(*m_box)->findChildren<QLineEdit*>().size(), 1);
  // The drop-down, made when it first opens, has the kit's scroll bar.
  ComboOf(*m_box)->showPopup();
  EXPECT_NE(qobject_cast<ScrollBar*>(ComboOf(*m_box)->view()->verticalScrollBar()), nullptr);
  ComboOf(*m_box)->hidePopup();
  EXPECT_EQ(TypeAndReturn("Kjift"), 1);
  EXPECT_EQ(Items().size(), 20);
  EXPECT_FALSE(Items().contains("Kjift"));
  // The stored list gains the text and has no length limit.
  const QStringList after = MainUIOptions::Instance()->GetRecentSearches();
  ASSERT_EQ(after.size(), 26);
  EXPECT_EQ(after.first(), "Kjift");
  EXPECT_EQ(after.mid(1), stored);
}

struct ToggleCase {
  const char* text;
  bool wholeWords;
  bool caseSensitive;
  bool found;
};

// The buttons show the themed pictures of their names. The toggles take the
// other theme's after a switch; "Search Next", on the box's white frame in
// either theme, keeps those of the theme it was made in.
TEST_F(SearchBoxRoad, TheButtonsShowTheirThemedPictures) {
  const struct {
    const char* object;
    const char* picture;
    bool follows;
  } buttons[] = {
      {"wholeWords", "WholeWords", true}, {"caseSensitive", "CaseSensitive", true}, {"searchNext", "Next", false}};
  const UITheme made = GetCurrentUITheme();
  MakeBox();
  for (UITheme theme : {Dark, Light}) {
    m_box->SetButtonsTheme(theme);
    ComboWidgetOf(*m_box)->SetUITheme(theme);
    for (const auto& b : buttons) {
      auto* button = m_box->findChild<ImageCaptionButton*>(b.object);
      ASSERT_NE(button, nullptr) << b.object;
      const UITheme shown = b.follows ? theme : made;
      EXPECT_EQ(button->GetStateImages().GetPath(ImageState::Normal),
                QString(":/Images/%1/Widgets/SearchTextWidget/%2-Normal.png").arg(shown == Dark ? "D" : "L", b.picture))
          << b.object;
    }
  }
}

TEST_F(SearchBoxRoad, TheTogglesSetTheFlagsEverySearchRunsWith) {
  const ToggleCase cases[] = {
      {"Kjif", false, false, true},  {"Kjif", true, false, false},  {"Kjift", true, false, true},
      {"kjift", false, false, true}, {"kjift", false, true, false}, {"Kjift", true, true, true},
  };
  for (const ToggleCase& c : cases) {
    AppTest::ModalAnswerer modal;
    MainUIOptions::Instance()->SetSearchWholeWords(false);
    MainUIOptions::Instance()->SetSearchCaseSensitive(false);
    MakeBox();
    EXPECT_FALSE(ButtonOf(*m_box, "wholeWords")->isChecked());
    if (c.wholeWords)
      ButtonOf(*m_box, "wholeWords")->click();
    if (c.caseSensitive)
      ButtonOf(*m_box, "caseSensitive")->click();
    EXPECT_EQ(MainUIOptions::Instance()->GetSearchWholeWords(), c.wholeWords) << c.text;
    EXPECT_EQ(MainUIOptions::Instance()->GetSearchCaseSensitive(), c.caseSensitive) << c.text;
    // A box built later shows the flags as they are.
    SearchTextWidget second(nullptr);
    EXPECT_EQ(ButtonOf(second, "wholeWords")->isChecked(), c.wholeWords);
    EXPECT_EQ(ButtonOf(second, "caseSensitive")->isChecked(), c.caseSensitive);
    EXPECT_EQ(TypeAndReturn(c.text), 1) << c.text;
    const bool found = !m_view->DescribeHit().isEmpty();
    EXPECT_EQ(found, c.found) << c.text << " whole " << c.wholeWords << " case " << c.caseSensitive;
    EXPECT_EQ(modal.errors.filter("No matches found.").size() == 1, !c.found) << c.text;
    m_box.reset();
  }
}

// One Return asks for one search and one Escape ends once: the field left
// both keys ignored, so the combo box handed them back to it and a second
// search ran whenever the first had already ended.
TEST_F(SearchBoxRoad, OneReturnAsksForOneSearchAndOneEscapeEndsOnce) {
  MakeBox();
  QSignalSpy next(Edit(), &LineEdit::SearchNext);
  QSignalSpy escape(Edit(), &LineEdit::EscapeSearch);
  for (const char* text : {"Kjift", "kjift", "Kj"}) {
    QSignalSpy done(m_view->GetSearchTextController(), &SearchTextController::SearchingSessionDone);
    Edit()->clear();
    QTest::keyClicks(Edit(), text);
    QTest::keyClick(Edit(), Qt::Key_Return);
    EXPECT_EQ(next.count(), 1) << text;
    AppTest::PollEvents([&done]() { return done.count() > 0; }, 20000);
    next.clear();
  }
  QTest::keyClick(Edit(), Qt::Key_Escape);
  EXPECT_EQ(escape.count(), 1);
}

// Leaving the field by a click elsewhere or by Tab empties it and disables
// "Search Next"; a box, a pop-up, another window or the program taking the
// focus keeps the text. The toggles keep their state either way.
TEST_F(SearchBoxRoad, LeavingTheFieldByMouseOrTabEmptiesItOtherReasonsKeepTheText) {
  MakeBox();
  const struct {
    Qt::FocusReason reason;
    bool kept;
  } cases[] = {{Qt::MouseFocusReason, false},      {Qt::TabFocusReason, false},   {Qt::ActiveWindowFocusReason, true},
               {Qt::PopupFocusReason, true},       {Qt::OtherFocusReason, true},  {Qt::ShortcutFocusReason, true},
               {Qt::BacktabFocusReason, true}};
  ButtonOf(*m_box, "wholeWords")->setChecked(true);
  for (const auto& c : cases) {
    Edit()->setText("Kjift");
    EXPECT_TRUE(ButtonOf(*m_box, "searchNext")->isEnabled());
    QFocusEvent out(QEvent::FocusOut, c.reason);
    QApplication::sendEvent(Edit(), &out);
    EXPECT_EQ(Edit()->text(), c.kept ? "Kjift" : "") << int(c.reason);
    EXPECT_EQ(ButtonOf(*m_box, "searchNext")->isEnabled(), c.kept) << int(c.reason);
    EXPECT_TRUE(ButtonOf(*m_box, "wholeWords")->isChecked()) << int(c.reason);
  }
}

// Ctrl+F is the window's "Search Text" shortcut. A second Ctrl+F action on
// "Search Next" (window context, live while the button is enabled) would make
// the key ambiguous whenever the box holds a text, and then neither acts.
TEST_F(SearchBoxRoad, CtrlFReachesTheWindowsSearchTextWhatEverTheBoxHolds) {
  MakeBox();
  const QKeySequence key = ActionManager::Instance()->GetAction(ActionId::SearchText)->shortcut();
  ASSERT_EQ(key, QKeySequence("Ctrl+F"));
  auto* searchText = new QAction(m_box.get());
  searchText->setShortcut(key);
  searchText->setShortcutContext(Qt::WindowShortcut);
  m_box->addAction(searchText);
  QApplication::setActiveWindow(m_box.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(m_box.get()));
  const struct {
    bool secondAction;
    const char* text;
    int searchTexts;
  } cases[] = {{false, "", 1}, {false, "Kjift", 1}, {true, "", 1}, {true, "Kjift", 0}};
  for (const auto& c : cases) {
    std::unique_ptr<QAction> second;
    if (c.secondAction) {
      second.reset(new QAction);
      second->setShortcut(key);
      second->setShortcutContext(Qt::WindowShortcut);
      ButtonOf(*m_box, "searchNext")->addAction(second.get());
    }
    Edit()->setText(c.text);
    Edit()->setFocus(Qt::OtherFocusReason);
    QSignalSpy triggered(searchText, &QAction::triggered);
    std::unique_ptr<QSignalSpy> secondTriggered;
    if (second)
      secondTriggered.reset(new QSignalSpy(second.get(), &QAction::triggered));
    QTest::keyClick(Edit(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(triggered.count(), c.searchTexts) << c.secondAction << " " << c.text;
    EXPECT_EQ(secondTriggered ? secondTriggered->count() : 0, 0) << "an ambiguous key runs neither: " << c.text;
  }
}

TEST_F(SearchBoxRoad, KeysWithCtrlOrAltGoOnToTheWindowButTheEditingKeysStayInTheField) {
  MakeBox();
  Edit()->setText("Kjift");
  QKeyEvent jump(QEvent::KeyPress, Qt::Key_G, Qt::ControlModifier);
  QApplication::sendEvent(Edit(), &jump);
  EXPECT_FALSE(jump.isAccepted());
  QKeyEvent alt(QEvent::KeyPress, Qt::Key_X, Qt::AltModifier, "x");
  QApplication::sendEvent(Edit(), &alt);
  EXPECT_EQ(Edit()->text(), "Kjift") << "an Alt key types nothing";
  QApplication::clipboard()->setText("Huardest");
  Edit()->clear();
  QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
  QApplication::sendEvent(Edit(), &paste);
  EXPECT_EQ(Edit()->text(), "Huardest");
}

TEST_F(SearchBoxRoad, TheFieldTakesTheKeysBackWhenTheSearchOfItsViewEnds) {
  AppTest::ModalAnswerer modal;
  MakeBox();
  QApplication::setActiveWindow(m_box.get());
  ASSERT_TRUE(AppTest::PollEvents([this]() { return m_box->isActiveWindow(); }));
  Edit()->clearFocus();
  ASSERT_FALSE(Edit()->hasFocus());
  EXPECT_EQ(TypeAndReturn("Kjift"), 1);
  EXPECT_TRUE(Edit()->hasFocus());
  EXPECT_EQ(Edit()->cursorPosition(), 5);
  // Bound elsewhere, the old view's searches no longer move the keyboard.
  ButtonOf(*m_box, "searchNext")->setFocus();
  m_box->SetMainDocView(nullptr);
  QSignalSpy done(m_view->GetSearchTextController(), &SearchTextController::SearchingSessionDone);
  m_view->GetSearchTextController()->SearchNext("Kjift");
  ASSERT_TRUE(AppTest::PollEvents([&done]() { return done.count() == 1; }));
  EXPECT_FALSE(Edit()->hasFocus());
}

TEST_F(SearchBoxRoad, ASearchWithoutADocumentViewIsAnError) {
  AppTest::ModalAnswerer modal;
  MakeBox(false);
  Edit()->setText("Kjift");
  m_box->OnSearchNext();
  ASSERT_EQ(modal.errors.size(), 1);
  EXPECT_TRUE(modal.errors[0].startsWith("#0:\nCode:     Vyk::ERR_INCONSISTENCY\n")) << modal.errors[0].toStdString();
  EXPECT_EQ(Edit()->text(), "Kjift");
}

} // namespace

// The footer's page field and page count: what Return sends for a typed
// text, that the view takes only its own pages, that the field follows the
// view's current page, and what the count shows as views are bound.
#include "app/Options/CommonUIOptions.h"
#include "app/Views/DocumentTabView.h"
#include "app/Widgets/FooterToolBar.h"
#include "app/Widgets/FooterToolBarLabel.h"
#include "app/Widgets/FooterToolBarPageCountLabel.h"
#include "app/Widgets/FooterToolBarPageNoLineEdit.h"
#include "app/Wrappers/PdfDocument.h"
#include "tests/app/DocumentTestSupport.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace Brevanteclor::Vyk;

// Runs the footer's widgets against real document views, opened on small PDFs that are written for
// each test. Views are locals of the test bodies, so they are gone before the fixture's directory
// is removed.
class FooterPageField : public ::testing::Test {
protected:
  static void SetUpTestSuite() { AppTest::StartLibraries(); }
  void SetUp() override {
    m_ui = GetUIScaleFactor();
    SetUIScaleFactor(1);
    CommonUIOptions::Instance().SetUITheme(Dark);
  }
  void TearDown() override { SetUIScaleFactor(m_ui); }

  // A shown view of pageCount Letter pages, idle.
  std::unique_ptr<DocumentTabView> OpenView(int pageCount) {
    // Objects 1 and 2 are the catalog and the page tree, so pages are numbered from 3: three pages
    // give "3 0 R 4 0 R 5 0 R". The loop that writes the page objects must count the same way.
    QByteArray kids;
    for (int i = 0; i < pageCount; ++i)
      kids += QByteArray::number(3 + i) + " 0 R ";
    QByteArray pdf = "%PDF-1.7\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n2 0 obj << /Type /Pages /Kids [" +
                     kids + "] /Count " + QByteArray::number(pageCount) + " >> endobj\n";
    for (int i = 0; i < pageCount; ++i)
      pdf += QByteArray::number(3 + i) + " 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >> endobj\n";
    // The text has no cross-reference table, which is why it goes through RepairedPdf before it is
    // opened.
    pdf += "trailer << /Root 1 0 R >>\n%%EOF\n";
    // The counter gives each document its own name, so a second view in the same test does not
    // overwrite the first one's file.
    const QString fixed = AppTest::RepairedPdf(m_dir.path(), pdf, QString("doc%1.pdf").arg(++m_count));
    // EXPECT is used here because gtest's ASSERT macros return without a value and so do not
    // compile in a function that returns one.
    EXPECT_FALSE(fixed.isEmpty()) << "qpdf could not repair the fixture";
    auto view = std::make_unique<DocumentTabView>(new PdfDocument(fixed, QString(), nullptr), nullptr);
    view->resize(900, 700);
    view->show();
    view->InitView();
    // Waiting for idle lets the tests start from a settled view, so later page checks see only
    // their own changes.
    EXPECT_TRUE(AppTest::PollEvents([&view]() { return view->IsIdle(); }));
    return view;
  }

  // setText bypasses the validator but Return does not: QLineEdit sends returnPressed only for
  // acceptable text. Text it refuses therefore stays in the field and sends nothing.
  static void Enter(FooterToolBar::PageNoLineEdit& field, const QString& text) {
    field.setText(text);
    QTest::keyClick(&field, Qt::Key_Return);
  }

  QTemporaryDir m_dir;
  int m_count = 0;
  double m_ui = 1;
};

TEST_F(FooterPageField, ReturnSendsTheTypedNumberAndZeroForNoNumber) {
  FooterToolBar::PageNoLineEdit field(nullptr);
  QSignalSpy sent(&field, &FooterToolBar::PageNoLineEdit::PageNoChanged);
  // 4294967295 is the largest 32-bit number. Cut to 32 bits, 4294967297 would become 1 and open
  // the first page, so an overflow must give 0 instead.
  const struct {
    const char* text;
    quint32 page;
  } cases[] = {
      {"7", 7},
      {"007", 7},
      {"00000000007", 7},
      {"", 0},
      {"0", 0},
      {"4294967295", 4294967295u},
      // Beyond 32 bits: no page.
      {"4294967296", 0},
      {"4294967297", 0},
      {"123456789012345678901234567890", 0},
  };
  for (const auto& c : cases) {
    sent.clear();
    field.setText(c.text);
    // The slot is called directly, past the validator, so empty and overlong texts reach the
    // parser too. Even these send one signal, carrying 0.
    field.OnReturnPressed();
    ASSERT_EQ(sent.count(), 1) << c.text;
    EXPECT_EQ(sent[0][0].value<quint32>(), c.page) << c.text;
    EXPECT_EQ(FooterToolBar::PageNoLineEdit::ParsePageNo(c.text), c.page) << c.text;
  }
}

TEST_F(FooterPageField, TheViewGoesToItsOwnPagesOnlyAndTheFieldFollowsIt) {
  std::unique_ptr<DocumentTabView> view = OpenView(5);
  FooterToolBar::PageNoLineEdit field(nullptr);
  field.show();
  field.SetMainDocView(view.get());
  EXPECT_EQ(field.text(), "1");
  // The rows build on each other, as the view keeps its page between them. "05" moves it from 3 to
  // 5, and the page change rewrites the field as "5"; an ignored number causes no change, so
  // nothing rewrites it.
  const struct {
    const char* typed;
    int page;          // the view's current page afterwards
    const char* shown; // the field's text afterwards
  } cases[] = {
      // A number the view has no page of is ignored; the typed text stays.
      {"3", 3, "3"},   {"0", 3, "0"},   {"6", 3, "6"},           {"99999", 3, "99999"},
      // The bare field's validator sends no Return for no text or one past
      // its range (the bar's own validator takes every row of digits).
      {"", 3, ""},     {"05", 5, "5"},  {"4294967297", 5, "4294967297"},
      {"1", 1, "1"},   {"5", 5, "5"},   {"00000000002", 2, "2"},
  };
  for (const auto& c : cases) {
    Enter(field, c.typed);
    ASSERT_TRUE(AppTest::PollEvents([&]() { return view->IsIdle() && view->GetCurrentPageNo() == c.page; }))
        << c.typed << " page " << view->GetCurrentPageNo();
    EXPECT_EQ(field.text(), c.shown) << c.typed;
  }
  // A page change from elsewhere shows in the field.
  view->GoToLastPage();
  // The last row left the view on page 2, so arriving at 5 is a real change that the field has to
  // follow.
  ASSERT_TRUE(AppTest::PollEvents([&]() { return view->IsIdle() && view->GetCurrentPageNo() == 5; }));
  EXPECT_EQ(field.text(), "5");
}

TEST_F(FooterPageField, BindingAnotherViewOrNoneLeavesOnlyItsPageAndCount) {
  std::unique_ptr<DocumentTabView> first = OpenView(3);
  std::unique_ptr<DocumentTabView> second = OpenView(12);
  FooterToolBar::PageNoLineEdit field(nullptr);
  FooterToolBar::PageCountLabel count(nullptr);
  field.show();
  EXPECT_EQ(field.text(), "");
  EXPECT_EQ(count.text(), "");
  field.SetMainDocView(first.get());
  count.SetMainDocView(first.get());
  EXPECT_EQ(count.text(), "3");
  // Emitted by hand on a three-page view: the label shows the number the signal carries and does
  // not ask the view again.
  emit first->PageCountChanged(7);
  EXPECT_EQ(count.text(), "7");
  // Only the signal says 2; the view itself stays on page 1, which is checked further down.
  emit first->CurrentPageNoChanged(2);
  EXPECT_EQ(field.text(), "2");

  field.SetMainDocView(second.get());
  count.SetMainDocView(second.get());
  // Binding reads the new view at once, so the 2 and the 7 left by the first view's signals are
  // replaced without a new signal.
  EXPECT_EQ(field.text(), "1");
  EXPECT_EQ(count.text(), "12");
  // The old view no longer reaches the widgets, nor they it.
  emit first->CurrentPageNoChanged(3);
  emit first->PageCountChanged(9);
  EXPECT_EQ(field.text(), "1");
  EXPECT_EQ(count.text(), "12");
  // Made after the signals emitted by hand, the spy counts only what the typed page causes.
  QSignalSpy firstPage(first.get(), &MainDocView::CurrentPageNoChanged);
  // A page both views have: only the bound one goes there.
  Enter(field, "2");
  ASSERT_TRUE(AppTest::PollEvents([&]() { return second->IsIdle() && second->GetCurrentPageNo() == 2; }));
  // A page change wrongly sent to the first view gets time to finish before its page is checked.
  EXPECT_TRUE(AppTest::PollEvents([&]() { return first->IsIdle(); }));
  EXPECT_EQ(first->GetCurrentPageNo(), 1);
  EXPECT_EQ(firstPage.count(), 0);
  EXPECT_EQ(field.text(), "2");
  emit second->PageCountChanged(12);
  EXPECT_EQ(count.text(), "12");

  field.SetMainDocView(nullptr);
  count.SetMainDocView(nullptr);
  EXPECT_EQ(field.text(), "");
  EXPECT_EQ(count.text(), "");
  // The view is still alive and still sends, so the empty texts show that unbinding cut the
  // connections.
  emit second->CurrentPageNoChanged(4);
  emit second->PageCountChanged(4);
  EXPECT_EQ(field.text(), "");
  EXPECT_EQ(count.text(), "");
}

// Here the widgets are declared outside the view's block and outlive it while still bound; in the
// other tests the widgets are destroyed first.
TEST_F(FooterPageField, AViewThatGoesAwayUnbindsItself) {
  FooterToolBar::PageNoLineEdit field(nullptr);
  FooterToolBar::PageCountLabel count(nullptr);
  {
    std::unique_ptr<DocumentTabView> view = OpenView(2);
    field.SetMainDocView(view.get());
    count.SetMainDocView(view.get());
    EXPECT_EQ(count.text(), "2");
  }
  // Rebinding after the view is gone must not touch it.
  std::unique_ptr<DocumentTabView> next = OpenView(4);
  field.SetMainDocView(next.get());
  count.SetMainDocView(next.get());
  EXPECT_EQ(count.text(), "4");
  EXPECT_EQ(field.text(), "1");
}

TEST_F(FooterPageField, TheBarPassesItsViewToTheFieldAndTheCount) {
  std::unique_ptr<DocumentTabView> view = OpenView(5);
  FooterToolBar bar(nullptr, nullptr);
  bar.resize(1400, 34);
  bar.show();
  auto* field = bar.findChild<FooterToolBar::PageNoLineEdit*>("page");
  auto* count = bar.findChild<FooterToolBar::PageCountLabel*>("pageCount");
  ASSERT_TRUE(field && count);
  // The bar gives its field a height of 20, while a field made on its own is 22 high.
  EXPECT_EQ(field->size(), QSize(50, 20));
  bar.SetMainDocView(view.get());
  // Mode 1 enables the bar's controls unless the mode is locked, and the field must be enabled to
  // take the Return key.
  InteractionMode free;
  free.mode = 1;
  bar.SetInteractionMode(free);
  EXPECT_EQ(field->text(), "1");
  EXPECT_EQ(count->text(), "5");
  Enter(*field, "4");
  ASSERT_TRUE(AppTest::PollEvents([&]() { return view->IsIdle() && view->GetCurrentPageNo() == 4; }));
  EXPECT_EQ(field->text(), "4");
  // Past the end: ignored by the view; the typed text stays.
  Enter(*field, "9");
  EXPECT_TRUE(AppTest::PollEvents([&]() { return view->IsIdle(); }));
  EXPECT_EQ(view->GetCurrentPageNo(), 4);
  EXPECT_EQ(field->text(), "9");
  view->GoToFirstPage();
  // The move from page 4 to 1 also replaces the ignored "9", so the wait covers the field's text
  // and not just the view.
  ASSERT_TRUE(AppTest::PollEvents([&]() { return view->IsIdle() && field->text() == "1"; }));
  bar.SetMainDocView(nullptr);
  EXPECT_EQ(field->text(), "");
  EXPECT_EQ(count->text(), "");
}

TEST_F(FooterPageField, TheFieldAndLabelsTakeTheThemesColours) {
  FooterToolBar::PageNoLineEdit field(nullptr);
  FooterToolBar::Label slash("/", nullptr);
  EXPECT_EQ(field.height(), 22);
  EXPECT_TRUE(field.testAttribute(Qt::WA_LayoutUsesWidgetRect));
  EXPECT_TRUE(slash.testAttribute(Qt::WA_LayoutUsesWidgetRect));
  EXPECT_EQ(slash.text(), "/");
  // The grabbed pixel at 25, 11 is the middle of this size. The field holds no text, so the pixel
  // shows the plain background.
  field.resize(50, 22);
  // The second pass restyles the same widgets, so colours left over from Dark would fail under
  // Light.
  for (UITheme theme : {Dark, Light}) {
    field.SetUITheme(theme);
    slash.SetUITheme(theme);
    const QString sheet = field.styleSheet();
    EXPECT_TRUE(sheet.startsWith("QLineEdit{\tborder: 1px solid " + ColorToStyleSheet(GetThemeColor(theme, 26)) +
                                 ";\tborder-radius: 1px;\tbackground-color: " +
                                 ColorToStyleSheet(GetThemeColor(theme, 10)) + ";\tfont-size: 11px;"))
        << sheet.toStdString();
    EXPECT_TRUE(slash.styleSheet().contains("color: " + ColorToStyleSheet(GetThemeColor(theme, 15))));
    EXPECT_TRUE(slash.styleSheet().contains("color: " + ColorToStyleSheet(GetThemeColor(theme, 16))));
    // The whole sheet is compared, so even a changed tab or a reordered property fails here.
    EXPECT_EQ(slash.styleSheet(), "QLabel{\tfont-size: 11px;\tcolor: " + ColorToStyleSheet(GetThemeColor(theme, 15)) +
                                      ";\tbackground: transparent;}QLabel:disabled{\tfont-size: 11px;\tcolor: " +
                                      ColorToStyleSheet(GetThemeColor(theme, 16)) + ";\tbackground: transparent;}");
    // Enabled and disabled, the field's face has the role's colour.
    field.setEnabled(true);
    EXPECT_EQ(field.grab().toImage().pixelColor(25, 11).rgb(), GetThemeColor(theme, 10).rgb()) << theme;
    field.setEnabled(false);
    // Role 25 is also the colour the bar paints itself with, so a disabled field has the same face
    // as the bar around it.
    EXPECT_EQ(field.grab().toImage().pixelColor(25, 11).rgb(), GetThemeColor(theme, 25).rgb()) << theme;
    EXPECT_TRUE(sheet.contains("QLineEdit:disabled{\tborder: 1px solid " +
                               ColorToStyleSheet(GetThemeColor(theme, 26)) + ";\tborder-radius: 1px;\tbackground-color: " +
                               ColorToStyleSheet(GetThemeColor(theme, 25)) + ";\tfont-size: 11px;\tcolor: " +
                               ColorToStyleSheet(GetThemeColor(theme, 14)) + ";}"));
  }
}

} // namespace

// The start page off screen: ten rows of recent files that follow the list,
// collapsing, the theme buttons, and the interface scale's positions with
// the restart notice.
#include "app/Common/UIHelpers.h"
#include "app/Options/CommonUIOptions.h"
#include "app/Options/RecentFiles.h"
#include "app/Widgets/ImageButton.h"
#include "app/Widgets/StartPageContentContainerWidget.h"
#include "app/Widgets/StartPageRecentFilesFileLabel.h"
#include "app/Widgets/StartPageRecentFilesWidget.h"
#include "app/Widgets/StartPageScaleSlider.h"
#include "app/Widgets/StartPageScaleWidget.h"
#include "app/Widgets/StartPageThemeDarkButton.h"
#include "app/Widgets/StartPageThemeLightButton.h"
#include "app/Widgets/StartPageUserInterfaceWidget.h"
#include "app/Widgets/StartPageWidget.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace Brevanteclor::Vyk;
using Content = StartPageWidget::ContentContainerWidget;
using Scale = Content::UserInterfaceWidget::ScaleWidget;

// The pages read and write state shared by the whole process: the recent files list, the stored
// options and the running interface scale. The fixture gives each test the same start and
// afterwards puts both scale factors back, so no test depends on what ran before it.
class StartPages : public ::testing::Test {
protected:
  void SetUp() override {
    // Read before the next line overwrites it; taken later, TearDown would restore 1 instead of
    // the factor the process had.
    m_ui = GetUIScaleFactor();
    SetUIScaleFactor(1);
    m_stored = CommonUIOptions::Instance().GetUIScaleFactor();
    // Set before a test builds its page, since the theme test expects the dark button to be
    // checked from the start.
    CommonUIOptions::Instance().SetUITheme(Dark);
    RecentFiles::Instance()->Clear();
  }
  void TearDown() override {
    RecentFiles::Instance()->Clear();
    SetUIScaleFactor(m_ui);
    // The running factor and the stored one are separate values. Moving the slider changes the
    // stored one, so it needs its own restore.
    CommonUIOptions::Instance().SetUIScaleFactor(m_stored);
    CommonUIOptions::Instance().SetUITheme(Dark);
  }
  // An empty row gives an empty string rather than being left out, so an index in the result is
  // also the row's number.
  static QStringList Rows(StartPageWidget& page) {
    QStringList rows;
    for (auto* label : Labels(page))
      rows << label->GetLink();
    return rows;
  }
  // In the order of the rows: each fill makes them anew, top to bottom.
  static QList<Content::RecentFilesWidget::FileLabel*> Labels(StartPageWidget& page) {
    // The pointers last only until the next fill. After a change to the list, fetch the labels
    // again instead of keeping an earlier result.
    return page.findChildren<Content::RecentFilesWidget::FileLabel*>();
  }
  static Content* ContentOf(StartPageWidget& page) {
    auto* content = page.findChild<Content*>();
    // ASSERT_NE works only in functions returning void, so a missing content is reported here and
    // null is still returned; a caller that dereferences it must check.
    EXPECT_NE(content, nullptr);
    return content;
  }
  static QStringList TenEmpty() {
    QStringList rows;
    for (int i = 0; i < 10; ++i)
      rows << QString();
    return rows;
  }
  // m_ui is the factor this run draws with, m_stored the one kept in the options.
  double m_ui = 1, m_stored = 0;
};

TEST_F(StartPages, TenRowsFollowTheRecentFilesAndAClickAsksToOpenOne) {
  StartPageWidget page(nullptr);
  ASSERT_EQ(Rows(page).size(), 10);
  EXPECT_EQ(Rows(page), TenEmpty()) << "an empty list: ten empty rows";
  RecentFiles::Instance()->Add("/tmp/a.pdf");
  RecentFiles::Instance()->Add("/tmp/b.pdf");
  // No events are processed between Add and this read, so the rows have to be refilled within the
  // call to Add.
  QStringList rows = Rows(page);
  EXPECT_EQ(rows[0], "/tmp/b.pdf") << "newest first";
  EXPECT_EQ(rows[1], "/tmp/a.pdf");
  EXPECT_TRUE(rows[2].isEmpty());
  RecentFiles::Instance()->Add("/tmp/a.pdf");
  EXPECT_EQ(Rows(page).mid(0, 2), QStringList({"/tmp/a.pdf", "/tmp/b.pdf"})) << "a file opened again moves up";
  auto labels = Labels(page);
  EXPECT_EQ(labels[5]->cursor().shape(), Qt::ArrowCursor) << "an empty row";

  QSignalSpy open(&page, &StartPageWidget::OpenRecentFile);
  page.resize(900, 700);
  page.show();
  QApplication::processEvents();
  EXPECT_EQ(labels[0]->toolTip(), "/tmp/a.pdf") << "the whole path";
  EXPECT_EQ(labels[0]->text(), "a.pdf") << "the name without its folder";
  // After the second Add of a.pdf, row 1 holds b.pdf and row 6 is empty. Two clicks must therefore
  // give one signal, carrying b.pdf.
  QTest::mouseClick(labels[1], Qt::LeftButton);
  QTest::mouseClick(labels[6], Qt::LeftButton);
  ASSERT_EQ(open.size(), 1) << "an empty row does nothing";
  EXPECT_EQ(open[0][0].toString(), "/tmp/b.pdf");

  // Cleared by its button: ten empty rows stay in place.
  auto* clear = page.findChild<ImageCaptionButton*>("ClearRecentFiles");
  ASSERT_NE(clear, nullptr);
  EXPECT_EQ(clear->toolTip(), "Clear file list history");
  QTest::mouseClick(clear, Qt::LeftButton);
  // Checks the list itself: the button must empty it, not just blank the rows on this page.
  EXPECT_EQ(RecentFiles::Instance()->Count(), 0);
  EXPECT_EQ(Rows(page), TenEmpty());
  EXPECT_EQ(Labels(page).size(), 10);

  // Collapsed: the content hides; restored: it shows.
  page.Minimize();
  EXPECT_TRUE(page.IsMinimized());
  // isVisible() is also false when a parent is hidden. The page itself is still shown here, so the
  // result speaks for the content.
  EXPECT_FALSE(ContentOf(page)->isVisible());
  page.Maximize();
  EXPECT_TRUE(ContentOf(page)->isVisible());
}

// The page is built whole with its widget: collapsed before it is ever
// shown, its content stays hidden; restored, it sits centred on the page.
TEST_F(StartPages, ContentIsBuiltWithThePageAndCentredOnIt) {
  QWidget holder;
  holder.resize(900, 700);
  // Added before the page exists, so the row can come only from the fill at construction, not from
  // a change of the list.
  RecentFiles::Instance()->Add("/tmp/c.pdf");
  // The holder owns the page and deletes it, so the test does not.
  auto* page = new StartPageWidget(&holder);
  page->resize(900, 700);
  Content* content = ContentOf(*page);
  ASSERT_NE(content, nullptr);
  EXPECT_EQ(content->parentWidget(), page);
  EXPECT_EQ(Rows(*page)[0], "/tmp/c.pdf") << "rows filled at construction";
  page->Minimize();
  // Showing a parent also shows its children, except those hidden explicitly. The content stays
  // hidden only if Minimize() hid it itself.
  holder.show();
  QApplication::processEvents();
  EXPECT_FALSE(content->isVisible()) << "collapsed before it was shown";
  page->Maximize();
  QApplication::processEvents();
  EXPECT_TRUE(content->isVisible());
  const QRect at = content->geometry();
  // QRect::center() rounds to whole pixels, so an odd and an even width can differ by one though
  // both are centred.
  EXPECT_NEAR(at.center().x(), page->rect().center().x(), 1);
  EXPECT_NEAR(at.center().y(), page->rect().center().y(), 1);
}

// A name longer than the cell is cut in the middle to the row's width.
TEST_F(StartPages, ALongNameIsShortenedInTheMiddleWithinTheCell) {
  // 132 characters, with different letters at each end, so the checks below can tell which parts
  // were kept.
  const QString name = QString(60, 'a') + "-middle-" + QString(60, 'z') + ".pdf";
  RecentFiles::Instance()->Add("/tmp/deep/" + name);
  StartPageWidget page(nullptr);
  page.resize(900, 700);
  page.show();
  QApplication::processEvents();
  // value(0) gives null for an empty list, which the assertion then reports; indexing would run
  // out of range.
  auto* label = Labels(page).value(0);
  ASSERT_NE(label, nullptr);
  const QString shown = label->text();
  EXPECT_TRUE(shown.startsWith("aaa")) << shown.toStdString();
  EXPECT_TRUE(shown.endsWith("zz.pdf")) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
  EXPECT_LT(shown.size(), name.size());
  EXPECT_LE(label->width(), UIScaled(250));
  EXPECT_EQ(label->toolTip(), "/tmp/deep/" + name);
}

TEST_F(StartPages, TheThemeButtonsShowTheThemeAndAskOnlyForTheOther) {
  StartPageWidget page(nullptr);
  auto* cell = page.findChild<Content::UserInterfaceWidget*>();
  ASSERT_NE(cell, nullptr);
  EXPECT_TRUE(cell->GetDarkButton()->isChecked());
  EXPECT_FALSE(cell->GetLightButton()->isChecked());
  QList<UITheme> asked;
  QObject::connect(&page, &StartPageWidget::ChangeUITheme, [&asked](UITheme theme) { asked << theme; });
  page.show();
  QApplication::processEvents();
  QTest::mouseClick(cell->GetDarkButton(), Qt::LeftButton);
  EXPECT_TRUE(asked.isEmpty()) << "the theme in use: nothing";
  QTest::mouseClick(cell->GetLightButton(), Qt::LeftButton);
  ASSERT_EQ(asked.size(), 1);
  EXPECT_EQ(asked[0], Light);
  // A theme changed elsewhere moves the check; the button that becomes
  // checked asks for its theme as a click would.
  ApplyUIThemeToChildren(&page, Dark);
  EXPECT_TRUE(cell->GetDarkButton()->isChecked());
  EXPECT_FALSE(cell->GetLightButton()->isChecked());
  // Light comes from the click and Dark from the theme applied to the page; the first click, on
  // the button already checked, left no entry.
  EXPECT_EQ(asked, QList<UITheme>({Light, Dark}));
}

// stored is the factor read back from position. It differs from factor when that falls between two
// positions or outside the range.
struct ScalePositionCase {
  double factor, max;
  int position;
  double stored;
};

TEST_F(StartPages, ScalePositionsRunFromOneToTheLargestFactor) {
  // Twenty steps span 1 to max. With max 2 a step is 0.05, so 1.37 lies at 7.4, becomes position 7
  // and reads back as 1.35. Factors 5 and 0.5 stop at the ends, and max 1 leaves a range of no
  // width, where the position must still be 0.
  for (const ScalePositionCase& c : {ScalePositionCase{1, 2, 0, 1}, ScalePositionCase{2, 2, 20, 2},
                                     ScalePositionCase{1.37, 2, 7, 1.35}, ScalePositionCase{1.5, 3, 5, 1.5},
                                     ScalePositionCase{1, 1, 0, 1}, ScalePositionCase{5, 2, 20, 2},
                                     ScalePositionCase{0.5, 2, 0, 1}}) {
    SCOPED_TRACE(QString("%1 of %2").arg(c.factor).arg(c.max).toStdString());
    EXPECT_EQ(Scale::PositionOfFactor(c.factor, c.max), c.position);
    EXPECT_NEAR(Scale::FactorOfPosition(c.position, c.max), c.stored, 1e-9);
  }
  // Every ordered comparison with NaN is false, so limiting by comparisons alone may let it
  // through, and converting it to int is undefined.
  EXPECT_EQ(Scale::PositionOfFactor(std::nan(""), 2), 0);
}

TEST_F(StartPages, MovingTheScaleStoresItsFactorAndShowsTheRestartNotice) {
  StartPageWidget page(nullptr);
  auto* cell = page.findChild<Content::UserInterfaceWidget*>();
  ASSERT_NE(cell, nullptr);
  Scale* scale = cell->GetScaleWidget();
  page.show();
  QApplication::processEvents();
  EXPECT_EQ(scale->GetSlider()->value(), 0);
  EXPECT_FALSE(scale->GetMinusButton()->isEnabled()) << "at position 0";
  EXPECT_FALSE(cell->GetRestartNotice()->isVisible());
  const double max = GetMaxUIScaleFactor();
  scale->GetSlider()->setValue(20);
  EXPECT_FALSE(scale->GetPlusButton()->isEnabled()) << "at position 20";
  EXPECT_TRUE(scale->GetMinusButton()->isEnabled());
  EXPECT_TRUE(cell->GetRestartNotice()->isVisible());
  // The largest factor depends on where the test runs, and the stored one never goes below 1: a
  // max of 1.75 stores 1.75, a max of 0.9 stores 1.
  EXPECT_NEAR(CommonUIOptions::Instance().GetUIScaleFactor(), max > 1 ? max : 1, 1e-9);
  EXPECT_EQ(GetUIScaleFactor(), 1) << "this run keeps its scale";
  scale->GetSlider()->setValue(0);
  EXPECT_FALSE(cell->GetRestartNotice()->isVisible()) << "back at the start";
  EXPECT_NEAR(CommonUIOptions::Instance().GetUIScaleFactor(), 1, 1e-9);
}

} // namespace

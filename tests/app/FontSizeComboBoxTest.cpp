// The font size box: its two lists, sizes set from code without a report,
// picked and typed sizes reported once, and the checked read-back that
// turns unreadable text into the first size of the list with an error box.
#include "app/Common/UIHelpers.h"
#include "app/Dialogs/ErrorMessageDialog.h"
#include "app/Widgets/FontSizeComboBox.h"
#include "tests/app/AnnotationTestSupport.h"
#include "tests/app/AppTestEnvironment.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using namespace Brevanteclor::Vyk;

// The scale and the default locale are process-wide, so both are set before the box is built.
// TearDown puts back the saved scale, but sets the C locale whatever stood there before.
class FontSizeComboBoxTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_ui = GetUIScaleFactor();
    SetUIScaleFactor(1);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    m_box.reset(new FontSizeComboBox(nullptr));
    // Reports are appended, not overwritten, so a test can tell one report from two as well as
    // check the size.
    QObject::connect(m_box.get(), &FontSizeComboBox::FontSizeChanged, [this](double size) { m_reported.push_back(size); });
  }
  void TearDown() override {
    QLocale::setDefault(QLocale::c());
    SetUIScaleFactor(m_ui);
  }
  double m_ui = 1;
  std::unique_ptr<FontSizeComboBox> m_box;
  std::vector<double> m_reported;
};

TEST_F(FontSizeComboBoxTest, BothListsStartWhereTheyShouldWithoutAReport) {
  struct Case {
    bool large;
    int rows;
    const char* first;
    const char* current;
  };
  // The third case goes back to the first list: 16 rows again, not 16 + 13 + 16, shows that a
  // refill replaces the old rows.
  for (const Case& c : {Case{false, 16, "8", "10"}, Case{true, 13, "72", "72"}, Case{false, 16, "8", "10"}}) {
    m_box->FillSizes(c.large);
    EXPECT_EQ(m_box->count(), c.rows);
    EXPECT_EQ(m_box->itemText(0), c.first);
    EXPECT_EQ(m_box->currentText(), c.current);
  }
  EXPECT_EQ(m_box->itemText(15), "72");
  EXPECT_TRUE(m_reported.empty());
  EXPECT_TRUE(m_box->isEditable());
  EXPECT_EQ(m_box->insertPolicy(), QComboBox::NoInsert);
}

TEST_F(FontSizeComboBoxTest, SizesSetFromCodeShowWithoutAReportAndPickedRowsAreReported) {
  m_box->FillSizes(true);
  // No row reads "72.00": the field shows it, the row stays.
  m_box->SetFontSize(72);
  EXPECT_EQ(m_box->currentText(), "72.00");
  EXPECT_EQ(m_box->currentIndex(), 0);
  EXPECT_EQ(m_box->GetFontSize(), 72);
  m_box->SetFontSize(13.5);
  EXPECT_EQ(m_box->currentText(), "13.50");
  EXPECT_TRUE(m_reported.empty());
  // Unlike SetFontSize, choosing a row by index is reported even from code. The row was still 0
  // here, so 3 is a real change.
  m_box->setCurrentIndex(3);
  ASSERT_EQ(m_reported.size(), 1u);
  EXPECT_EQ(m_reported[0], 108);
}

TEST_F(FontSizeComboBoxTest, ReturnReportsAcceptedTextOnly) {
  m_box->FillSizes(false);
  struct Case {
    const char* typed;
    bool reported;
    double value;
  };
  // 250 lies past this list's last row, 72, so a typed size need not be one of the rows.
  for (const Case& c : {Case{"17.5", true, 17.5}, Case{"1001", false, 0}, Case{"3.141", true, 3.14}, Case{"250", true, 250}}) {
    m_reported.clear();
    // Typed keys would otherwise join the text left by the case before, such as the refused 1001.
    m_box->lineEdit()->clear();
    // Keys reach the box, which hands them to its field (a third decimal is
    // not taken; above 1000 Return does nothing).
    QTest::keyClicks(m_box.get(), c.typed);
    QTest::keyClick(m_box.get(), Qt::Key_Return);
    ASSERT_EQ(m_reported.size(), c.reported ? 1u : 0u) << c.typed;
    if (c.reported) {
      EXPECT_EQ(m_reported[0], c.value) << c.typed;
    }
  }
}

TEST_F(FontSizeComboBoxTest, UnreadableTextGivesTheFirstSizeWithAnErrorBox) {
  struct Case {
    bool large;
    const char* text;
    double expected;
    bool box;
  };
  // The fallback depends on the filled list: 8 for the first, 72 for the large one. 0.05 is no row
  // but still reads as a size.
  const Case cases[] = {
      {false, "12.25", 12.25, false},
      {false, "", 8, true},
      {true, "5000", 72, true},
      {false, "0.05", 0.05, false},
  };
  AppTest::ModalAnswerer modal;
  for (const Case& c : cases) {
    m_box->FillSizes(c.large);
    // On an editable box this sets the field's text without going through its validator, so even
    // 5000 gets in.
    m_box->setCurrentText(c.text);
    modal.errors.clear();
    // This read can change the box: text it cannot use raises the error and is replaced by the
    // first size with two decimals, so "" becomes "8.00".
    EXPECT_EQ(m_box->GetFontSize(), c.expected) << c.text;
    if (c.box) {
      ASSERT_EQ(modal.errors.size(), 1) << c.text;
      EXPECT_TRUE(modal.errors[0].contains(QString("Invalid font size: %1!").arg(c.text))) << modal.errors[0].toStdString();
      EXPECT_EQ(m_box->currentText(), c.large ? "72.00" : "8.00") << "the first size shows";
    } else {
      EXPECT_TRUE(modal.errors.isEmpty()) << c.text;
    }
  }
}

TEST_F(FontSizeComboBoxTest, AGermanUserMayStillTypeAPoint) {
  // The box was built under the US locale in SetUp, so these reads pass only if the locale is not
  // kept from construction.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  m_box->FillSizes(false);
  m_box->setCurrentText("12,5");
  EXPECT_EQ(m_box->GetFontSize(), 12.5);
  // In German the point groups thousands, so 14.5 is no German number and needs the second
  // reading.
  m_box->setCurrentText("14.5");
  EXPECT_EQ(m_box->GetFontSize(), 14.5) << "read the C way";
  m_box->SetFontSize(9.25);
  EXPECT_EQ(m_box->currentText(), "9,25");
}

} // namespace

// The kit's page and unit inputs: the page-range widget's two linked boxes
// (limits and ranges in either order, clamped; the first page never passes
// the last; a change is reported once), the units combo box that sets the
// application-wide unit, and the page box whose last value is the end.
#include "app/Common/UIHelpers.h"
#include "app/Widgets/BeforePageSpinBox.h"
#include "app/Widgets/PageRangeWidget.h"
#include "app/Widgets/SpinBox.h"
#include "app/Widgets/UnitsComboBox.h"

#include <QLineEdit>
#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace Brevanteclor::Vyk;

// At the interface scale of 1, as the kit is drawn by default.
class PageRangeWidgetTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_ui = GetUIScaleFactor();
    SetUIScaleFactor(1);
  }
  void TearDown() override { SetUIScaleFactor(m_ui); }
  double m_ui = 1;
};

TEST_F(PageRangeWidgetTest, LimitsAndRangesInEitherOrderAreSortedAndClamped) {
  struct Case {
    PageRange limits, range, expected;
    bool enabled;
  };
  const Case cases[] = {
      {{1, 10}, {2, 5}, {2, 5}, true},   {{10, 1}, {2, 5}, {2, 5}, true}, {{1, 10}, {7, 3}, {3, 7}, true},
      {{1, 10}, {0, 99}, {1, 10}, true}, {{1, 1}, {1, 1}, {1, 1}, false}, {{5, 8}, {1, 2}, {5, 5}, true},
  };
  for (const Case& c : cases) {
    PageRangeWidget widget(c.limits, c.range, nullptr);
    SCOPED_TRACE(testing::Message() << c.limits.first << "," << c.limits.last << " " << c.range.first << ","
                                    << c.range.last);
    EXPECT_EQ(widget.GetRange(), c.expected);
    EXPECT_EQ(widget.GetFirstPageSpinBox()->value(), c.expected.first);
    EXPECT_EQ(widget.GetLastPageSpinBox()->value(), c.expected.last);
    // Each box can reach the other's value, no further.
    EXPECT_EQ(widget.GetFirstPageSpinBox()->maximum(), c.expected.last);
    EXPECT_EQ(widget.GetLastPageSpinBox()->minimum(), c.expected.first);
    EXPECT_EQ(widget.GetFirstPageSpinBox()->minimum(), std::min(c.limits.first, c.limits.last));
    EXPECT_EQ(widget.GetLastPageSpinBox()->maximum(), std::max(c.limits.first, c.limits.last));
    EXPECT_EQ(widget.GetFirstPageSpinBox()->isEnabled(), c.enabled);
    EXPECT_EQ(widget.GetLastPageSpinBox()->isEnabled(), c.enabled);
  }
}

TEST_F(PageRangeWidgetTest, TheBoxesFollowEachOtherAndEachChangeIsReportedOnce) {
  PageRangeWidget widget(PageRange(1, 10), PageRange(2, 6), nullptr);
  std::vector<PageRange> reported;
  QObject::connect(&widget, &PageRangeWidget::RangeChanged, [&](PageRange r) { reported.push_back(r); });
  SpinBox* first = widget.GetFirstPageSpinBox();
  SpinBox* last = widget.GetLastPageSpinBox();
  // Up to the last page: allowed, the last page stays.
  first->setValue(6);
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported.back(), PageRange(6, 6));
  EXPECT_EQ(last->minimum(), 6);
  // Past it: held at the last page, nothing new.
  first->setValue(9);
  EXPECT_EQ(first->value(), 6);
  EXPECT_EQ(reported.size(), 1u);
  // The same value again: nothing.
  last->setValue(6);
  EXPECT_EQ(reported.size(), 1u);
  // The last page up frees the first page's box.
  last->setValue(9);
  ASSERT_EQ(reported.size(), 2u);
  EXPECT_EQ(reported.back(), PageRange(6, 9));
  EXPECT_EQ(first->maximum(), 9);
  first->setValue(8);
  EXPECT_EQ(widget.GetRange(), PageRange(8, 9));
  // Below the first page: held there.
  last->setValue(3);
  EXPECT_EQ(last->value(), 8);
  EXPECT_EQ(widget.GetRange(), PageRange(8, 8));
  widget.SetRangeEnabled(false);
  EXPECT_FALSE(first->isEnabled());
  EXPECT_FALSE(last->isEnabled());
}

TEST_F(PageRangeWidgetTest, TheUnitsBoxSetsTheApplicationsUnitAndReportsTheChange) {
  SetCommonUnit(Inches);
  UnitsComboBox box(nullptr);
  EXPECT_EQ(box.currentText(), "Inches");
  EXPECT_EQ(box.count(), 4);
  std::vector<std::pair<int, int>> changes;
  QObject::connect(&box, &UnitsComboBox::UnitsChanged,
                   [&](CommonUnit a, CommonUnit b) { changes.emplace_back(int(a), int(b)); });
  box.setCurrentIndex(2);
  EXPECT_EQ(box.GetUnits(), Mm);
  EXPECT_EQ(GetCommonUnit(), int(Mm));
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0], std::make_pair(int(Inches), int(Mm)));
  box.setCurrentIndex(2);
  EXPECT_EQ(changes.size(), 1u) << "the same item again";
  // A new box starts at the unit now set.
  SetCommonUnit(Points);
  UnitsComboBox second(nullptr);
  EXPECT_EQ(second.currentIndex(), 3);
  struct Case {
    int index;
    CommonUnit unit;
  };
  for (const Case& c : {Case{-1, Inches}, Case{0, Inches}, Case{1, Cm}, Case{2, Mm}, Case{3, Points}, Case{7, Inches}})
    EXPECT_EQ(UnitsComboBox::UnitOfIndex(c.index), c.unit) << c.index;
  SetCommonUnit(Inches);
}

TEST_F(PageRangeWidgetTest, ThePageBoxShowsTheLastValueAsTheEndOfTheDocument) {
  BeforePageSpinBox box(nullptr);
  box.setRange(1, 12);
  struct Case {
    int value;
    const char* text;
  };
  for (const Case& c : {Case{1, "1"}, Case{11, "11"}, Case{12, "End of Document"}}) {
    box.setValue(c.value);
    EXPECT_EQ(box.text(), c.text) << c.value;
  }
  for (const char* text : {"End of Document", "end of document", "END OF document"})
    EXPECT_EQ(box.valueFromText(text), 12) << text;
  EXPECT_EQ(box.valueFromText("7"), 7);
  // Typed back over a number, the words give the last page.
  box.setValue(3);
  box.findChild<QLineEdit*>()->selectAll();
  box.findChild<QLineEdit*>()->insert("end of document");
  box.interpretText();
  EXPECT_EQ(box.value(), 12);
}

} // namespace

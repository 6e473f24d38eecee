// The progress dialogs' labels: the percentage of a range, and the text whose
// dots count up one a tick and start again after five.
#include "app/Options/CommonUIOptions.h"
#include "app/Widgets/Progress/AnimatedDotsLabel.h"
#include "app/Widgets/Progress/ProgressLabel.h"

#include <QTimer>
#include <gtest/gtest.h>

namespace {

using namespace Brevanteclor::Vyk;

TEST(ProgressLabels, PercentOfTheRangeAndNothingForAnEmptyRange) {
  Progress::ProgressLabel label(nullptr);
  EXPECT_EQ(label.text(), "0%");
  EXPECT_EQ(label.alignment() & Qt::AlignVertical_Mask, Qt::AlignTop);
  // No range yet: the text stays.
  label.SetValue(150);
  EXPECT_EQ(label.text(), "0%");
  label.SetRange(0, 300);
  EXPECT_EQ(label.text(), "0%");
  const struct {
    int value;
    const char* text;
  } cases[] = {{150, "50%"}, {299, "99%"}, {300, "100%"}, {0, "0%"}, {1, "0%"}, {3, "1%"}};
  for (const auto& c : cases) {
    label.SetValue(c.value);
    EXPECT_EQ(label.text(), c.text) << c.value;
  }
  // A value whose hundredfold no int holds still gives its share, not a
  // wrapped number.
  label.SetRange(0, 2000000000);
  label.SetValue(1000000000);
  EXPECT_EQ(label.text(), "50%");
  label.SetRange(0, 1);
  label.SetValue(2147483647);
  EXPECT_EQ(label.text(), "214748364700%");
  label.SetRange(5, 5);
  label.SetValue(1);
  EXPECT_EQ(label.text(), "214748364700%");
  // The value is not offset by the range's start: value x 100 / width.
  label.SetRange(2, 6);
  label.SetValue(4);
  EXPECT_EQ(label.text(), "100%");
  label.SetValue(2);
  EXPECT_EQ(label.text(), "50%");
}

TEST(ProgressLabels, DotsCountUpToFiveAndStartAgain) {
  Progress::AnimatedDotsLabel label("Opening", nullptr);
  // Nothing until the first tick, and the timer waits for Start.
  EXPECT_EQ(label.text(), "");
  QTimer* timer = label.findChild<QTimer*>();
  ASSERT_TRUE(timer);
  EXPECT_EQ(timer->interval(), 250);
  EXPECT_FALSE(timer->isSingleShot());
  EXPECT_FALSE(timer->isActive());
  EXPECT_EQ(label.GetText(), "Opening");
  const char* const shown[] = {"Opening .",     "Opening ..",     "Opening ...", "Opening ....",
                               "Opening .....", "Opening",        "Opening ."};
  for (const char* text : shown) {
    label.OnTimer();
    EXPECT_EQ(label.text(), text);
  }
  label.Start();
  EXPECT_TRUE(timer->isActive());
  label.Stop();
  EXPECT_FALSE(timer->isActive());
  // The last text stays; the next tick begins at one dot again.
  EXPECT_EQ(label.text(), "Opening .");
  label.OnTimer();
  label.OnTimer();
  EXPECT_EQ(label.text(), "Opening ..");
}

TEST(ProgressLabels, TrailingFullStopsAreDroppedFromANewText) {
  Progress::AnimatedDotsLabel label("Opening...", nullptr);
  // As given at construction, dots and all.
  EXPECT_EQ(label.GetText(), "Opening...");
  const struct {
    const char* set;
    const char* stored;
  } cases[] = {{"Cancelling...", "Cancelling"}, {"Saving ...", "Saving "}, {"v1.2", "v1.2"},
               {"...", ""},                     {"Done", "Done"}};
  for (const auto& c : cases) {
    label.Stop();
    label.SetText(c.set);
    EXPECT_EQ(label.GetText(), c.stored) << c.set;
    // The shown text changes at the next tick; six ticks later it is bare.
    const QString before = label.text();
    label.SetText(c.set);
    EXPECT_EQ(label.text(), before) << c.set;
    for (int i = 0; i < 6; ++i)
      label.OnTimer();
    EXPECT_EQ(label.text(), c.stored) << c.set;
  }
}

TEST(ProgressLabels, TextTakesTheThemesColour) {
  for (UITheme theme : {Dark, Light}) {
    CommonUIOptions::Instance().SetUITheme(theme);
    Progress::ProgressLabel label(nullptr);
    EXPECT_EQ(label.styleSheet(),
              QString("QLabel{\tfont-size: %1px;\tcolor: %2;}")
                  .arg(UIScaled(11))
                  .arg(ColorToStyleSheet(GetThemeColor(theme, 15))));
    EXPECT_TRUE(label.testAttribute(Qt::WA_LayoutUsesWidgetRect));
  }
  CommonUIOptions::Instance().SetUITheme(Dark);
}

} // namespace

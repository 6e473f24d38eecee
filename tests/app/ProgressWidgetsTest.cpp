// The progress dialogs' bar and buttons: sizes at the interface scale, no
// text on the bar whatever its prefix, no keyboard focus, and a close cross
// that finds its pictures in both themes.
#include "app/Common/UIHelpers.h"
#include "app/Options/CommonUIOptions.h"
#include "app/Widgets/Progress/CloseButton.h"
#include "app/Widgets/Progress/ProgressBar.h"
#include "app/Widgets/Progress/StandardButton.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace Brevanteclor::Vyk;

// The interface scale and the theme belong to the whole process, so a test starts at scale 1 and
// hands back the scale it found and the Dark theme. Restoring sits in TearDown because it also
// runs when a failed ASSERT has left the test body early.
class ProgressWidgets : public ::testing::Test {
protected:
  void SetUp() override {
    m_scale = GetUIScaleFactor();
    SetUIScaleFactor(1);
  }
  void TearDown() override {
    SetUIScaleFactor(m_scale);
    CommonUIOptions::Instance().SetUITheme(Dark);
  }
  double m_scale = 1;
};

TEST_F(ProgressWidgets, TheBarKeepsItsTextHiddenAndPrefixesWhatItReports) {
  Progress::ProgressBar bar(nullptr);
  EXPECT_EQ(bar.size(), QSize(UIScaled(300), UIScaled(10)));
  EXPECT_EQ(bar.minimumSize(), bar.maximumSize());
  EXPECT_FALSE(bar.isTextVisible());
  EXPECT_TRUE(bar.testAttribute(Qt::WA_LayoutUsesWidgetRect));
  EXPECT_TRUE(bar.styleSheet().contains("rgb(0, 164, 212)"));
  bar.setRange(0, UIScaled(300));
  bar.setValue(UIScaled(150));
  // Value and maximum go through the same UIScaled, so the share does not depend on the scale: 150
  // of 300 reads 50%.
  EXPECT_EQ(bar.text(), "50%");
  // The rows run on one bar, so the empty prefix in the second row shows that a prefix is replaced
  // and not kept: after "Printing " the text is plain "100%". The third row holds the value at the
  // minimum, which still gives "0%".
  const struct {
    const char* prefix;
    int value;
    const char* text;
  } cases[] = {{"Printing ", 150, "Printing 50%"}, {"", 300, "100%"}, {"Page 2: ", 0, "Page 2: 0%"}};
  for (const auto& c : cases) {
    bar.SetTextPrefix(c.prefix);
    bar.setValue(UIScaled(c.value));
    EXPECT_EQ(bar.text(), c.text) << c.prefix;
    // A prefix never makes the bar draw text.
    EXPECT_FALSE(bar.isTextVisible());
  }
  // The bar is the same in both themes.
  const QString sheet = bar.styleSheet();
  // The theme has to change before the second bar is built, since that bar's constructor is what
  // is being compared.
  CommonUIOptions::Instance().SetUITheme(Light);
  Progress::ProgressBar light(nullptr);
  EXPECT_EQ(light.styleSheet(), sheet);
  CommonUIOptions::Instance().SetUITheme(Dark);
}

TEST_F(ProgressWidgets, SizesFollowTheInterfaceScale) {
  // The expected sizes are whole products, so no rounding enters the comparison: at 1.5 the
  // button's 100 by 26 becomes 150 by 39, and the cross's 14 becomes 21.
  const struct {
    double scale;
    QSize bar, cancel, close;
  } cases[] = {{1, {300, 10}, {100, 26}, {14, 14}}, {1.5, {450, 15}, {150, 39}, {21, 21}}, {2, {600, 20}, {200, 52}, {28, 28}}};
  for (const auto& c : cases) {
    // The widgets below are temporaries built after this call, so the test covers the size taken
    // at construction, not a living widget whose scale changes later.
    SetUIScaleFactor(c.scale);
    EXPECT_EQ(Progress::ProgressBar(nullptr).size(), c.bar) << c.scale;
    EXPECT_EQ(Progress::StandardButton("&Cancel", nullptr).size(), c.cancel) << c.scale;
    EXPECT_EQ(Progress::CloseButton(nullptr).size(), c.close) << c.scale;
    // One arg() call fills both %1 places, so the border width and the corner radius must be the
    // same scaled pixel.
    EXPECT_TRUE(Progress::ProgressBar(nullptr).styleSheet().startsWith(
        QString("QProgressBar{border: %1px solid gray;border-radius: %1px;").arg(UIScaled(1))));
  }
}

TEST_F(ProgressWidgets, TheCancelButtonIsTheKitsStandardButtonWithoutFocus) {
  Progress::StandardButton cancel("&Cancel", nullptr);
  EXPECT_EQ(cancel.text(), "&Cancel");
  EXPECT_EQ(cancel.size(), QSize(UIScaled(100), UIScaled(26)));
  EXPECT_EQ(cancel.minimumSize(), cancel.maximumSize());
  EXPECT_EQ(cancel.focusPolicy(), Qt::NoFocus);
  // Kind 0 with outline: the frame of the standard button, not the primary one.
  Button standard("&Cancel", nullptr, Button::Standard, true);
  // The primary button is the control: if both kinds had one frame colour, the equality with the
  // standard button would prove nothing.
  Button primary("&Cancel", nullptr, Button::Primary, true);
  EXPECT_EQ(cancel.GetFrameColor(), standard.GetFrameColor());
  EXPECT_NE(cancel.GetFrameColor(), primary.GetFrameColor());
  int clicks = 0;
  QObject::connect(&cancel, &QPushButton::clicked, [&clicks]() { ++clicks; });
  // click() emits the signal before it returns, so the count can be read on the next line without
  // an event loop.
  cancel.click();
  EXPECT_EQ(clicks, 1);
}

TEST_F(ProgressWidgets, TheCloseCrossDrawsItsPictureInBothThemes) {
  for (UITheme theme : {Dark, Light}) {
    CommonUIOptions::Instance().SetUITheme(theme);
    Progress::CloseButton close(nullptr);
    EXPECT_EQ(close.size(), QSize(UIScaled(14), UIScaled(14)));
    EXPECT_EQ(close.focusPolicy(), Qt::NoFocus);
    const QString normal = close.GetStateImages().GetPath(ImageState::Normal);
    ASSERT_FALSE(normal.isEmpty());
    EXPECT_TRUE(QFile::exists(normal)) << normal.toStdString();
    // Something is drawn on a transparent ground.
    QImage image(close.size(), QImage::Format_ARGB32_Premultiplied);
    // A QImage made from a size and a format has undefined pixels. Without this fill the alpha
    // count below would count leftovers.
    image.fill(Qt::transparent);
    // DrawChildren alone leaves out the DrawWindowBackground flag. With the background drawn,
    // pixels would be painted even if the cross had no picture.
    close.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    int painted = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        painted += qAlpha(image.pixel(x, y)) != 0;
    EXPECT_GT(painted, 0) << int(theme);
  }
  CommonUIOptions::Instance().SetUITheme(Dark);
}

} // namespace

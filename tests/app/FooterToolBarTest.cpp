// The footer bar's picture buttons: each shows its artwork, follows its
// action's enabled state, triggers the action once per click, and takes the
// other theme's pictures on a theme switch.
#include "app/Actions/ActionId.h"
#include "app/Actions/ActionManager.h"
#include "app/Common/UIHelpers.h"
#include "app/Options/CommonUIOptions.h"
#include "app/Widgets/FooterToolBar.h"
#include "app/Widgets/ImageCaptionButton.h"

#include <QAction>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace Brevanteclor::Vyk;

class FooterButtons : public ::testing::Test {
protected:
  void SetUp() override {
    m_ui = GetUIScaleFactor();
    SetUIScaleFactor(1);
    CommonUIOptions::Instance()->SetUITheme(Dark);
    ActionManager::DestroyInstance();
  }
  void TearDown() override {
    ActionManager::DestroyInstance();
    CommonUIOptions::Instance()->SetUITheme(Dark);
    SetUIScaleFactor(m_ui);
  }
  static ImageCaptionButton* Button(FooterToolBar& bar, const char* name) {
    return bar.findChild<ImageCaptionButton*>(name);
  }
  double m_ui = 1;
};

struct FooterButtonCase {
  const char* name;
  int action; // -1: a layout button
  const char* picture;
};

const FooterButtonCase kFooterButtons[] = {
    {"first", ActionId::FirstPage, "First"},
    {"previous", ActionId::PreviousPage, "Previous"},
    {"next", ActionId::NextPage, "Next"},
    {"last", ActionId::LastPage, "Last"},
    {"rotateCW", ActionId::RotateClockwise, "RotateCW"},
    {"rotateCCW", ActionId::RotateCounterclockwise, "RotateCCW"},
    {"zoomIn", ActionId::ZoomIn, "ZoomIn"},
    {"zoomOut", ActionId::ZoomOut, "ZoomOut"},
    {"singlePage", -1, "SinglePage"},
    {"singlePageContinuous", -1, "SinglePageContinuous"},
    {"twoPage", -1, "TwoPage"},
    {"twoPageContinuous", -1, "TwoPageContinuous"},
};

TEST_F(FooterButtons, EveryButtonShowsItsPictureForTheTheme) {
  FooterToolBar bar(nullptr);
  for (const FooterButtonCase& c : kFooterButtons) {
    ImageCaptionButton* button = Button(bar, c.name);
    ASSERT_NE(button, nullptr) << c.name;
    EXPECT_EQ(button->size(), QSize(24, 24)) << c.name;
    EXPECT_TRUE(button->text().isEmpty()) << c.name;
    EXPECT_FALSE(button->toolTip().isEmpty()) << c.name;
    EXPECT_EQ(button->GetStateImages().GetPath(ImageState::Normal),
              QString(":/Images/D/FooterToolBar/%1-Normal.svg").arg(c.picture))
        << c.name;
    // Something is drawn: some pixel of the glyph is light on the dark theme.
    const QImage image = button->grab().toImage();
    int glyph = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        glyph += image.pixelColor(x, y).lightness() > 150 && image.pixelColor(x, y).alpha() == 255;
    EXPECT_GT(glyph, 10) << c.name;
  }
  bar.SetUITheme(Light);
  for (const FooterButtonCase& c : kFooterButtons)
    EXPECT_EQ(Button(bar, c.name)->GetStateImages().GetPath(ImageState::Pressed),
              QString(":/Images/L/FooterToolBar/%1-Pressed.svg").arg(c.picture))
        << c.name;
}

TEST_F(FooterButtons, ActionButtonsTriggerTheirActionOnceAndFollowIt) {
  FooterToolBar bar(nullptr);
  for (const FooterButtonCase& c : kFooterButtons) {
    if (c.action < 0)
      continue;
    QAction* action = ActionManager::Instance()->GetAction(c.action);
    ImageCaptionButton* button = Button(bar, c.name);
    action->setEnabled(false);
    EXPECT_FALSE(button->isEnabled()) << c.name;
    const QImage disabled = button->grab().toImage();
    action->setEnabled(true);
    ASSERT_TRUE(button->isEnabled()) << c.name;
    EXPECT_NE(button->grab().toImage(), disabled) << c.name;
    QSignalSpy triggered(action, &QAction::triggered);
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(12, 12));
    EXPECT_EQ(triggered.count(), 1) << c.name;
    // The shortcut stays with the action, not the button.
    EXPECT_EQ(button->shortcut(), QKeySequence()) << c.name;
  }
}

TEST_F(FooterButtons, CheckedLayoutButtonShowsThePressedPicture) {
  FooterToolBar bar(nullptr);
  ImageCaptionButton* two = Button(bar, "twoPage");
  ASSERT_TRUE(two->isCheckable());
  two->setEnabled(true);
  const QImage resting = two->grab().toImage();
  two->setChecked(true);
  const QImage checked = two->grab().toImage();
  EXPECT_NE(checked, resting);
  // The pressed picture has a blue face.
  const QColor face = checked.pixelColor(1, 12);
  EXPECT_GT(face.blue(), face.red() + 60);
}

TEST_F(FooterButtons, BarPaintsTheThemesColourWithATopLine) {
  FooterToolBar bar(nullptr);
  bar.resize(900, 34);
  for (UITheme theme : {Dark, Light}) {
    bar.SetUITheme(theme);
    const QImage image = bar.grab().toImage();
    // Right of the search box nothing covers the bar.
    EXPECT_EQ(image.pixelColor(image.width() - 2, 20), GetThemeColor(theme, 25)) << theme;
    // The antialiased top line covers half of the first row: its colour lies
    // between the line's and the bar's, and is not the bar's.
    const QColor top = image.pixelColor(image.width() - 2, 0);
    const QColor line = GetThemeColor(theme, 26);
    const QColor fill = GetThemeColor(theme, 25);
    EXPECT_NE(top, fill) << theme;
    EXPECT_GE(top.red(), std::min(line.red(), fill.red())) << theme;
    EXPECT_LE(top.red(), std::max(line.red(), fill.red())) << theme;
  }
}

} // namespace

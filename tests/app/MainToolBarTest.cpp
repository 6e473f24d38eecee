// The main toolbar's tools off screen: one tool per action of its table in
// order, sizes at two interface scales, the caption's colour by state, and
// the enabled and checked states following the actions.
#include "app/Actions/ActionId.h"
#include "app/Actions/ActionManager.h"
#include "app/Common/UIHelpers.h"
#include "app/Options/CommonUIOptions.h"
#include "app/Widgets/MainTabBar.h"
#include "app/Widgets/MainTabBarTab.h"
#include "app/Widgets/MainTabBarTabCloseButton.h"
#include "app/Widgets/MainTabBarTabTitleLabel.h"
#include "app/Widgets/MainToolBar.h"
#include "app/Widgets/MainToolBarToolButton.h"
#include "app/Widgets/MainToolBarToolButtonButton.h"
#include "app/Widgets/MainToolBarSeparator.h"
#include "app/Widgets/MainToolBarToolButtonLabel.h"
#include "tests/app/TabBarOrder.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

using namespace Brevanteclor::Vyk;
using ToolButton = MainToolBar::ToolButton;

class MainToolBars : public ::testing::Test {
protected:
  void SetUp() override {
    m_ui = GetUIScaleFactor();
    SetUIScaleFactor(1);
    CommonUIOptions::Instance().SetUITheme(Dark);
    ActionManager::DestroyInstance();
  }
  void TearDown() override {
    ActionManager::DestroyInstance();
    SetUIScaleFactor(m_ui);
  }
  static void Release(QWidget* tool, QPoint at) {
    QMouseEvent press(QEvent::MouseButtonPress, QPoint(2, 2), tool->mapToGlobal(QPoint(2, 2)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tool, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, tool->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(tool, &release);
  }
  double m_ui = 1;
};

TEST_F(MainToolBars, OneToolPerActionInTheTablesOrderWithItsPicture) {
  MainToolBar bar(nullptr);
  const QList<ToolButton*> tools = bar.GetToolButtons();
  const int ids[] = {ActionId::Open,         ActionId::Save,      ActionId::SaveAs,   ActionId::Undo,
                     ActionId::Redo,         ActionId::HandTool,  ActionId::SelectionTool, ActionId::Copy,
                     ActionId::TakeSnapshot, ActionId::Print,     ActionId::PageSetup,     ActionId::DocumentInformation,
                     ActionId::Options,      ActionId::HelpTopics, ActionId::About};
  ASSERT_EQ(tools.size(), int(sizeof(ids) / sizeof(ids[0])));
  for (int i = 0; i < tools.size(); ++i) {
    EXPECT_EQ(tools[i]->GetAction(), ActionManager::Instance()->GetAction(ids[i])) << i;
    // Every tool's artwork exists in both states.
    const ToolButton::Button* image = tools[i]->GetButton();
    ASSERT_NE(image, nullptr);
    EXPECT_FALSE(image->GetEnabledImagePath().isEmpty()) << i;
    EXPECT_TRUE(image->GetEnabledImagePath().contains("/D/MainToolBar/")) << image->GetEnabledImagePath().toStdString();
    EXPECT_TRUE(image->GetDisabledImagePath().endsWith("-Disabled.png")) << i;
  }
  EXPECT_EQ(tools[10]->GetLabel()->text(), "Page\nSetup");
  EXPECT_EQ(tools[11]->GetLabel()->text(), "Document\nInformation");
}

struct ToolScaleCase {
  double scale;
  int icon, font, closeButton;
};

TEST_F(MainToolBars, SizesFollowTheInterfaceScale) {
  for (const ToolScaleCase& c : {ToolScaleCase{1, 32, 11, 16}, ToolScaleCase{1.5, 48, 17, 24}}) {
    SCOPED_TRACE(c.scale);
    SetUIScaleFactor(c.scale);
    MainToolBar bar(nullptr);
    ToolButton* open = bar.GetToolButtons().first();
    EXPECT_EQ(open->GetButton()->size(), QSize(c.icon, c.icon));
    EXPECT_EQ(open->GetLabel()->font().pixelSize(), c.font);
    MainTabBar tabs(nullptr);
    tabs.AddStdTab("a.pdf");
    EXPECT_EQ(AppTest::TabAt(&tabs, 0)->GetCloseButton()->size(), QSize(c.closeButton, c.closeButton));
    EXPECT_TRUE(AppTest::TabAt(&tabs, 0)->GetTitleLabel()->styleSheet().contains(QString("font-size: %1px").arg(c.font)));
    ActionManager::DestroyInstance();
  }
}

TEST_F(MainToolBars, ToolsFollowTheirActionsAndTriggerOnlyOnAReleaseInside) {
  MainToolBar bar(nullptr);
  bar.resize(1400, 100);
  bar.show();
  QApplication::processEvents();
  const QList<ToolButton*> tools = bar.GetToolButtons();
  ToolButton* open = tools[0];
  ToolButton* hand = tools[5];
  QAction* openAction = open->GetAction();
  openAction->setEnabled(true);
  QSignalSpy triggered(openAction, &QAction::triggered);
  Release(open, QPoint(open->width() + 30, 2));
  EXPECT_TRUE(triggered.isEmpty()) << "released outside";
  EXPECT_FALSE(open->IsShownPressed());
  Release(open, QPoint(3, 3));
  EXPECT_EQ(triggered.size(), 1);

  // A disabled action: a greyed caption and a disabled tool.
  openAction->setEnabled(false);
  EXPECT_FALSE(open->isEnabled());
  EXPECT_EQ(open->GetLabel()->TextRole(), 16);
  openAction->setEnabled(true);
  EXPECT_EQ(open->GetLabel()->TextRole(), 15);

  // The hand tool stays checked on a second click.
  QAction* handAction = hand->GetAction();
  ASSERT_TRUE(handAction->isCheckable());
  // As with a document open.
  handAction->setEnabled(true);
  handAction->setChecked(false);
  Release(hand, QPoint(3, 3));
  EXPECT_TRUE(handAction->isChecked());
  EXPECT_TRUE(hand->GetButton()->isChecked());
  Release(hand, QPoint(3, 3));
  EXPECT_TRUE(handAction->isChecked()) << "a second click keeps it";
  EXPECT_EQ(hand->GetLabel()->TextRole(), 0) << "the checked caption";
  handAction->setChecked(false);
  EXPECT_FALSE(hand->GetButton()->isChecked()) << "the tool follows its action";
}

// The pixels of a grab that something was drawn on: those not of the
// background showing at its top left corner.
int InkedPixels(const QImage& image) {
  int inked = 0;
  const QRgb background = image.pixel(0, 0);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != background)
        ++inked;
  return inked;
}

TEST_F(MainToolBars, ToolsDrawTheirPictureInEitherStateAndSeparatorsTheirLine) {
  MainToolBar bar(nullptr);
  bar.resize(1400, 100);
  bar.show();
  QApplication::processEvents();
  ToolButton* open = bar.GetToolButtons()[0];
  QAction* action = open->GetAction();
  action->setEnabled(true);
  const QImage enabled = open->GetButton()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
  action->setEnabled(false);
  const QImage disabled = open->GetButton()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
  EXPECT_EQ(enabled.size(), QSize(32, 32));
  // The picture covers part of the button, not all of it (no face while the
  // mouse is away), and the disabled one is another drawing.
  EXPECT_GT(InkedPixels(enabled), 40);
  EXPECT_LT(InkedPixels(enabled), 32 * 32);
  EXPECT_GT(InkedPixels(disabled), 40);
  EXPECT_NE(enabled, disabled);
  // Hovered, the face is drawn under the picture.
  action->setEnabled(true);
  open->GetButton()->SetHovered(true);
  const QImage hovered = open->GetButton()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
  EXPECT_NE(hovered, enabled);
  open->GetButton()->SetHovered(false);

  const QList<MainToolBar::Separator*> separators = bar.findChildren<MainToolBar::Separator*>();
  ASSERT_EQ(separators.size(), 7);
  for (MainToolBar::Separator* separator : separators) {
    EXPECT_EQ(separator->size(), QSize(3, 60));
    EXPECT_TRUE(separator->GetEnabledImagePath().contains("/D/MainToolBar/Separator"))
        << separator->GetEnabledImagePath().toStdString();
    // The line is drawn: its middle column differs from its left one.
    const QImage line = separator->grab().toImage();
    EXPECT_NE(line.pixelColor(1, 30).rgb(), line.pixelColor(0, 30).rgb());
  }
  for (MainToolBar::Separator* separator : separators)
    separator->SetUITheme(Light);
  EXPECT_TRUE(separators[0]->GetEnabledImagePath().contains("/L/MainToolBar/Separator"));
}

} // namespace

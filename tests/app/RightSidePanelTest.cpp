// The base of the right dock's panels: the scroll area takes its content's
// width (room for the scroll bar added) and, when asked, never grows taller
// than the content; the bottom row holds the given widgets; tool buttons lay
// out a picture and words; an action tool button follows its action; the
// theme restyles the scroll areas, and the panel itself only where it is
// themed.
#include "app/SidePanels/RightSidePanel.h"
#include "app/Annotations/AnnotationController.h"
#include "app/SidePanels/PDFAnnotationsPanel.h"
#include "app/SidePanels/ProFeaturesDescriptionPanel.h"
#include "app/SidePanels/RightSidePanelActionToolButton.h"
#include "app/SidePanels/RightSidePanelScrollArea.h"
#include "app/SidePanels/RightSidePanelScrollAreaWidget.h"
#include "app/SidePanels/RightSidePanelToolButton.h"
#include "app/Views/InteractionMode.h"
#include "app/Widgets/ImageLabel.h"
#include "app/Widgets/Label.h"
#include "app/Widgets/ScrollBar.h"
#include "app/Widgets/ThemeStyle.h"
#include "app/Widgets/UIThemedWidget.h"

#include <QAction>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace Vyk = Brevanteclor::Vyk;

namespace {

// The tests build panels and tool buttons, drive them through their public calls, and compare the
// layouts, sizes, painted pixels and style sheets that come out. The interface scale is shared by
// the whole process, so a UnitScale on each test's first line sets it to 1, where the literal
// pixel figures hold, and its destructor puts the earlier value back. It has to be declared before
// the widgets, so that they are built at that scale and destroyed before it changes again.
// BlockPanel supplies content of a known size for the layout and painting tests; the others use
// real buttons and panels.
struct UnitScale {
  // The initializer runs before the constructor's body, so this holds the scale from before it is
  // set to 1.
  double was = Vyk::GetUIScaleFactor();
  UnitScale() { Vyk::SetUIScaleFactor(1); }
  ~UnitScale() { Vyk::SetUIScaleFactor(was); }
};

// A panel whose content is one block of a fixed size.
class BlockPanel : public Vyk::RightSidePanel {
public:
  // The block goes into the content's layout before FinishLayout, because the tests expect the
  // scroll area's width and height cap to match the content.
  BlockPanel(QSize block, bool capHeight, QWidget* left, QWidget* right)
      : RightSidePanel("Block", ":/Images/SidePanels/TabBar-RightSidePanels-Features.svg", nullptr) {
    auto* column = new QVBoxLayout(GetScrollAreaWidget());
    // Without margins the content is exactly as large as the block; any margin would add to the
    // 220 and 120 that the tests expect.
    column->setContentsMargins(0, 0, 0, 0);
    m_block = new QWidget(GetScrollAreaWidget());
    m_block->setFixedSize(block);
    column->addWidget(m_block);
    FinishLayout(capHeight, left, right);
  }
  void SetMainDocView(Vyk::MainDocView*) override {}
  void OnInteractionModeChanged(const Vyk::InteractionMode&) override {}
  // Owned by the scroll area's content widget through Qt's parent link, so it is not deleted here.
  QWidget* m_block;
};

TEST(RightSidePanel, TheScrollAreaTakesItsContentsWidthAndCapsItsHeightWhenAsked) {
  UnitScale scale;
  const struct Case {
    bool capHeight;
    bool left, right;
  } cases[] = {{false, false, false}, {true, false, false}, {true, true, true}, {false, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "cap " << c.capHeight << " left " << c.left << " right " << c.right);
    // Created without a parent and not deleted here: once they are in the panel's bottom row, Qt
    // makes them its children and they go with it.
    QWidget* left = c.left ? new QWidget : nullptr;
    QWidget* right = c.right ? new QWidget : nullptr;
    for (QWidget* w : {left, right})
      if (w)
        w->setFixedSize(40, 20);
    BlockPanel panel(QSize(200, 120), c.capHeight, left, right);
    // The 200-wide block plus 20 gives 220, which must also be both the minimum and the maximum
    // width.
    EXPECT_EQ(panel.GetScrollAreaWidth(), 200 + 20);
    EXPECT_EQ(panel.GetScrollArea()->minimumWidth(), 220) << "a fixed width";
    EXPECT_EQ(panel.GetScrollArea()->maximumWidth(), 220);
    EXPECT_TRUE(panel.GetScrollArea()->widgetResizable());
    EXPECT_EQ(panel.GetScrollArea()->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(panel.GetScrollArea()->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    EXPECT_EQ(panel.GetScrollArea()->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
    EXPECT_EQ(panel.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    EXPECT_EQ(panel.sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
    EXPECT_NE(dynamic_cast<Vyk::ScrollBar*>(panel.GetScrollArea()->verticalScrollBar()), nullptr);
    // The column: the scroll area, then the bottom row with the given widgets in order.
    auto* column = qobject_cast<QVBoxLayout*>(panel.layout());
    // The fatal checks stop the test here, since the lines after them dereference these pointers.
    ASSERT_NE(column, nullptr);
    ASSERT_EQ(column->count(), 2);
    EXPECT_EQ(column->itemAt(0)->widget(), panel.GetScrollArea());
    auto* row = qobject_cast<QHBoxLayout*>(column->itemAt(1)->layout());
    ASSERT_NE(row, nullptr);
    QVector<QWidget*> inRow;
    // A spacer item has no widget and would be recorded as null, so the comparison also catches a
    // stray stretch. With only the right widget given, it must be the row's single item.
    for (int i = 0; i < row->count(); ++i)
      inRow.append(row->itemAt(i)->widget());
    QVector<QWidget*> given;
    for (QWidget* w : {left, right})
      if (w)
        given.append(w);
    EXPECT_EQ(inRow, given) << "null widgets leave no gap";
    // The cap is the block's own height, 120; QWIDGETSIZE_MAX is Qt's default and means no cap.
    EXPECT_EQ(panel.GetScrollArea()->maximumHeight(), c.capHeight ? 120 : QWIDGETSIZE_MAX);

    // Larger than the content both ways, so a scroll area that wrongly stretched past 220 or 120
    // would show it.
    panel.resize(300, 500);
    panel.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(panel.GetScrollArea()->width(), 220) << "laid out, the scroll area keeps its width";
    if (c.capHeight)
      EXPECT_LE(panel.GetScrollArea()->height(), 120) << "never taller than the content";
    else
      EXPECT_GT(panel.GetScrollArea()->height(), 400) << "the scroll area takes the panel's height";
    // A fixed width set later holds.
    panel.SetScrollAreaWidth(260);
    // The width is taken as given: 260 stays 260, with no further 20 added for the scroll bar.
    EXPECT_EQ(panel.GetScrollAreaWidth(), 260);
  }
}

// The background in role 7 and a line of role 12 just under the scroll area,
// as wide as it.
TEST(RightSidePanel, PaintsItsBackgroundAndTheLineUnderTheScrollArea) {
  UnitScale scale;
  BlockPanel panel(QSize(150, 60), true, nullptr, nullptr);
  panel.resize(170, 300);
  panel.show();
  QCoreApplication::processEvents();
  const QImage image = panel.grab().toImage();
  // One row past the first row below the scroll area. The block is 60 high and capped, so most of
  // the 300-high panel is left under it as bare background.
  const int y = panel.GetScrollArea()->height() + 1;
  const Vyk::UITheme theme = Vyk::GetCurrentUITheme();
  // Keeps the pixel reads below inside the image.
  ASSERT_LT(y + 10, image.height());
  EXPECT_EQ(QColor(image.pixel(5, y)), Vyk::GetThemeColor(theme, 12));
  // The area is 150 + 20 = 170 wide, so this reads x = 168, close to the line's right end.
  EXPECT_EQ(QColor(image.pixel(panel.GetScrollAreaWidth() - 2, y)), Vyk::GetThemeColor(theme, 12));
  EXPECT_EQ(QColor(image.pixel(5, y + 10)), Vyk::GetThemeColor(theme, 7));
  EXPECT_EQ(QColor(image.pixel(5, y - 2)), Vyk::GetThemeColor(theme, 7)) << "the scroll area's own background";
}

TEST(RightSidePanel, ToolButtonsLayOutAPictureAndWords) {
  UnitScale scale;
  const QString icon = ":/Images/SidePanels/PDFAnnotations-AddStickyNote.svg";
  // A picture alone: centred between two stretches.
  {
    Vyk::RightSidePanel::ToolButton button(icon, 20, 20, nullptr);
    ASSERT_NE(button.layout(), nullptr);
    ASSERT_NE(button.GetImageLabel(), nullptr);
    EXPECT_EQ(button.GetTextLabel(), nullptr);
    // Stretch, picture, stretch: the picture is therefore item 1.
    EXPECT_EQ(button.layout()->count(), 3);
    EXPECT_EQ(button.layout()->itemAt(1)->widget(), button.GetImageLabel());
    EXPECT_EQ(button.layout()->contentsMargins(), QMargins(2, 2, 2, 2));
    EXPECT_EQ(button.sizeHint(), button.layout()->sizeHint());
    EXPECT_EQ(button.focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(button.sizePolicy().horizontalPolicy(), QSizePolicy::MinimumExpanding);
    EXPECT_EQ(button.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    button.resize(100, button.sizeHint().height());
    button.show();
    QCoreApplication::processEvents();
    // The tolerance covers whole-pixel rounding: a 20-wide picture at x = 40 ends at column 59,
    // and QRect gives its centre as 49.
    EXPECT_NEAR(button.GetImageLabel()->geometry().center().x(), 50, 1) << "centred";
  }
  // A picture and words: picture first, words after it, left-aligned.
  {
    Vyk::RightSidePanel::ToolButton button(icon, 16, 16, "Words", nullptr);
    ASSERT_NE(button.GetImageLabel(), nullptr);
    ASSERT_NE(button.GetTextLabel(), nullptr);
    EXPECT_EQ(button.GetTextLabel()->text(), "Words");
    ASSERT_EQ(button.layout()->count(), 3);
    EXPECT_EQ(button.layout()->itemAt(0)->widget(), button.GetImageLabel());
    EXPECT_EQ(button.layout()->itemAt(1)->widget(), button.GetTextLabel());
    button.resize(200, button.sizeHint().height());
    button.show();
    QCoreApplication::processEvents();
    // 2 is the layout's left margin, so nothing stretches before the picture although the button
    // is 200 wide.
    EXPECT_EQ(button.GetImageLabel()->x(), 2) << "left-aligned";
    EXPECT_GT(button.GetTextLabel()->x(), button.GetImageLabel()->geometry().right());
  }
  // Words alone, and nothing at all (no layout: only the kit button's background).
  {
    // An empty icon path leaves out the picture label and an empty text the words label. With both
    // empty there is no layout either, so layout() must be checked before use on such a button;
    // both constructors are tried.
    Vyk::RightSidePanel::ToolButton words(QString(), 16, 16, "Only", nullptr);
    EXPECT_EQ(words.GetImageLabel(), nullptr);
    ASSERT_NE(words.GetTextLabel(), nullptr);
    Vyk::RightSidePanel::ToolButton bare(QString(), 16, 16, QString(), nullptr);
    EXPECT_EQ(bare.layout(), nullptr);
    Vyk::RightSidePanel::ToolButton none(QString(), 16, 16, nullptr);
    EXPECT_EQ(none.layout(), nullptr);
    EXPECT_TRUE(none.text().isEmpty());
  }
}

TEST(RightSidePanel, AnActionToolButtonFollowsAndTriggersItsAction) {
  UnitScale scale;
  // Declared before the button, so it outlives the button bound to it.
  QAction action("Act", nullptr);
  action.setCheckable(true);
  Vyk::RightSidePanel::ActionToolButton button(":/Images/SidePanels/PDFAnnotations-Delete.svg", 20, 20, nullptr);
  EXPECT_EQ(button.GetAction(), nullptr);
  EXPECT_FALSE(button.isCheckable());
  QSignalSpy triggered(&action, &QAction::triggered);
  // Binding takes over the state the action already has: it was made checkable earlier, and the
  // button must show that at once.
  button.SetAction(&action);
  EXPECT_TRUE(button.isCheckable());
  EXPECT_FALSE(button.isChecked());
  // setChecked() does not emit triggered, so the count of 1 further down comes from the click
  // alone.
  action.setChecked(true);
  EXPECT_TRUE(button.isChecked());
  action.setEnabled(false);
  EXPECT_FALSE(button.isEnabled());
  action.setEnabled(true);
  EXPECT_TRUE(button.isEnabled());
  // Action and button are both checked at this point. One click triggers the action once and
  // leaves both unchecked; a click applied twice would leave them checked.
  button.click();
  EXPECT_EQ(triggered.count(), 1);
  EXPECT_FALSE(action.isChecked()) << "a click flips the action's check";
  EXPECT_FALSE(button.isChecked());
  action.setCheckable(false);
  EXPECT_FALSE(button.isCheckable());
  // Unbound, the button no longer follows nor triggers.
  button.SetAction(nullptr);
  // The button was enabled when it was unbound, so it would be disabled now only if it still
  // listened to the action.
  action.setEnabled(false);
  EXPECT_TRUE(button.isEnabled());
  button.click();
  EXPECT_EQ(triggered.count(), 1);
}

// A theme change reaches the scroll areas and content widgets of every right
// panel; the panel's own style follows it in the features panel only.
TEST(RightSidePanel, AThemeChangeRestylesTheScrollAreasAndTheFeaturesPanel) {
  UnitScale scale;
  QWidget window;
  auto* comments = new Vyk::PDFAnnotationsPanel(&window);
  auto* features = new Vyk::ProFeaturesDescriptionPanel(&window);
  // Taken before any theme is applied, as the baseline that each later theme must leave unchanged.
  const QString commentsOwn = comments->styleSheet();
  // Starting from either theme, this order includes a real change in both directions.
  for (Vyk::UITheme theme : {Vyk::Light, Vyk::Dark, Vyk::Light}) {
    Vyk::ApplyUIThemeToChildren(&window, theme);
    const QString role7 = Vyk::RoleColor(theme, 7);
    for (Vyk::RightSidePanel* panel : {static_cast<Vyk::RightSidePanel*>(comments),
                                        static_cast<Vyk::RightSidePanel*>(features)}) {
      SCOPED_TRACE(panel->GetTitle().toStdString());
      EXPECT_EQ(panel->GetScrollArea()->styleSheet(),
                "QScrollArea{\tbackground-color: " + role7 + ";\tborder: 0px solid transparent;}");
      EXPECT_EQ(panel->GetScrollAreaWidget()->styleSheet(), "QWidget{\tbackground-color: " + role7 + ";}");
      // Painting the content widget checks the colour that appears, beyond the text of its style
      // sheet.
      const QImage content = panel->GetScrollAreaWidget()->grab().toImage();
      ASSERT_FALSE(content.isNull());
      EXPECT_EQ(QColor(content.pixel(1, 1)).name(), Vyk::GetThemeColor(theme, 7).name()) << theme;
    }
    EXPECT_EQ(features->styleSheet(), "QWidget{\tbackground-color: " + role7 + ";}");
    EXPECT_EQ(comments->styleSheet(), commentsOwn) << "the comments panel is no themed widget";
  }
  // If both themes shared this colour, the loop above would pass even without any restyling.
  EXPECT_NE(Vyk::RoleColor(Vyk::Light, 7), Vyk::RoleColor(Vyk::Dark, 7));
}

} // namespace

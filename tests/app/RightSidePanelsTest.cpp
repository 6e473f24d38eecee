// The right dock: shown in selection, hand and tool modes, an annotation tool
// brings the comments panel to the front, the current tab toggles the stack
// and the dock's width follows.
#include "app/SidePanels/RightSidePanels.h"
#include "app/SidePanels/ConversionPanels.h"
#include "app/SidePanels/FeaturesPanel.h"
#include "app/SidePanels/PDFAnnotationsPanel.h"
#include "app/SidePanels/RightSidePanelToolButton.h"

#include <QCoreApplication>
#include <QIcon>
#include <QImage>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace Vyk = Brevanteclor::Vyk;

namespace {

Vyk::InteractionMode DockMode(int mode, int tool = 0) {
  Vyk::InteractionMode m;
  m.mode = mode;
  m.tool = tool;
  return m;
}

TEST(RightSidePanels, ModesShowAndHideTheDockAndToolsBringComments) {
  Vyk::RightSidePanels dock;
  Vyk::ConversionPanels* set = dock.GetConversionPanels();
  ASSERT_EQ(set->GetStack()->count(), 3);
  EXPECT_EQ(set->GetTabBar()->tabToolTip(0), "PDF Annotations");
  EXPECT_EQ(set->GetTabBar()->tabToolTip(1), "Digital Signatures");
  EXPECT_EQ(set->GetTabBar()->tabToolTip(2), "Features");
  EXPECT_TRUE(dock.isHidden());
  struct Case {
    int mode;
    bool shown;
  } cases[] = {{1, true}, {0, false}, {2, true}, {4, false}, {3, true}};
  for (const Case& c : cases) {
    dock.OnInteractionModeChanged(DockMode(c.mode, 1));
    QCoreApplication::processEvents();
    EXPECT_EQ(!set->isHidden(), c.shown) << c.mode;
    EXPECT_EQ(!dock.isHidden(), c.shown) << c.mode;
  }
  // The features panel in front; a tool (2..11) brings the comments panel
  // back, shown; tool code 1 does not.
  set->GetTabBar()->setCurrentIndex(2);
  EXPECT_EQ(set->GetCurrentPanel(), set->GetFeaturesPanel());
  dock.OnInteractionModeChanged(DockMode(3, 1));
  EXPECT_EQ(set->GetCurrentPanel(), set->GetFeaturesPanel());
  for (int tool : {2, 11}) {
    set->GetTabBar()->setCurrentIndex(2);
    set->GetStack()->hide();
    dock.OnInteractionModeChanged(DockMode(3, tool));
    EXPECT_EQ(set->GetCurrentPanel(), set->GetPDFAnnotationsPanel()) << tool;
    EXPECT_FALSE(set->GetStack()->isHidden()) << tool;
    EXPECT_EQ(set->GetTabBar()->currentIndex(), 0) << tool;
  }
  // The panels see the mode: the sticky note button mirrors it.
  EXPECT_TRUE(set->GetPDFAnnotationsPanel()->GetToolButton(Vyk::PDFAnnotationsPanel::DeleteTool)->isChecked());
}

// Each tab of the dock shows a picture of its own, also where bitmaps are
// asked for (scale 1) and only drawings ship.
TEST(RightSidePanels, EveryTabShowsAPictureOfItsOwn) {
  Vyk::RightSidePanels dock;
  QTabBar* bar = dock.GetConversionPanels()->GetTabBar();
  ASSERT_EQ(bar->count(), 3);
  QVector<QImage> seen;
  for (int i = 0; i < bar->count(); ++i) {
    const QString name = bar->tabToolTip(i);
    ASSERT_FALSE(bar->tabIcon(i).isNull()) << name.toStdString();
    const QImage image = bar->tabIcon(i).pixmap(QSize(24, 24)).toImage().convertToFormat(QImage::Format_ARGB32);
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        drawn += qAlpha(image.pixel(x, y)) > 0;
    EXPECT_GT(drawn, 24) << name.toStdString() << " draws a picture";
    EXPECT_FALSE(seen.contains(image)) << name.toStdString() << " has a picture of its own";
    seen.append(image);
  }
}

TEST(RightSidePanels, TheCurrentTabTogglesTheStackAndTheWidthFollows) {
  Vyk::RightSidePanels dock;
  Vyk::ConversionPanels* set = dock.GetConversionPanels();
  dock.OnInteractionModeChanged(DockMode(1));
  QCoreApplication::processEvents();
  const int open = set->GetRequiredWidth();
  EXPECT_EQ(dock.width(), open);
  QSignalSpy tabs(set, &Vyk::ConversionPanels::CurrentTabSet);
  set->SetCurrentStackIndex(0);
  EXPECT_TRUE(set->GetStack()->isHidden());
  EXPECT_LT(set->GetRequiredWidth(), open);
  EXPECT_EQ(dock.width(), set->GetRequiredWidth());
  set->SetCurrentStackIndex(0);
  EXPECT_FALSE(set->GetStack()->isHidden());
  EXPECT_EQ(dock.width(), open);
  EXPECT_EQ(tabs.count(), 2);
  // Another tab switches without toggling.
  set->SetCurrentStackIndex(2);
  EXPECT_FALSE(set->GetStack()->isHidden());
  EXPECT_EQ(set->GetCurrentPanel(), set->GetFeaturesPanel());
  // Out of range changes nothing.
  set->SetCurrentStackIndex(7);
  EXPECT_EQ(tabs.count(), 3);
}

} // namespace

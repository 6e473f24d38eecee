// The right dock: shown in selection, hand and tool modes, an annotation tool
// brings the comments panel to the front, the current tab toggles the stack
// and the dock's width follows.
#include "app/SidePanels/RightSidePanels.h"
#include "app/Annotations/AnnotationController.h"
#include "app/SidePanels/ConversionPanels.h"
#include "app/SidePanels/PDFAnnotationsPanel.h"
#include "app/SidePanels/PDFDigitalSignaturesPanel.h"
#include "app/SidePanels/ProFeaturesDescriptionPanel.h"
#include "app/SidePanels/RightSidePanelToolButton.h"
#include "tests/app/RightDockWindow.h"

#include <QCoreApplication>
#include <QIcon>
#include <QImage>
#include <QMainWindow>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace Vyk = Brevanteclor::Vyk;

namespace {

using DockedWindow = AppTest::RightDockWindow;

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
  EXPECT_EQ(set->GetTabBar()->tabToolTip(2), "Pro Features");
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

// All three panels get the scroll-area width of the widest, so the dock
// keeps one width whichever is in front; the dock is that plus its tabs.
TEST(RightSidePanels, AllPanelsShareTheWidestScrollAreaWidth) {
  DockedWindow shown;
  Vyk::RightSidePanels& dock = *shown.dock;
  Vyk::ConversionPanels* set = dock.GetConversionPanels();
  const QVector<Vyk::RightSidePanel*> panels = {set->GetPDFAnnotationsPanel(), set->GetPDFDigitalSignaturesPanel(),
                                                set->GetFeaturesPanel()};
  const int width = panels[0]->GetScrollAreaWidth();
  // The comments panel's content is at least its 280-wide comment column.
  EXPECT_GT(width, 280 + 20);
  for (Vyk::RightSidePanel* panel : panels)
    EXPECT_EQ(panel->GetScrollAreaWidth(), width) << panel->GetTitle().toStdString();
  // Made wider, one panel sets the width for all again.
  panels[2]->SetScrollAreaWidth(width + 40);
  set->EqualizePanelWidths();
  for (Vyk::RightSidePanel* panel : panels)
    EXPECT_EQ(panel->GetScrollAreaWidth(), width + 40) << panel->GetTitle().toStdString();
  dock.OnInteractionModeChanged(DockMode(1));
  QCoreApplication::processEvents();
  EXPECT_EQ(set->GetRequiredWidth(), width + 40 + set->GetTabBar()->sizeHint().width());
  EXPECT_EQ(dock.width(), set->GetRequiredWidth());
  // (The comments panel is current: asking for it again would toggle the stack.)
  for (int i : {1, 2, 0}) {
    set->SetCurrentStackIndex(i);
    QCoreApplication::processEvents();
    EXPECT_EQ(dock.width(), set->GetRequiredWidth()) << i;
    EXPECT_FALSE(set->GetStack()->isHidden()) << i;
    EXPECT_EQ(set->GetCurrentPanel()->width(), width + 40) << i;
  }
}

// The current tab shows its panel's pressed picture, the others their normal one.
TEST(RightSidePanels, TheCurrentTabShowsItsPressedPicture) {
  Vyk::RightSidePanels dock;
  Vyk::ConversionPanels* set = dock.GetConversionPanels();
  QTabBar* bar = set->GetTabBar();
  auto picture = [](const QIcon& icon) { return icon.pixmap(QSize(24, 24)).toImage(); };
  // The signatures and features tabs show their pictures before their
  // panels are built.
  ASSERT_FALSE(set->FindPDFDigitalSignaturesPanel());
  ASSERT_FALSE(set->FindFeaturesPanel());
  const QImage unbuiltSignatures = picture(bar->tabIcon(1));
  const QImage unbuiltFeatures = picture(bar->tabIcon(2));
  const QString unbuiltSignaturesTip = bar->tabToolTip(1);
  auto expectCurrent = [&](int current) {
    for (int i = 0; i < bar->count(); ++i) {
      const Vyk::RightSidePanel* panel = i == 0 ? set->GetPDFAnnotationsPanel()
                                         : i == 1
                                             ? static_cast<Vyk::RightSidePanel*>(set->GetPDFDigitalSignaturesPanel())
                                             : set->GetFeaturesPanel();
      ASSERT_NE(panel, nullptr);
      ASSERT_EQ(panel, set->GetStack()->widget(i));
      EXPECT_TRUE(panel->GetSelectedIconPath().contains("-Pressed.")) << panel->GetSelectedIconPath().toStdString();
      EXPECT_TRUE(panel->GetIconPath().contains("-Normal.")) << panel->GetIconPath().toStdString();
      const QImage shown = picture(bar->tabIcon(i));
      EXPECT_NE(picture(QIcon(panel->GetSelectedIconPath())), picture(QIcon(panel->GetIconPath())));
      EXPECT_EQ(shown, picture(QIcon(i == current ? panel->GetSelectedIconPath() : panel->GetIconPath())))
          << "tab " << i << " with " << current << " current";
    }
  };
  expectCurrent(0);
  EXPECT_EQ(unbuiltSignatures, picture(QIcon(set->GetPDFDigitalSignaturesPanel()->GetIconPath())));
  EXPECT_EQ(unbuiltSignaturesTip, "Digital Signatures");
  EXPECT_EQ(bar->tabToolTip(1), set->GetPDFDigitalSignaturesPanel()->GetTitle());
  EXPECT_EQ(unbuiltFeatures, picture(QIcon(set->GetFeaturesPanel()->GetIconPath())));
  dock.OnInteractionModeChanged(DockMode(1));
  set->SetCurrentStackIndex(2);
  expectCurrent(2);
  set->ActivatePDFDigitalSignaturesPanel();
  expectCurrent(1);
  // Toggling the stack off keeps the current tab's picture.
  set->SetCurrentStackIndex(1);
  EXPECT_TRUE(set->GetStack()->isHidden());
  expectCurrent(1);
}

} // namespace

// The features panel, behind the others, is built when its tab first comes to
// the front: in its place in the stack, at the width the others share, the
// dock as wide as before.
TEST(RightSidePanels, TheFeaturesPanelIsBuiltInItsPlaceWhenItsTabIsFirstShown) {
  DockedWindow shown;
  Vyk::RightSidePanels* docked = shown.dock;
  Vyk::ConversionPanels* set = docked->GetConversionPanels();
  docked->OnInteractionModeChanged(DockMode(1));
  QCoreApplication::processEvents();
  ASSERT_FALSE(set->FindFeaturesPanel());
  const int width = docked->width();
  QWidget* place = set->GetStack()->widget(2);
  // Bringing the comments or signatures panel forward builds no features panel.
  set->ActivatePDFDigitalSignaturesPanel();
  set->ActivatePDFAnnotationsPanel();
  EXPECT_FALSE(set->FindFeaturesPanel());
  EXPECT_FALSE(set->AreAllPanelsBuilt());
  set->GetTabBar()->setCurrentIndex(2);
  ASSERT_TRUE(set->FindFeaturesPanel());
  EXPECT_TRUE(set->AreAllPanelsBuilt());
  QCoreApplication::processEvents();
  EXPECT_EQ(set->GetStack()->count(), 3);
  EXPECT_NE(set->GetStack()->widget(2), place);
  EXPECT_EQ(set->GetCurrentPanel(), set->GetStack()->widget(2));
  EXPECT_EQ(set->GetCurrentPanel(), set->GetFeaturesPanel());
  EXPECT_EQ(set->GetTabBar()->tabToolTip(2), set->GetFeaturesPanel()->GetTitle());
  EXPECT_EQ(set->GetFeaturesPanel()->GetScrollAreaWidth(), set->GetPDFAnnotationsPanel()->GetScrollAreaWidth());
  EXPECT_FALSE(set->GetStack()->isHidden());
  EXPECT_EQ(docked->width(), width);
  EXPECT_EQ(docked->width(), set->GetRequiredWidth());
}

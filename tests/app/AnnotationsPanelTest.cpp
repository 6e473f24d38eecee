// The comments panel: its tool buttons and property controls either set up
// the next annotation or change the current one, it mirrors the view's mode,
// and bound to the controller its settings reach the saved file.
#include "app/Annotations/AnnotationController.h"
#include "app/Annotations/AnnotationKinds.h"
#include "app/Annotations/StickyNote/StickyNoteAnnotation.h"
#include "app/Common/UIHelpers.h"
#include "app/Widgets/ColorPickerButton.h"
#include "app/SidePanels/CommentWidget.h"
#include "app/SidePanels/CommentsBranchWidget.h"
#include "app/SidePanels/CommentsTreeWidget.h"
#include "app/SidePanels/PDFAnnotationsPanel.h"
#include "app/SidePanels/RightSidePanelToolButton.h"
#include "app/Widgets/ImageLabel.h"
#include "app/Views/InteractionMode.h"
#include "pdf/dal/Document.h"
#include "pdf/dal/Page.h"
#include "pdf/dal/annotations/Caret.h"
#include "pdf/dal/annotations/Stamp.h"
#include "pdf/dal/annotations/StickyNote.h"
#include "tests/app/AnnotationTestSupport.h"
#include "tests/app/UndoStackCommandCount.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QIcon>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QSpinBox>
#include <QSvgRenderer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace Vyk = Brevanteclor::Vyk;
using Brevanteclor::MUZ::RectAltUS;
using Panel = Vyk::PDFAnnotationsPanel;

namespace {

Vyk::InteractionMode PanelMode(int mode, int tool, bool busy = false) {
  Vyk::InteractionMode m;
  m.mode = mode;
  m.tool = tool;
  m.locked = busy;
  return m;
}

// A note, a stamp and a caret on page 1.
QString KindsFile() {
  static QString path;
  if (!path.isEmpty())
    return path;
  AppTest::EditingSession s(AppTest::CorpusCopy("021-pdfa/crazyones-pdfa.pdf"));
  {
    Vyk::PdfDocument::NativeAccess lock(s.document.get());
    auto page = s.document->GetDALDocument()->GetPage(1);
    auto note = page->AddRootStickyNote(RectAltUS(50, 700, 70, 720), L"");
    note->SetContents(L"a note");
    note->SetIcon("Key");
    page->AddRootStamp(RectAltUS(100, 600, 200, 650), "Draft", L"");
    page->AddRootCaret(RectAltUS(300, 600, 310, 610), false, L"");
  }
  path = s.Save("kinds.pdf");
  return path;
}

Vyk::AnnotationPtr OfType(const AppTest::EditingSession& s, Vyk::AnnotationType type) {
  for (const Vyk::AnnotationPtr& a : QVector<Vyk::AnnotationPtr>(*s.document->GetPdfPage(1)->GetAnnotations(nullptr)))
    if (a->GetType() == type)
      return a;
  return nullptr;
}

class AnnotationsPanel : public ::testing::Test {
protected:
  void SetUp() override {
    AppTest::StartPdfLibrary();
    qputenv("USER", "tester");
  }
  AppTest::ModalAnswerer modal;
};

TEST_F(AnnotationsPanel, TextMarkupToolsTakeTheirColourOnlyWhenNoneIsChosen) {
  Panel panel(nullptr);
  QSignalSpy colours(&panel, &Panel::ColorChanged);
  QSignalSpy underline(&panel, &Panel::UnderlineToolActivated);
  ASSERT_FALSE(panel.GetColorCheckBox()->isChecked());
  panel.GetToolButton(Panel::UnderlineTool)->click();
  EXPECT_EQ(underline.count(), 1);
  EXPECT_TRUE(panel.GetColorCheckBox()->isChecked());
  EXPECT_EQ(panel.GetColorPicker()->GetColor(), QColor(Qt::blue));
  // A chosen colour stays, for every kind.
  struct Case {
    int tool;
    QColor kindColour;
  } cases[] = {{Panel::UnderlineTool, Qt::blue},
               {Panel::SquigglyTool, Qt::red},
               {Panel::StrikeOutTool, Qt::black},
               {Panel::HighlightTool, Qt::yellow}};
  for (const Case& c : cases) {
    Panel fresh(nullptr);
    fresh.GetToolButton(c.tool)->click();
    EXPECT_EQ(fresh.GetColorPicker()->GetColor(), c.kindColour) << c.tool;
    fresh.GetToolButton(c.tool)->click();
    fresh.SetColor(false, Qt::green);
    fresh.GetToolButton(c.tool)->click();
    EXPECT_EQ(fresh.GetColorPicker()->GetColor(), QColor(Qt::green)) << c.tool;
  }
  EXPECT_EQ(colours.count(), 0);
}

// The icon boxes and the colour picker show no tool tip of their own; the
// test probe knows them by names they carry for it alone.
TEST_F(AnnotationsPanel, TheIconBoxesAndThePickerHaveNoToolTips) {
  Panel panel(nullptr);
  const struct {
    QWidget* widget;
    const char* probeName;
  } cases[] = {{panel.GetStickyNoteIconBox(), "Icon"},
               {panel.GetFileAttachmentIconBox(), "Icon"},
               {panel.GetColorPicker(), "Color"}};
  for (const auto& c : cases) {
    ASSERT_TRUE(c.widget);
    EXPECT_TRUE(c.widget->toolTip().isEmpty()) << c.probeName;
    EXPECT_EQ(c.widget->property("probeName").toString(), c.probeName);
  }
}

// Each button reaches its own named slot, which asks for its own tool only:
// checked its tool signal, unchecked ToolDeactivated; the watermark button
// is no toggle and always asks for the watermark.
TEST_F(AnnotationsPanel, EachToolButtonsSlotAsksForItsOwnTool) {
  struct Case {
    int tool;
    const char* slot;
    const char* signal;
  } cases[] = {{Panel::StickyNoteTool, "OnStickyNoteToolButtonClicked", "StickyNoteToolActivated"},
               {Panel::LinkTool, "OnLinkToolButtonClicked", "LinkToolSelected"},
               {Panel::StampTool, "OnStampToolButtonClicked", "StampToolSelected"},
               {Panel::HighlightTool, "OnHighlightToolButtonClicked", "HighlightToolActivated"},
               {Panel::UnderlineTool, "OnUnderlineToolButtonClicked", "UnderlineToolActivated"},
               {Panel::SquigglyTool, "OnSquigglyToolButtonClicked", "SquigglyToolActivated"},
               {Panel::StrikeOutTool, "OnStrikeOutToolButtonClicked", "StrikeOutToolActivated"},
               {Panel::CaretTool, "OnCaretToolButtonClicked", "CaretToolActivated"},
               {Panel::AttachmentTool, "OnAttachmentToolButtonClicked", "FileAttachmentToolSelected"},
               {Panel::DeleteTool, "OnDeleteToolButtonClicked", "DeleteToolActivated"}};
  const char* toolSignals[] = {"StickyNoteToolActivated", "LinkToolSelected",      "StampToolSelected",
                               "HighlightToolActivated",  "UnderlineToolActivated", "SquigglyToolActivated",
                               "StrikeOutToolActivated",  "CaretToolActivated",     "FileAttachmentToolSelected",
                               "WatermarkToolSelected",   "DeleteToolActivated",    "ToolDeactivated"};
  auto spiesOf = [&](Panel& panel) {
    std::map<std::string, std::unique_ptr<QSignalSpy>> spies;
    for (const char* name : toolSignals)
      spies[name] = std::make_unique<QSignalSpy>(&panel, (QByteArray("2") + name + "()").constData());
    return spies;
  };
  auto counts = [](const std::map<std::string, std::unique_ptr<QSignalSpy>>& spies) {
    std::map<std::string, int> out;
    for (const auto& spy : spies)
      if (spy.second->count() > 0)
        out[spy.first] = spy.second->count();
    return out;
  };
  for (const Case& c : cases) {
    {
      Panel panel(nullptr);
      auto spies = spiesOf(panel);
      panel.GetToolButton(c.tool)->click();
      EXPECT_EQ(counts(spies), (std::map<std::string, int>{{c.signal, 1}})) << c.slot;
      panel.GetToolButton(c.tool)->click();
      EXPECT_EQ(counts(spies), (std::map<std::string, int>{{c.signal, 1}, {"ToolDeactivated", 1}})) << c.slot;
    }
    Panel panel(nullptr);
    auto spies = spiesOf(panel);
    ASSERT_TRUE(QMetaObject::invokeMethod(&panel, c.slot, Q_ARG(bool, true))) << c.slot;
    ASSERT_TRUE(QMetaObject::invokeMethod(&panel, c.slot, Q_ARG(bool, false))) << c.slot;
    EXPECT_EQ(counts(spies), (std::map<std::string, int>{{c.signal, 1}, {"ToolDeactivated", 1}})) << c.slot;
  }
  Panel panel(nullptr);
  auto spies = spiesOf(panel);
  Vyk::RightSidePanel::ToolButton* watermark = panel.GetToolButton(0);
  ASSERT_NE(watermark, nullptr);
  EXPECT_FALSE(watermark->isCheckable());
  watermark->click();
  watermark->click();
  ASSERT_TRUE(QMetaObject::invokeMethod(&panel, "OnWatermarkToolButtonClicked"));
  EXPECT_EQ(counts(spies), (std::map<std::string, int>{{"WatermarkToolSelected", 3}}));
}

// Every tool button shows a picture of its own, in an enabled and a fainter
// disabled look; the button's picture takes the disabled look while the
// panel is busy and comes back after. The panel's tab has its normal and
// current-tab pictures.
TEST_F(AnnotationsPanel, ToolButtonsShowTheirOwnPicturesEnabledAndDisabled) {
  struct Scale {
    double was = Vyk::GetUIScaleFactor();
    Scale() { Vyk::SetUIScaleFactor(1); }
    ~Scale() { Vyk::SetUIScaleFactor(was); }
  } scale;
  Panel panel(nullptr);
  auto render = [](const QString& path) {
    QImage image(20, 20, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.drawImage(QRect(0, 0, 20, 20), QImage(path));
    return image;
  };
  auto ink = [](const QImage& image) {
    qint64 alpha = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        alpha += qAlpha(image.pixel(x, y));
    return alpha;
  };
  const int tools[] = {0,
                       int(Panel::StickyNoteTool),
                       int(Panel::LinkTool),
                       int(Panel::StampTool),
                       int(Panel::HighlightTool),
                       int(Panel::UnderlineTool),
                       int(Panel::SquigglyTool),
                       int(Panel::StrikeOutTool),
                       int(Panel::CaretTool),
                       int(Panel::AttachmentTool),
                       int(Panel::DeleteTool)};
  QVector<QImage> seen;
  std::map<int, QImage> shown;
  for (int tool : tools) {
    Vyk::RightSidePanel::ToolButton* button = panel.GetToolButton(tool);
    ASSERT_NE(button, nullptr) << tool;
    EXPECT_EQ(button->focusPolicy(), Qt::NoFocus) << tool;
    Vyk::ImageLabel* picture = button->GetImageLabel();
    ASSERT_NE(picture, nullptr) << tool;
    EXPECT_EQ(picture->size(), QSize(Vyk::UIScaled(20), Vyk::UIScaled(20))) << tool;
    const QString enabledPath = picture->GetEnabledImagePath();
    const QString disabledPath = picture->GetDisabledImagePath();
    EXPECT_TRUE(enabledPath.endsWith("-Enabled.png")) << tool << " " << enabledPath.toStdString();
    EXPECT_TRUE(disabledPath.endsWith("-Disabled.png")) << tool << " " << disabledPath.toStdString();
    const QImage enabled = render(enabledPath);
    const QImage disabled = render(disabledPath);
    EXPECT_GT(ink(enabled), 16 * 255) << "tool " << tool << " draws a picture";
    EXPECT_FALSE(seen.contains(enabled)) << "tool " << tool << " has a picture of its own";
    seen.append(enabled);
    EXPECT_GT(ink(disabled), 0) << tool;
    EXPECT_LT(ink(disabled), ink(enabled) * 2 / 3) << "tool " << tool << " looks fainter when disabled";
    shown[tool] = picture->grab().toImage();
  }
  panel.OnInteractionModeChanged(PanelMode(1, 0, true));
  for (int tool : tools) {
    Vyk::ImageLabel* picture = panel.GetToolButton(tool)->GetImageLabel();
    EXPECT_FALSE(picture->isEnabled()) << tool;
    EXPECT_NE(picture->grab().toImage(), shown[tool]) << "tool " << tool << " shows its disabled look while busy";
  }
  panel.OnInteractionModeChanged(PanelMode(1, 0, false));
  for (int tool : tools)
    EXPECT_EQ(panel.GetToolButton(tool)->GetImageLabel()->grab().toImage(), shown[tool]) << tool;
  // The buttons show the panel's background: the dark theme's pictures are
  // drawn in light ink, the light theme's in dark ink.
  for (int tool : tools) {
    Vyk::ImageLabel* picture = panel.GetToolButton(tool)->GetImageLabel();
    picture->SetUITheme(Vyk::Dark);
    const QString dark = picture->GetEnabledImagePath();
    EXPECT_TRUE(dark.startsWith(":/Images/D/SidePanels/")) << dark.toStdString();
    EXPECT_TRUE(picture->GetDisabledImagePath().startsWith(":/Images/D/SidePanels/")) << tool;
    picture->SetUITheme(Vyk::Light);
    const QString light = picture->GetEnabledImagePath();
    EXPECT_TRUE(light.startsWith(":/Images/SidePanels/")) << light.toStdString();
    // Only tools drawn with the panel's ink differ (the sticky note is yellow
    // with a dark edge, the delete cross red).
    if (tool == int(Panel::AttachmentTool) || tool == int(Panel::StickyNoteTool)) {
      EXPECT_NE(render(dark), render(light)) << tool;
    }
    picture->SetUITheme(Vyk::GetCurrentUITheme());
  }

  const QString tab = panel.GetIconPath();
  const QString current = panel.GetSelectedIconPath();
  ASSERT_FALSE(tab.isEmpty());
  ASSERT_FALSE(current.isEmpty());
  EXPECT_TRUE(tab.contains("-Normal.")) << tab.toStdString();
  EXPECT_TRUE(current.contains("-Pressed.")) << current.toStdString();
  EXPECT_GT(ink(render(tab)), 16 * 255);
  EXPECT_NE(render(tab), render(current));
  // The bitmap of a state ships beside its drawing; a missing picture stays missing.
  EXPECT_EQ(Vyk::GetStateImagePath(":/Images/SidePanels/PDFAnnotations-Delete.png", Vyk::ImageState::Disabled, true),
            ":/Images/SidePanels/PDFAnnotations-Delete-Disabled.png");
  EXPECT_TRUE(Vyk::GetExistingImagePath(":/Images/SidePanels/PDFAnnotations-None.png").isEmpty());
}

TEST_F(AnnotationsPanel, HighlightPutsTheOpacityAsideAndBack) {
  Panel panel(nullptr);
  QSignalSpy opacity(&panel, &Panel::OpacityChanged);
  QSignalSpy off(&panel, &Panel::ToolDeactivated);
  panel.SetOpacity(0.35);
  panel.GetToolButton(Panel::HighlightTool)->click();
  EXPECT_EQ(panel.GetOpacitySpinBox()->value(), 80);
  panel.GetToolButton(Panel::HighlightTool)->click();
  EXPECT_EQ(panel.GetOpacitySpinBox()->value(), 35);
  EXPECT_EQ(off.count(), 1);
  EXPECT_EQ(opacity.count(), 0);
}

TEST_F(AnnotationsPanel, PropertiesSetUpTheNextAnnotationWhileAnAddingToolIsActive) {
  Panel panel(nullptr);
  QSignalSpy opacity(&panel, &Panel::OpacityChanged);
  QSignalSpy colours(&panel, &Panel::ColorChanged);
  QSignalSpy icons(&panel, &Panel::StickyNoteIconNameChanged);
  panel.OnInteractionModeChanged(PanelMode(3, Panel::StickyNoteTool));
  EXPECT_TRUE(panel.GetToolButton(Panel::StickyNoteTool)->isChecked());
  EXPECT_EQ(panel.GetIconPage(), 1);
  EXPECT_TRUE(panel.GetOpacitySpinBox()->isEnabled());
  panel.GetOpacitySpinBox()->setValue(50);
  panel.GetStickyNoteIconBox()->setCurrentText("Help");
  EXPECT_EQ(opacity.count(), 0);
  EXPECT_EQ(icons.count(), 0);
  EXPECT_DOUBLE_EQ(panel.GetOpacity(), 0.5);
  EXPECT_EQ(panel.GetStickyNoteIconName(), "Help");
  // In selection mode the same controls change the current annotation.
  panel.OnInteractionModeChanged(PanelMode(1, 0));
  EXPECT_FALSE(panel.GetToolButton(Panel::StickyNoteTool)->isChecked());
  panel.SetColor(false, Qt::red);
  panel.GetColorCheckBox()->setChecked(false);
  ASSERT_EQ(colours.count(), 1);
  EXPECT_EQ(colours[0][0].toBool(), true);
  EXPECT_EQ(colours[0][1].value<QColor>(), QColor(Qt::red));
  EXPECT_FALSE(panel.GetColorPicker()->isEnabled());
  panel.GetOpacitySpinBox()->setValue(40);
  ASSERT_EQ(opacity.count(), 1);
  EXPECT_DOUBLE_EQ(opacity[0][0].toDouble(), 0.4);
}

TEST_F(AnnotationsPanel, ModeButtonsAndToolCodeOne) {
  Panel panel(nullptr);
  const int tools[] = {Panel::StickyNoteTool, Panel::LinkTool,     Panel::StampTool,      Panel::HighlightTool,
                       Panel::UnderlineTool,  Panel::SquigglyTool, Panel::StrikeOutTool,  Panel::CaretTool,
                       Panel::AttachmentTool, Panel::DeleteTool};
  for (int tool : tools) {
    panel.OnInteractionModeChanged(PanelMode(3, tool));
    for (int other : tools)
      EXPECT_EQ(panel.GetToolButton(other)->isChecked(), other == tool) << tool << " " << other;
  }
  EXPECT_FALSE(panel.GetWatermarkButton()->isCheckable());
  panel.OnInteractionModeChanged(PanelMode(3, Panel::AttachmentTool));
  EXPECT_EQ(panel.GetIconPage(), 2);
  // Tool code 1 updates the buttons but leaves the properties as they were.
  panel.OnInteractionModeChanged(PanelMode(3, 1));
  EXPECT_FALSE(panel.GetToolButton(Panel::AttachmentTool)->isChecked());
  EXPECT_EQ(panel.GetIconPage(), 2);
  EXPECT_TRUE(panel.GetOpacitySpinBox()->isEnabled());
  // A busy view disables the panel.
  panel.OnInteractionModeChanged(PanelMode(1, 0, true));
  EXPECT_FALSE(panel.isEnabled());
  panel.OnInteractionModeChanged(PanelMode(2, 0));
  EXPECT_TRUE(panel.isEnabled());
}

TEST_F(AnnotationsPanel, SelectingShowsEachKindsProperties) {
  AppTest::EditingSession s(AppTest::FileCopy(KindsFile()));
  Panel panel(nullptr);
  panel.SetDocument(s.document.get(), false);
  ASSERT_TRUE(panel.GetTree());
  QSignalSpy icons(&panel, &Panel::StickyNoteIconNameChanged);
  const Vyk::AnnotationPtr note = OfType(s, Vyk::ANNOTATION_STICKY_NOTE);
  const Vyk::AnnotationPtr stamp = OfType(s, Vyk::ANNOTATION_STAMP);
  const Vyk::AnnotationPtr caret = OfType(s, Vyk::ANNOTATION_CARET);
  ASSERT_TRUE(note && stamp && caret);
  panel.OnCurrentAnnotationChanged(note);
  EXPECT_EQ(panel.GetIconPage(), 1);
  EXPECT_EQ(panel.GetStickyNoteIconName(), "Key");
  // The combo box is set with its signal live: the annotation's own name.
  ASSERT_EQ(icons.count(), 1);
  EXPECT_EQ(icons[0][0].toString(), "Key");
  EXPECT_TRUE(panel.GetOpacitySpinBox()->isEnabled());
  ASSERT_TRUE(panel.GetTree()->GetCurrentCard());
  panel.OnCurrentAnnotationChanged(stamp);
  EXPECT_EQ(panel.GetIconPage(), 0);
  EXPECT_FALSE(panel.GetOpacitySpinBox()->isEnabled());
  EXPECT_FALSE(panel.GetColorCheckBox()->isEnabled());
  panel.SetOpacity(0.1);
  caret->SetOpacity(0.6);
  panel.OnCurrentAnnotationChanged(caret);
  EXPECT_EQ(panel.GetOpacitySpinBox()->value(), 60);
  EXPECT_FALSE(panel.GetOpacitySpinBox()->isEnabled());
  panel.OnCurrentAnnotationChanged(nullptr);
  EXPECT_FALSE(panel.GetOpacitySpinBox()->isEnabled());
}

// Stands for whatever sits queued behind a mouse press: the rest of a drag,
// and a call posted to run later.
class PanelQueuedInputRecorder : public QWidget {
public:
  int moves = 0;
  int posted = 0;
protected:
  void mouseMoveEvent(QMouseEvent*) override { ++moves; }
  bool event(QEvent* e) override {
    if (e->type() == QEvent::User) {
      ++posted;
      return true;
    }
    return QWidget::event(e);
  }
};

// A selection is announced from inside the press that makes it: the list
// lays out and scrolls to the card without running the events queued behind
// the press, which arrive afterwards in their order.
TEST_F(AnnotationsPanel, ASelectionAnnouncedMidPressRunsNoOtherQueuedEvent) {
  AppTest::EditingSession s(AppTest::FileCopy(KindsFile()));
  Panel panel(nullptr);
  panel.resize(300, 260);
  panel.show();
  panel.SetDocument(s.document.get(), false);
  QCoreApplication::processEvents();
  Vyk::CommentsTreeWidget* tree = panel.GetTree();
  ASSERT_TRUE(tree);
  ASSERT_EQ(tree->GetRootBranches().size(), 3);
  PanelQueuedInputRecorder recorder;
  recorder.setMouseTracking(true);
  recorder.resize(20, 20);
  recorder.show();
  QCoreApplication::processEvents();
  const Vyk::AnnotationPtr kinds[] = {OfType(s, Vyk::ANNOTATION_CARET), OfType(s, Vyk::ANNOTATION_STICKY_NOTE),
                                      OfType(s, Vyk::ANNOTATION_STAMP)};
  int round = 0;
  for (const Vyk::AnnotationPtr& annotation : kinds) {
    ASSERT_TRUE(annotation);
    for (int i = 0; i < 3; ++i)
      QCoreApplication::postEvent(&recorder, new QMouseEvent(QEvent::MouseMove, QPointF(5 + i, 5), Qt::NoButton,
                                                             Qt::NoButton, Qt::NoModifier));
    QCoreApplication::postEvent(&recorder, new QEvent(QEvent::User));
    // Both routes the controller's announcement takes: the panel's and the
    // tree's own.
    panel.OnCurrentAnnotationChanged(annotation);
    tree->OnCurrentAnnotationChanged(annotation);
    EXPECT_EQ(recorder.moves, 0) << round;
    EXPECT_EQ(recorder.posted, round) << round;
    Vyk::CommentWidget* card = tree->FindCommentWidget(annotation);
    ASSERT_TRUE(card);
    EXPECT_EQ(tree->GetCurrentCard(), card) << round;
    EXPECT_TRUE(card->IsSelected()) << round;
    QCoreApplication::processEvents();
    EXPECT_EQ(recorder.moves, 3) << "the queued moves were real: " << round;
    EXPECT_EQ(recorder.posted, round + 1) << round;
    recorder.moves = 0;
    ++round;
  }
}

TEST_F(AnnotationsPanel, TreeFollowsBindingAndBusyState) {
  AppTest::EditingSession s(AppTest::FileCopy(KindsFile()));
  Panel panel(nullptr);
  panel.SetDocument(nullptr, false);
  EXPECT_FALSE(panel.GetTree());
  // Built while busy: empty until the next mode change.
  panel.SetDocument(s.document.get(), true);
  ASSERT_TRUE(panel.GetTree());
  EXPECT_TRUE(panel.GetTree()->GetRootBranches().isEmpty());
  panel.OnInteractionModeChanged(PanelMode(1, 0));
  ASSERT_TRUE(panel.GetTree());
  // The note and the caret are comments; the stamp too (a markup).
  EXPECT_EQ(panel.GetTree()->GetRootBranches().size(), 3);
  panel.SetDocument(nullptr, false);
  EXPECT_FALSE(panel.GetTree());
}

// Bound to the controller: the tool buttons arm its tools with the panel's
// settings, and the added note arrives as a card and in the saved file.
TEST_F(AnnotationsPanel, ControllerAddsWithThePanelsSettings) {
  AppTest::EditingSession s(AppTest::CorpusCopy("021-pdfa/crazyones-pdfa.pdf"));
  s.ShowPages(1);
  Panel panel(nullptr);
  panel.SetDocument(s.document.get(), false);
  s.controller->ConnectToAnnotationsPanel(&panel);
  panel.GetToolButton(Panel::StickyNoteTool)->click();
  EXPECT_EQ(s.controller->GetTool(), Vyk::ANNOTATION_TYPE_FOR_ADDING::StickyNote);
  panel.OnInteractionModeChanged(PanelMode(3, Panel::StickyNoteTool));
  panel.GetStickyNoteIconBox()->setCurrentText("Help");
  panel.GetOpacitySpinBox()->setValue(50);
  s.controller->ProcessAddAnnotationRequest(1, QPointF(100, 200), QPointF(100, 200));
  EXPECT_EQ(CommandCount(s.stack), 1);
  ASSERT_EQ(panel.GetTree()->GetRootBranches().size(), 1);
  panel.GetToolButton(Panel::StickyNoteTool)->click();
  EXPECT_EQ(s.controller->GetTool(), Vyk::ANNOTATION_TYPE_FOR_ADDING::NoTool);
  const QString saved = s.Save("panel-note.pdf");
  const QVector<QJsonObject> annots = AppTest::QpdfAnnots(saved, 1);
  ASSERT_EQ(annots.size(), 1);
  EXPECT_EQ(annots[0].value("/Name").toString(), "/Help");
  EXPECT_DOUBLE_EQ(annots[0].value("/CA").toDouble(), 0.5);
  // Unbound: the panel's signals no longer reach the controller.
  s.controller->DisconnectFromAnnotationsPanel();
  panel.GetToolButton(Panel::CaretTool)->click();
  EXPECT_EQ(s.controller->GetTool(), Vyk::ANNOTATION_TYPE_FOR_ADDING::NoTool);
  EXPECT_TRUE(modal.errors.isEmpty()) << modal.errors.join("\n").toStdString();
}

} // namespace

namespace {

// Undoing an icon change selects the note again, and the panel, showing the
// note's old icon with its box's signal live, reports that icon back. Were
// such a report to become a command it would be pushed from inside the undo,
// and the next redo would find no step of the document to restore: the
// request for a value the note already has builds nothing, so undo and redo
// keep working.
TEST_F(AnnotationsPanel, AnIconChangeFromThePanelUndoesAndRedoes) {
  AppTest::EditingSession s(AppTest::CorpusCopy("021-pdfa/crazyones-pdfa.pdf"));
  s.ShowPages(1);
  Panel panel(nullptr);
  panel.SetDocument(s.document.get(), false);
  s.controller->ConnectToAnnotationsPanel(&panel);
  panel.GetToolButton(Panel::StickyNoteTool)->click();
  panel.OnInteractionModeChanged(PanelMode(3, Panel::StickyNoteTool));
  s.controller->ProcessAddAnnotationRequest(1, QPointF(100, 200), QPointF(100, 200));
  ASSERT_EQ(CommandCount(s.stack), 1);
  panel.GetToolButton(Panel::StickyNoteTool)->click();
  panel.OnInteractionModeChanged(PanelMode(1, 0));
  ASSERT_EQ(s.controller->GetSelectedItems().size(), 1);
  const auto note =
      std::static_pointer_cast<Vyk::StickyNoteAnnotation>(s.controller->GetSelectedItems()[0]->GetAnnotation());
  const QString first = note->GetIconType();
  const QString other = first == "Key" ? "Help" : "Key";

  panel.GetStickyNoteIconBox()->setCurrentText(other);
  ASSERT_EQ(CommandCount(s.stack), 2);
  EXPECT_EQ(note->GetIconType(), other);
  s.stack.Undo();
  EXPECT_EQ(panel.GetStickyNoteIconName(), first) << "the panel shows the note's icon again";
  EXPECT_EQ(CommandCount(s.stack), 2) << "nothing pushed by the undo";
  EXPECT_TRUE(s.stack.CanRedo());
  s.stack.Redo();
  EXPECT_TRUE(modal.errors.isEmpty()) << modal.errors.join("\n").toStdString();
  EXPECT_EQ(CommandCount(s.stack), 2);
  ASSERT_EQ(s.controller->GetSelectedItems().size(), 1);
  EXPECT_EQ(std::static_pointer_cast<Vyk::StickyNoteAnnotation>(s.controller->GetSelectedItems()[0]->GetAnnotation())
                ->GetIconType(),
            other);
  s.stack.Undo();
  s.stack.Undo();
  EXPECT_TRUE(modal.errors.isEmpty()) << modal.errors.join("\n").toStdString();
  EXPECT_FALSE(s.stack.CanUndo());
}

} // namespace

namespace {

// Selecting a note whose icon is not the one the panel's box shows makes the
// box report the note's own icon. That is no edit: no step is pushed and the
// document stays as it was opened (were it left modified, closing it would
// ask to save changes nobody made).
TEST_F(AnnotationsPanel, SelectingANoteWithAnotherIconLeavesTheDocumentUnchanged) {
  AppTest::EditingSession s(AppTest::FileCopy(KindsFile()));
  s.ShowPages(1);
  Panel panel(nullptr);
  panel.SetDocument(s.document.get(), false);
  s.controller->ConnectToAnnotationsPanel(&panel);
  panel.OnInteractionModeChanged(PanelMode(1, 0));
  QSignalSpy icons(&panel, &Panel::StickyNoteIconNameChanged);
  const Vyk::AnnotationPtr note = OfType(s, Vyk::ANNOTATION_STICKY_NOTE);
  ASSERT_TRUE(note);
  Vyk::AnnotationViewItem* item = s.controller->FindAnnotationViewItem(note);
  ASSERT_TRUE(item);
  ASSERT_NE(panel.GetStickyNoteIconName(), "Key");
  s.controller->SelectItems({item});
  s.controller->SelectParticularAnnotation(note, true);
  EXPECT_EQ(panel.GetStickyNoteIconName(), "Key");
  EXPECT_EQ(icons.count(), 1) << "the box reported the note's icon";
  EXPECT_EQ(CommandCount(s.stack), 0);
  EXPECT_TRUE(s.document->IsClean());
  EXPECT_TRUE(modal.questions.isEmpty());
}

} // namespace

// The comments panel's tools in the document view: each button ends the
// annotation selection and puts the view in annotation mode with its tool's
// code, with the tool's cursor on the adding layer (the delete tool: the
// eraser over the scene); one add request ends the tool; a mode without an
// adding tool takes the adding layer away, leaving the delete tool moves the
// pointer so that the arrow shows at once, and the snapshot selection ends
// the annotation selection.
#include "app/Annotations/AddingAnnotationsLayer.h"
#include "app/Annotations/AnnotationController.h"
#include "app/Annotations/AnnotationCursors.h"
#include "app/Annotations/AnnotationViewItem.h"
#include "app/Annotations/RemovingAnnotationLayer.h"
#include "app/Common/UIHelpers.h"
#include "app/SidePanels/PDFAnnotationsPanel.h"
#include "app/SidePanels/RightSidePanelToolButton.h"
#include "app/Views/DocumentTabView.h"
#include "app/Views/UndoStack.h"
#include "app/Wrappers/PdfDocument.h"
#include "app/Wrappers/PdfPage.h"
#include "tests/app/AnnotationTestSupport.h"
#include "tests/app/DocumentTestSupport.h"
#include "tests/app/ModalScript.h"
#include "tests/app/UndoStackCommandCount.h"

#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace Brevanteclor::Vyk;
using Panel = PDFAnnotationsPanel;

class AnnotationTools : public ::testing::Test {
protected:
  static void SetUpTestSuite() { AppTest::StartLibraries(); }
  void SetUp() override {
    qputenv("USER", "tester");
    // The tools' pointer pictures are drawn at the interface scale.
    SetUIScaleFactor(1);
  }

  void Open(const QString& relative) {
    ASSERT_TRUE(m_dir.isValid());
    const QString path = m_dir.filePath("in.pdf");
    QFile::remove(path);
    ASSERT_TRUE(QFile::copy(AppTest::Corpus(relative), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    m_view.reset(new DocumentTabView(new PdfDocument(path, QString(), nullptr), nullptr));
    m_view->resize(1000, 800);
    m_view->show();
    m_view->InitView();
    ASSERT_TRUE(AppTest::PollEvents([this]() { return m_view->IsIdle(); }));
    QApplication::processEvents();
    m_view->ConnectAnnotationTools(&m_panel);
    m_view->OnInteractionToolSelected();
    Controller()->SetAskToolDetails(false);
  }
  void TearDown() override {
    if (m_view)
      m_view->DisconnectAnnotationTools();
    m_view.reset();
  }
  AnnotationController* Controller() const { return m_view->GetAnnotationController(); }
  // A note placed with its tool at (x, y) points on page 1; it is selected.
  AnnotationPtr PlaceNote(double x, double y) {
    Controller()->OnStickyNoteToolActivated();
    Controller()->ProcessAddAnnotationRequest(1, QPointF(x, y), QPointF(x, y));
    return Controller()->GetCurrentAnnotation();
  }

  QTemporaryDir m_dir;
  Panel m_panel{nullptr};
  std::unique_ptr<DocumentTabView> m_view;
};

TEST_F(AnnotationTools, EachToolEndsTheSelectionAndSetsTheViewsModeAndCursor) {
  Open("021-pdfa/crazyones-pdfa.pdf");
  AppTest::ModalAnswerer modal;
  AnnotationController* c = Controller();
  AddingAnnotationsLayer* adding = c->GetAddingLayer();
  RemovingAnnotationLayer* removing = c->GetRemovingLayer();
  ASSERT_TRUE(adding && removing);
  typedef void (AnnotationController::*Slot)();
  const struct {
    const char* name;
    Slot slot;
    ANNOTATION_TYPE_FOR_ADDING tool;
    int code;
    Qt::CursorShape cursor;
  } cases[] = {
      {"sticky note", &AnnotationController::OnStickyNoteToolActivated, ANNOTATION_TYPE_FOR_ADDING::StickyNote, 2, Qt::BitmapCursor},
      {"link", &AnnotationController::OnLinkToolSelected, ANNOTATION_TYPE_FOR_ADDING::Link, 3, Qt::CrossCursor},
      {"stamp", &AnnotationController::OnStampToolSelected, ANNOTATION_TYPE_FOR_ADDING::Stamp, 4, Qt::BitmapCursor},
      {"highlight", &AnnotationController::OnHighlightToolActivated, ANNOTATION_TYPE_FOR_ADDING::Highlight, 5, Qt::CrossCursor},
      {"underline", &AnnotationController::OnUnderlineToolActivated, ANNOTATION_TYPE_FOR_ADDING::Underline, 6, Qt::CrossCursor},
      {"squiggly", &AnnotationController::OnSquigglyToolActivated, ANNOTATION_TYPE_FOR_ADDING::Squiggly, 7, Qt::CrossCursor},
      {"strike-out", &AnnotationController::OnStrikeOutToolActivated, ANNOTATION_TYPE_FOR_ADDING::StrikeOut, 8, Qt::CrossCursor},
      {"caret", &AnnotationController::OnCaretToolActivated, ANNOTATION_TYPE_FOR_ADDING::Caret, 9, Qt::BitmapCursor},
      {"attachment", &AnnotationController::OnFileAttachmentToolSelected, ANNOTATION_TYPE_FOR_ADDING::FileAttachment, 10, Qt::BitmapCursor},
  };
  const AnnotationPtr note = PlaceNote(300, 300);
  ASSERT_TRUE(note);
  for (const auto& k : cases) {
    c->SelectParticularAnnotation(note, false);
    ASSERT_TRUE(c->HasSelectedItems()) << k.name;
    QSignalSpy current(c, &AnnotationController::CurrentAnnotationChanged);
    (c->*k.slot)();
    EXPECT_FALSE(c->HasSelectedItems()) << k.name;
    ASSERT_GE(current.size(), 1) << k.name;
    EXPECT_FALSE(current.first().at(0).value<AnnotationPtr>()) << k.name << ": the panel shows no annotation";
    const InteractionMode mode = m_view->GetInteractionMode();
    EXPECT_EQ(mode.mode, 3) << k.name;
    EXPECT_EQ(mode.tool, k.code) << k.name;
    EXPECT_EQ(c->GetTool(), k.tool) << k.name;
    EXPECT_TRUE(adding->isVisible()) << k.name;
    EXPECT_EQ(adding->cursor().shape(), k.cursor) << k.name;
    EXPECT_FALSE(removing->isVisible()) << k.name;
    // The panel's button shows the armed tool.
    EXPECT_TRUE(m_panel.GetToolButton(k.code)->isChecked()) << k.name;
  }
  // The delete tool: nothing to add, the eraser over the scene.
  c->SelectParticularAnnotation(note, false);
  c->OnDeleteToolActivated();
  EXPECT_FALSE(c->HasSelectedItems());
  EXPECT_EQ(m_view->GetInteractionMode().tool, 11);
  EXPECT_EQ(c->GetTool(), ANNOTATION_TYPE_FOR_ADDING::NoTool);
  EXPECT_FALSE(adding->isVisible());
  EXPECT_TRUE(removing->isVisible());
  // Turned off: the base tool (the selection here), both layers away; the
  // selection made meanwhile stays.
  c->SelectParticularAnnotation(note, false);
  c->OnToolDeactivated();
  EXPECT_EQ(m_view->GetInteractionMode().mode, 1);
  EXPECT_EQ(m_view->GetInteractionMode().tool, 0);
  EXPECT_FALSE(removing->isVisible());
  EXPECT_FALSE(adding->isVisible());
  EXPECT_TRUE(c->HasSelectedItems());
  // The watermark tool waits for its dialog in annotation mode without a tool.
  c->OnWatermarkToolSelected();
  EXPECT_EQ(m_view->GetInteractionMode().mode, 3);
  EXPECT_EQ(m_view->GetInteractionMode().tool, 0);
  EXPECT_FALSE(adding->isVisible());
  // The hand as base tool is where turning a tool off goes.
  m_view->OnHandToolSelected();
  c->OnCaretToolActivated();
  c->OnToolDeactivated();
  EXPECT_EQ(m_view->GetInteractionMode().mode, 2);
  EXPECT_TRUE(modal.errors.isEmpty()) << modal.errors.join("\n").toStdString();
}

// A busy view (printing, copying) arms nothing.
TEST_F(AnnotationTools, ABusyViewArmsNoTool) {
  Open("021-pdfa/crazyones-pdfa.pdf");
  m_view->SetBusy(true);
  Controller()->OnHighlightToolActivated();
  EXPECT_NE(m_view->GetInteractionMode().mode, 3);
  EXPECT_FALSE(Controller()->GetAddingLayer()->isVisible());
  m_view->SetBusy(false);
}

// One request ends the tool, whether it placed something or not: the view
// goes to annotation mode with tool code 1 and the adding layer goes.
TEST_F(AnnotationTools, OneAddRequestEndsTheTool) {
  Open("021-pdfa/crazyones-pdfa.pdf");
  AppTest::ModalAnswerer modal;
  AnnotationController* c = Controller();
  UndoStack* stack = m_view->GetUndoStack();
  const struct {
    const char* name;
    void (AnnotationController::*slot)();
    QPointF press, release;
    int added;
  } cases[] = {
      {"a note click", &AnnotationController::OnStickyNoteToolActivated, {100, 200}, {100, 200}, 1},
      {"a highlight drag", &AnnotationController::OnHighlightToolActivated, {70, 74}, {172, 83}, 1},
      {"a highlight without height", &AnnotationController::OnHighlightToolActivated, {70, 74}, {172, 74}, 0},
  };
  for (const auto& k : cases) {
    const int before = CommandCount(*stack);
    (c->*k.slot)();
    ASSERT_TRUE(c->GetAddingLayer()->isVisible()) << k.name;
    c->ProcessAddAnnotationRequest(1, k.press, k.release);
    EXPECT_EQ(CommandCount(*stack), before + k.added) << k.name;
    EXPECT_EQ(m_view->GetInteractionMode().mode, 3) << k.name;
    EXPECT_EQ(m_view->GetInteractionMode().tool, 1) << k.name;
    EXPECT_FALSE(c->GetAddingLayer()->isVisible()) << k.name;
    // A second request adds nothing more.
    c->ProcessAddAnnotationRequest(1, k.press, k.release);
    EXPECT_EQ(CommandCount(*stack), before + k.added) << k.name;
  }
  EXPECT_TRUE(modal.errors.isEmpty()) << modal.errors.join("\n").toStdString();
}

// A colour change from the panel's side is read back from the annotation
// into the panel: taking the colour away shows the annotation's black.
TEST_F(AnnotationTools, TheColourChangedShowsInThePanelAsTheAnnotationHasIt) {
  Open("021-pdfa/crazyones-pdfa.pdf");
  AnnotationController* c = Controller();
  const AnnotationPtr note = PlaceNote(100, 200);
  ASSERT_TRUE(note);
  ASSERT_TRUE(c->HasSelectedItems());
  c->OnColorChangedInView(false, QColor(0, 0, 255));
  bool transparent = true;
  EXPECT_EQ(m_panel.GetColor(transparent).rgb(), QColor(0, 0, 255).rgb());
  c->OnColorChangedInView(true, QColor(255, 0, 0));
  bool noColor = false;
  note->GetColor(noColor);
  EXPECT_TRUE(noColor);
  EXPECT_EQ(m_panel.GetColor(transparent).rgb(), QColor(Qt::black).rgb());
}

// The attachment's file dialog and the watermark dialog, cancelled, leave
// annotation mode without a tool, the adding layer hidden and no command.
TEST_F(AnnotationTools, CancelledToolDialogsLeaveAnnotationModeWithoutATool) {
  Open("021-pdfa/crazyones-pdfa.pdf");
  AnnotationController* c = Controller();
  c->SetAskToolDetails(true);
  const auto reject = [](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); };
  AppTest::ModalScript script({reject, reject}, {"QFileDialog", "AddWatermarkDialog"});
  const struct {
    const char* name;
    void (AnnotationController::*slot)();
  } cases[] = {
      {"attachment", &AnnotationController::OnFileAttachmentToolSelected},
      {"watermark", &AnnotationController::OnWatermarkToolSelected},
  };
  for (const auto& k : cases) {
    c->OnStickyNoteToolActivated();
    (c->*k.slot)();
    EXPECT_EQ(m_view->GetInteractionMode().mode, 3) << k.name;
    EXPECT_EQ(m_view->GetInteractionMode().tool, 0) << k.name;
    EXPECT_FALSE(c->GetAddingLayer()->isVisible()) << k.name;
    EXPECT_EQ(CommandCount(*m_view->GetUndoStack()), 0) << k.name;
  }
  EXPECT_EQ(script.Done(), 2);
}

// Escape (the base mode set by the view) takes the adding layer and its
// cursor away; so does any mode without an adding tool.
TEST_F(AnnotationTools, AModeWithoutAnAddingToolTakesTheAddingLayerAway) {
  Open("021-pdfa/crazyones-pdfa.pdf");
  AnnotationController* c = Controller();
  AddingAnnotationsLayer* adding = c->GetAddingLayer();
  c->OnCaretToolActivated();
  ASSERT_TRUE(adding->isVisible());
  m_view->SetDefaultInteractionMode();
  EXPECT_FALSE(adding->isVisible());
  EXPECT_FALSE(adding->hasCursor());
  c->OnUnderlineToolActivated();
  ASSERT_TRUE(adding->isVisible());
  InteractionMode deleting;
  deleting.mode = 3;
  deleting.tool = 11;
  m_view->SetInteractionMode(deleting);
  EXPECT_FALSE(adding->isVisible());
  EXPECT_FALSE(adding->hasCursor());
}

// Leaving the delete tool moves the pointer one pixel right and down, so that
// the arrow shows without waiting for a move; other changes leave it alone.
TEST_F(AnnotationTools, LeavingTheDeleteToolNudgesThePointer) {
  Open("021-pdfa/crazyones-pdfa.pdf");
  AnnotationController* c = Controller();
  const QPoint at(200, 150);
  QCursor::setPos(at);
  ASSERT_EQ(QCursor::pos(), at) << "the platform places the pointer";
  c->OnHighlightToolActivated();
  c->OnCaretToolActivated();
  EXPECT_EQ(QCursor::pos(), at) << "between adding tools";
  c->OnDeleteToolActivated();
  EXPECT_EQ(QCursor::pos(), at) << "entering the delete tool";
  EXPECT_TRUE(c->GetRemovingLayer()->isVisible());
  c->OnToolDeactivated();
  EXPECT_EQ(QCursor::pos(), at + QPoint(1, 1));
  EXPECT_FALSE(c->GetRemovingLayer()->isVisible());
  EXPECT_EQ(c->GetRemovingLayer()->cursor().shape(), Qt::ArrowCursor);
  // From the delete tool straight to another tool: the same.
  c->OnDeleteToolActivated();
  c->OnStickyNoteToolActivated();
  EXPECT_EQ(QCursor::pos(), at + QPoint(2, 2));
  c->OnToolDeactivated();
  EXPECT_EQ(QCursor::pos(), at + QPoint(2, 2));
}

// The snapshot selection takes a picture of the page as drawn: the
// annotation selection ends, and the panel hears of it.
TEST_F(AnnotationTools, TheSnapshotSelectionEndsTheAnnotationSelection) {
  Open("021-pdfa/crazyones-pdfa.pdf");
  AppTest::ModalAnswerer modal;
  AnnotationController* c = Controller();
  const AnnotationPtr note = PlaceNote(200, 300);
  ASSERT_TRUE(note);
  m_view->SetDefaultInteractionMode();
  c->SelectParticularAnnotation(note, false);
  ASSERT_TRUE(c->HasSelectedItems());
  QSignalSpy current(c, &AnnotationController::CurrentAnnotationChanged);
  m_view->StartSnapshot();
  ASSERT_EQ(m_view->GetInteractionMode().selectionKind, 1);
  EXPECT_FALSE(c->HasSelectedItems());
  EXPECT_FALSE(c->GetCurrentAnnotation());
  ASSERT_EQ(current.size(), 1);
  EXPECT_FALSE(current.first().at(0).value<AnnotationPtr>());
  // The plain selection mode keeps a selection made in it.
  m_view->SetDefaultInteractionMode();
  c->SelectParticularAnnotation(note, false);
  InteractionMode plain;
  plain.mode = 1;
  plain.tool = 0;
  m_view->SetInteractionMode(plain);
  EXPECT_TRUE(c->HasSelectedItems());
  EXPECT_TRUE(modal.errors.isEmpty()) << modal.errors.join("\n").toStdString();
}

// A stamp whose picture cannot be drawn: the error box says so (once, not on
// every zoom step), the tool stays chosen with the plain cross, and a click
// places nothing. A stamp with artwork afterwards shows its picture again.
TEST_F(AnnotationTools, AStampWithoutAPictureShowsTheErrorBoxAndKeepsTheTool) {
  Open("021-pdfa/crazyones-pdfa.pdf");
  AppTest::ModalAnswerer modal;
  AnnotationController* c = Controller();
  UndoStack* stack = m_view->GetUndoStack();
  const int before = CommandCount(*stack);
  c->SetStampType(999);
  c->OnStampToolSelected();
  ASSERT_EQ(modal.errors.size(), 1) << "the box was shown";
  EXPECT_EQ(c->GetTool(), ANNOTATION_TYPE_FOR_ADDING::Stamp);
  EXPECT_EQ(m_view->GetInteractionMode().mode, 3);
  EXPECT_EQ(m_view->GetInteractionMode().tool, 4);
  EXPECT_TRUE(c->GetAddingLayer()->isVisible());
  EXPECT_EQ(c->GetAddingLayer()->cursor().shape(), Qt::CrossCursor);
  c->OnZoomChanged();
  EXPECT_EQ(modal.errors.size(), 1) << "a zoom step shows no second box";
  c->ProcessAddAnnotationRequest(1, QPointF(200, 200), QPointF(200, 200));
  EXPECT_EQ(CommandCount(*stack), before);
  EXPECT_EQ(modal.errors.size(), 1);
  EXPECT_EQ(m_view->GetInteractionMode().tool, 1);
  // A stamp with artwork: its picture, no box, one stamp.
  c->SetStampType(4);
  c->OnStampToolSelected();
  EXPECT_EQ(modal.errors.size(), 1);
  EXPECT_EQ(c->GetAddingLayer()->cursor().shape(), Qt::BitmapCursor);
  c->ProcessAddAnnotationRequest(1, QPointF(200, 200), QPointF(200, 200));
  EXPECT_EQ(CommandCount(*stack), before + 1);
}

// Every tool picture acts at its centre, the toolkit's own hot spot for a
// picture, and is drawn at the interface scale (a bitmap asked for at scale 1
// falls back to the drawing). The eraser is drawn so that the middle of its
// rubbing face lies on that centre, its body going up and to the right.
TEST_F(AnnotationTools, EveryToolsPictureActsAtItsCentre) {
  const char* const names[] = {":/Images/Cursors/Add-Sticky-Note-Cursor.%1", ":/Images/Cursors/Add-Caret-Cursor.%1",
                               ":/Images/Cursors/Add-Attachment-Cursor.%1",
                               ":/Images/Cursors/Erase-annotations-cursor.%1"};
  const struct {
    double scale;
    int side;
  } scales[] = {{1, 32}, {1.5, 48}, {2, 64}};
  for (const auto& k : scales) {
    SetUIScaleFactor(k.scale);
    for (const char* name : names) {
      const QPixmap picture = AnnotationCursors::ToolPixmap(name);
      EXPECT_EQ(picture.size(), QSize(k.side, k.side)) << name << " at " << k.scale;
    }
  }
  SetUIScaleFactor(1);
  EXPECT_TRUE(AnnotationCursors::ToolPixmap(":/Images/Cursors/No-such-cursor.%1").isNull());

  const QCursor eraser = AnnotationCursors::Erase();
  ASSERT_EQ(eraser.shape(), Qt::BitmapCursor);
  EXPECT_EQ(eraser.hotSpot(), QPoint(16, 16));
  const QImage drawn = eraser.pixmap().toImage();
  ASSERT_EQ(drawn.size(), QSize(32, 32));
  auto cover = [&](int x, int y) { return drawn.pixelColor(x, y).alpha(); };
  EXPECT_GT(cover(16, 16), 200) << "the rubbing face under the hot spot";
  EXPECT_GT(cover(20, 12), 200) << "the rubber";
  EXPECT_GT(cover(25, 7), 200) << "the sleeve, up and to the right";
  EXPECT_LT(cover(11, 20), 16) << "nothing beyond the face";
  EXPECT_LT(cover(6, 26), 16);
  EXPECT_LT(cover(4, 4), 16);

  // The layers carry the same: the eraser over the scene, a tool's picture
  // over the pages.
  Open("021-pdfa/crazyones-pdfa.pdf");
  AnnotationController* c = Controller();
  c->OnDeleteToolActivated();
  EXPECT_EQ(c->GetRemovingLayer()->cursor().shape(), Qt::BitmapCursor);
  EXPECT_EQ(c->GetRemovingLayer()->cursor().hotSpot(), QPoint(16, 16));
  c->OnStickyNoteToolActivated();
  EXPECT_EQ(c->GetAddingLayer()->cursor().shape(), Qt::BitmapCursor);
  EXPECT_EQ(c->GetAddingLayer()->cursor().hotSpot(), QPoint(16, 16));
  c->OnToolDeactivated();
}

} // namespace

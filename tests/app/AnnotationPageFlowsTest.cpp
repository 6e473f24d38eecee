// The annotation items of a page as the user meets them in the document view:
// Alt + click on a go-to link shows its page, a stamp is dragged, turned by
// its handle and deleted by the Delete key, each one undoable step, and the
// saved file carries each change (qpdf reads it back).
#include "app/Views/BasicPageItem.h"
#include "app/Annotations/AnnotationController.h"
#include "app/Annotations/AnnotationViewItem.h"
#include "app/Annotations/GeometricalShapeAnnotations/Stamp/StampAnnotation.h"
#include "app/Annotations/Link/LinkAnnotationViewItem.h"
#include "app/Common/UIHelpers.h"
#include "app/Views/DocumentTabView.h"
#include "app/Views/GraphicsView.h"
#include "app/Views/MainDocViewPageItem.h"
#include "app/Views/MainPagesView.h"
#include "app/Views/UndoStack.h"
#include "app/Wrappers/PdfDocument.h"
#include "tests/app/AnnotationTestSupport.h"
#include "tests/app/AppTestEnvironment.h"
#include "tests/app/DocumentTestSupport.h"
#include "tests/app/UndoStackCommandCount.h"

#include <QApplication>
#include <QJsonArray>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace Brevanteclor::Vyk;

class AnnotationPageFlows : public ::testing::Test {
protected:
  static void SetUpTestSuite() { AppTest::StartLibraries(); }
  // Handles measure interface pixels, as on a screen of scale 1.
  void SetUp() override { SetUIScaleFactor(1); }

  void OpenKinds() {
    auto* document = new PdfDocument(AppTest::AnnotationKindsFixture(), QString(), nullptr);
    m_view.reset(new DocumentTabView(document, nullptr));
    m_view->resize(1000, 800);
    m_view->show();
    m_view->InitView();
    ASSERT_TRUE(AppTest::PollEvents([this]() { return m_view->IsIdle(); }));
    QApplication::processEvents();
    InteractionMode select;
    select.mode = 1;
    m_view->OnRequestSetInteractionMode(select);
  }
  void TearDown() override { m_view.reset(); }

  QWidget* Port() const { return m_view->GetPagesView()->GetGraphicsView()->viewport(); }
  QPoint ToPort(const QGraphicsItem* item, const QPointF& point) const {
    return m_view->GetPagesView()->GetGraphicsView()->mapFromScene(item->mapToScene(point));
  }
  AnnotationViewItem* ItemOfKind(int kind) const {
    for (AnnotationViewItem* item : m_view->GetAnnotationController()->GetViewItems())
      if (item->GetAnnotation()->GetType() == kind && item->GetPageNo() == 1)
        return item;
    return nullptr;
  }
  // A press, moves in steps and a release of the left button on the viewport.
  void Drag(const QPoint& from, const QPoint& to, Qt::KeyboardModifiers modifiers = Qt::NoModifier, int steps = 4) {
    QMouseEvent press(QEvent::MouseButtonPress, from, Port()->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton,
                      modifiers);
    QApplication::sendEvent(Port(), &press);
    for (int step = 1; step <= steps; ++step) {
      const QPoint at = from + (to - from) * step / steps;
      QMouseEvent move(QEvent::MouseMove, at, Port()->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, modifiers);
      QApplication::sendEvent(Port(), &move);
    }
    QMouseEvent release(QEvent::MouseButtonRelease, to, Port()->mapToGlobal(to), Qt::LeftButton, Qt::NoButton,
                        modifiers);
    QApplication::sendEvent(Port(), &release);
    QApplication::processEvents();
  }
  QJsonObject StampInSave(const QString& name) {
    const QString path = AppTest::TempPath(name);
    Brevanteclor::KOB::Errors errors;
    EXPECT_TRUE(m_view->GetPdfDocument()->SaveTo(path, &errors));
    EXPECT_TRUE(AppTest::QpdfCheck(path));
    for (const QJsonObject& annot : AppTest::QpdfAnnots(path, 1))
      if (annot.value("/Subtype").toString() == "/Stamp")
        return annot;
    return QJsonObject();
  }

  std::unique_ptr<DocumentTabView> m_view;
};

TEST_F(AnnotationPageFlows, AltClickOnAGoToLinkShowsItsPage) {
  OpenKinds();
  AnnotationController* controller = m_view->GetAnnotationController();
  LinkAnnotationViewItem* goTo = nullptr;
  for (AnnotationViewItem* item : controller->GetViewItems())
    if (auto* link = qobject_cast<LinkAnnotationViewItem*>(item)) {
      const auto model = std::dynamic_pointer_cast<LinkAnnotation>(link->GetAnnotation());
      if (model && model->GetActionSteps().size() == 1 && model->GetActionSteps()[0].page == 3)
        goTo = link;
    }
  ASSERT_NE(goTo, nullptr);
  // Its action's wrapper is the document's, a new one for each ask.
  PDFAction* action = std::static_pointer_cast<LinkAnnotation>(goTo->GetAnnotation())->GetAction();
  ASSERT_NE(action, nullptr);
  EXPECT_EQ(action->GetActionType(), PDFAction::GoTo);
  EXPECT_EQ(action->parent(), m_view->GetPdfDocument());
  PDFAction* again = std::static_pointer_cast<LinkAnnotation>(goTo->GetAnnotation())->GetAction();
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, action);
  EXPECT_EQ(again->parent(), m_view->GetPdfDocument());
  const QPoint centre = ToPort(goTo, goTo->GetRect().center());
  ASSERT_TRUE(Port()->rect().contains(centre));
  // Without Alt a click selects the link and stays on the page.
  QTest::mouseClick(Port(), Qt::LeftButton, Qt::NoModifier, centre);
  EXPECT_EQ(m_view->GetCurrentPageNo(), 1);
  ASSERT_EQ(controller->GetSelectedItems().size(), 1);
  EXPECT_EQ(controller->GetSelectedItems().first(), goTo);
  QTest::mouseClick(Port(), Qt::LeftButton, Qt::AltModifier, centre);
  EXPECT_TRUE(AppTest::PollEvents([this]() { return m_view->GetCurrentPageNo() == 3; }));
  EXPECT_EQ(CommandCount(*m_view->GetUndoStack()), 0) << "following is no edit";
}

TEST_F(AnnotationPageFlows, AStampIsDraggedTurnedAndDeletedInUndoableSteps) {
  AppTest::ModalAnswerer boxes;
  OpenKinds();
  UndoStack* stack = m_view->GetUndoStack();
  AnnotationViewItem* stamp = ItemOfKind(ANNOTATION_STAMP);
  ASSERT_NE(stamp, nullptr);
  auto model = std::dynamic_pointer_cast<StampAnnotation>(stamp->GetAnnotation());
  ASSERT_TRUE(model);
  const RectAUS before = model->GetBoundingRect();
  const QPoint centre = ToPort(stamp, stamp->GetRect().center());
  QTest::mouseClick(Port(), Qt::LeftButton, Qt::NoModifier, centre);
  ASSERT_TRUE(stamp->IsSelected());

  // Dragged 60 screen pixels right and 40 down: moved by that many points at
  // the zoom shown, in one step.
  const qreal pixelsPerPoint =
      QLineF(ToPort(stamp, QPointF(0, 0)), ToPort(stamp, QPointF(100, 0))).length() / 100 * BasicPageItem::GetPixelsPerPoint();
  Drag(centre, centre + QPoint(60, 40));
  ASSERT_EQ(CommandCount(*stack), 1);
  const RectAUS moved = model->GetBoundingRect();
  EXPECT_NEAR(moved.x - before.x, 60 / pixelsPerPoint, 1.0);
  EXPECT_NEAR(moved.y - before.y, 40 / pixelsPerPoint, 1.0);
  EXPECT_NEAR(moved.width, before.width, 0.01);

  // Turned a quarter clockwise by its knob: ninety pointer steps to the
  // right, a degree each.
  ASSERT_TRUE(stamp->IsSelected());
  const QPoint handle = ToPort(stamp, stamp->GetRotationHandleCenter());
  Drag(handle, handle + QPoint(90, 0), Qt::NoModifier, 90);
  ASSERT_EQ(CommandCount(*stack), 2);
  EXPECT_NEAR(model->GetRotate(), 90, 1e-6);
  stack->Undo();
  EXPECT_NEAR(model->GetRotate(), 0, 1e-6);
  stack->Redo();
  EXPECT_NEAR(model->GetRotate(), 90, 1e-6);

  // Deleted by the Delete key (the window hands it to the view); the
  // stamp's own key report deletes nothing; undone it is back.
  const int count = m_view->GetPdfDocument()->GetPdfPage(1)->GetAnnotations(nullptr)->size();
  stamp = ItemOfKind(ANNOTATION_STAMP);
  ASSERT_NE(stamp, nullptr);
  if (!stamp->IsSelected())
    QTest::mouseClick(Port(), Qt::LeftButton, Qt::NoModifier, ToPort(stamp, stamp->GetRect().center()));
  stamp->setFocus();
  QTest::keyClick(Port(), Qt::Key_Delete);
  QApplication::processEvents();
  EXPECT_EQ(m_view->GetPdfDocument()->GetPdfPage(1)->GetAnnotations(nullptr)->size(), count);
  EXPECT_TRUE(m_view->HandleKey(Qt::Key_Delete));
  QApplication::processEvents();
  EXPECT_EQ(m_view->GetPdfDocument()->GetPdfPage(1)->GetAnnotations(nullptr)->size(), count - 1);
  EXPECT_EQ(ItemOfKind(ANNOTATION_STAMP), nullptr);
  stack->Undo();
  QApplication::processEvents();
  EXPECT_EQ(m_view->GetPdfDocument()->GetPdfPage(1)->GetAnnotations(nullptr)->size(), count);
  EXPECT_NE(ItemOfKind(ANNOTATION_STAMP), nullptr);

  // The saved file (a save ends the library's history, so it comes last):
  // moved and turned, its rectangle now upright.
  const QJsonArray rect = StampInSave("flow-saved.pdf").value("/Rect").toArray();
  ASSERT_EQ(rect.size(), 4);
  const qreal cx = (rect[0].toDouble() + rect[2].toDouble()) / 2, cy = (rect[1].toDouble() + rect[3].toDouble()) / 2;
  // PDF y upwards: the stamp went right and down the page, about its centre.
  EXPECT_NEAR(cx, 425 + (moved.x - before.x), 1.0);
  EXPECT_NEAR(cy, 575 - (moved.y - before.y), 1.0);
  EXPECT_NEAR(rect[2].toDouble() - rect[0].toDouble(), 50, 4.0);
  EXPECT_NEAR(rect[3].toDouble() - rect[1].toDouble(), 150, 4.0);
  EXPECT_TRUE(boxes.errors.isEmpty()) << boxes.errors.join("\n").toStdString();
  EXPECT_TRUE(boxes.questions.isEmpty()) << boxes.questions.join("\n").toStdString();
}

} // namespace

// Annotation editing as the user meets it in the document view: the comments
// panel arms each tool, presses on the drawn page add one annotation each, the
// panel's requests edit the comment, set a review state, reply and delete; the
// cards, the on-page items and the page's models agree after every step, undo
// and redo; the saved file passes qpdf and holds the expected keys.
#include "app/Annotations/AddingAnnotationsLayer.h"
#include "app/Annotations/AnnotationController.h"
#include "app/Annotations/AnnotationViewItem.h"
#include "app/Annotations/TextMarkupAnnotation.h"
#include "app/SidePanels/CommentsBranchWidget.h"
#include "app/SidePanels/CommentsTreeWidget.h"
#include "app/SidePanels/PDFAnnotationsPanel.h"
#include "app/SidePanels/RightSidePanelToolButton.h"
#include "app/Views/DocumentTabView.h"
#include "app/Views/GraphicsView.h"
#include "app/Views/MainDocViewPageItem.h"
#include "app/Views/MainPagesView.h"
#include "app/Views/UndoStack.h"
#include "app/Wrappers/PdfDocument.h"
#include "app/Wrappers/PdfPage.h"
#include "tests/app/AnnotationTestSupport.h"
#include "tests/app/DocumentTestSupport.h"
#include "pdf/dal/Document.h"
#include "pdf/dal/rendering/PageImage.h"
#include "tests/app/UndoStackCommandCount.h"

#include <QApplication>
#include <QCheckBox>
#include <algorithm>
#include <cmath>
#include <QFile>
#include <QJsonArray>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace Brevanteclor::Vyk;
using Panel = PDFAnnotationsPanel;

class AnnotationEditingFlow : public ::testing::Test {
protected:
  static void SetUpTestSuite() { AppTest::StartLibraries(); }
  void SetUp() override { qputenv("USER", "tester"); }

  void Open(const QString& relative) {
    ASSERT_TRUE(m_dir.isValid());
    m_path = m_dir.filePath("in.pdf");
    QFile::remove(m_path);
    ASSERT_TRUE(QFile::copy(AppTest::Corpus(relative), m_path));
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
    auto* document = new PdfDocument(m_path, QString(), nullptr);
    m_view.reset(new DocumentTabView(document, nullptr));
    m_view->resize(1000, 800);
    m_view->show();
    m_view->InitView();
    ASSERT_TRUE(AppTest::PollEvents([this]() { return m_view->IsIdle(); }));
    QApplication::processEvents();
    m_view->ConnectAnnotationTools(&m_panel);
    // The panel lists the document's annotations as their reading comes in,
    // which a busy machine may not have done by the first step.
    ASSERT_TRUE(AppTest::PollEvents([this]() { return Cards() == int(Models().size()); }))
        << Cards() << " cards of " << Models().size();
  }
  void TearDown() override {
    if (m_view)
      m_view->DisconnectAnnotationTools();
    m_view.reset();
  }

  QWidget* Port() const { return m_view->GetPagesView()->GetGraphicsView()->viewport(); }
  QPoint PagePoint(const QPointF& points) const {
    MainDocViewPageItem* page = m_view->GetMainPageItem(1);
    return m_view->GetPagesView()->GetGraphicsView()->mapFromScene(
        page->mapToScene(points * BasicPageItem::GetPixelsPerPoint()));
  }
  // Press at from, drag to to (page points), release.
  void Drag(const QPointF& from, const QPointF& to) {
    const QPoint a = PagePoint(from), b = PagePoint(to);
    QTest::mousePress(Port(), Qt::LeftButton, Qt::NoModifier, a);
    if (a != b) {
      QMouseEvent move(QEvent::MouseMove, b, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(Port(), &move);
    }
    QTest::mouseRelease(Port(), Qt::LeftButton, Qt::NoModifier, b);
    QApplication::processEvents();
  }
  QVector<AnnotationPtr> Models() const { return *m_view->GetPdfDocument()->GetPdfPage(1)->GetAnnotations(nullptr); }
  int Cards() const { return m_panel.GetTree() ? m_panel.GetTree()->GetRootBranches().size() : -1; }
  int Items() const { return m_view->GetAnnotationController()->GetViewItems().size(); }
  // Cards, items and models agree in number; every item's model reads as the
  // page's own model of the same annotation.
  void ExpectInStep(const std::string& when) {
    const auto models = Models();
    EXPECT_EQ(Cards(), int(models.size())) << when;
    EXPECT_EQ(Items(), int(models.size())) << when;
    for (AnnotationViewItem* item : m_view->GetAnnotationController()->GetViewItems()) {
      const AnnotationPtr held = item->GetAnnotation();
      bool found = false;
      for (const AnnotationPtr& fresh : models)
        if (*fresh == *held) {
          found = true;
          EXPECT_EQ(held->GetBoundingRect(), fresh->GetBoundingRect()) << when;
          EXPECT_EQ(held->GetAnnotationContent(), fresh->GetAnnotationContent()) << when;
        }
      EXPECT_TRUE(found) << when << ": an item whose annotation the page no longer has";
    }
  }
  AnnotationPtr OfType(AnnotationType type) const {
    for (const AnnotationPtr& a : Models())
      if (a->GetType() == type)
        return a;
    return nullptr;
  }

  QTemporaryDir m_dir;
  QString m_path;
  Panel m_panel{nullptr};
  std::unique_ptr<DocumentTabView> m_view;
};

TEST_F(AnnotationEditingFlow, EachToolAddsOneAnnotationThenCommentReviewReplyDeleteUndoRedoAndSave) {
  Open("021-pdfa/crazyones-pdfa.pdf");
  AppTest::ModalAnswerer modal;
  UndoStack* stack = m_view->GetUndoStack();
  AnnotationController* controller = m_view->GetAnnotationController();
  ASSERT_TRUE(controller->GetAddingLayer()) << "the view's scene carries the adding layer";
  ASSERT_EQ(Models().size(), 0u);
  ExpectInStep("opened");

  // "The Crazy Ones" spans x 72..169, y 72..85 (pdftotext -bbox).
  const QPointF lineFrom(70, 74), lineTo(172, 83);
  struct Case {
    int tool;
    QPointF from, to;
    AnnotationType type;
  } cases[] = {
      {Panel::StickyNoteTool, {100, 200}, {100, 200}, ANNOTATION_STICKY_NOTE},
      {Panel::HighlightTool, lineFrom, lineTo, ANNOTATION_HIGHLIGHT},
      {Panel::UnderlineTool, lineFrom, lineTo, ANNOTATION_UNDERLINE},
      {Panel::SquigglyTool, lineFrom, lineTo, ANNOTATION_SQUIGGLY},
      {Panel::StrikeOutTool, lineFrom, lineTo, ANNOTATION_STRIKEOUT},
      {Panel::CaretTool, {300, 300}, {300, 300}, ANNOTATION_CARET},
  };
  int count = 0;
  for (const Case& c : cases) {
    m_panel.GetToolButton(c.tool)->click();
    EXPECT_EQ(m_view->GetInteractionMode().tool, c.tool);
    EXPECT_TRUE(controller->GetAddingLayer()->isVisible()) << c.tool;
    Drag(c.from, c.to);
    ++count;
    ASSERT_EQ(int(Models().size()), count) << c.tool;
    EXPECT_EQ(Models().back()->GetType(), c.type) << c.tool;
    EXPECT_EQ(CommandCount(*stack), count);
    EXPECT_EQ(m_view->GetInteractionMode().tool, 1) << "one add ends the tool";
    EXPECT_FALSE(controller->GetAddingLayer()->isVisible()) << c.tool;
    ExpectInStep("added tool " + std::to_string(c.tool));
  }

  // The panel's requests: comment, review state, reply, delete.
  AnnotationPtr note = OfType(ANNOTATION_STICKY_NOTE);
  ASSERT_TRUE(note);
  emit m_panel.AnnotationCommentChangeRequested(note, "Here's to the crazy ones");
  EXPECT_EQ(OfType(ANNOTATION_STICKY_NOTE)->GetAnnotationContent(), "Here's to the crazy ones");
  emit m_panel.ReviewStateSetRequest(note, AnnotationReviewState(0));
  EXPECT_EQ(OfType(ANNOTATION_STICKY_NOTE)->GetReviewState(), AnnotationReviewState(0));
  emit m_panel.AddReplyRequested(OfType(ANNOTATION_STICKY_NOTE));
  std::vector<AnnotationPtr> replies;
  OfType(ANNOTATION_STICKY_NOTE)->GetReplies(replies);
  EXPECT_FALSE(replies.empty());
  const int afterEdits = CommandCount(*stack);
  EXPECT_EQ(afterEdits, count + 3);
  AnnotationPtr caret = OfType(ANNOTATION_CARET);
  emit m_panel.DeleteRootAnnotationRequest(caret, Cards() - 1);
  EXPECT_EQ(int(Models().size()), count - 1);
  ExpectInStep("after the delete");

  // Undo everything, step by step, then redo it all.
  const int total = CommandCount(*stack);
  for (int i = 0; i < total; ++i) {
    stack->Undo();
    QApplication::processEvents();
    ExpectInStep("undo " + std::to_string(i + 1));
  }
  EXPECT_EQ(Models().size(), 0u);
  for (int i = 0; i < total; ++i) {
    stack->Redo();
    QApplication::processEvents();
    ExpectInStep("redo " + std::to_string(i + 1));
  }
  EXPECT_EQ(int(Models().size()), count - 1);
  EXPECT_EQ(OfType(ANNOTATION_STICKY_NOTE)->GetAnnotationContent(), "Here's to the crazy ones");

  Brevanteclor::KOB::Errors errors;
  const QString saved = m_dir.filePath("saved.pdf");
  ASSERT_TRUE(m_view->GetPdfDocument()->SaveTo(saved, &errors));
  EXPECT_TRUE(AppTest::QpdfCheck(saved));
  EXPECT_TRUE(AppTest::NoDanglingLinks(saved));
  const QVector<QJsonObject> annots = AppTest::QpdfAnnots(saved, 1);
  int notes = 0, markups = 0;
  for (const QJsonObject& a : annots) {
    const QString subtype = a.value("/Subtype").toString();
    if (subtype == "/Text" && !a.contains("/IRT")) {
      ++notes;
      const QJsonArray rect = a.value("/Rect").toArray();
      ASSERT_EQ(rect.size(), 4);
      EXPECT_NEAR(rect[0].toDouble(), 90, 0.6);
      EXPECT_NEAR(rect[1].toDouble(), 582, 0.6);
      EXPECT_NEAR(rect[2].toDouble(), 110, 0.6);
      EXPECT_NEAR(rect[3].toDouble(), 602, 0.6);
      // The library leaves out a name equal to the default icon.
      EXPECT_TRUE(!a.contains("/Name") || a.value("/Name").toString() == "/Note")
          << a.value("/Name").toString().toStdString();
    }
    if (subtype == "/Highlight" || subtype == "/Underline" || subtype == "/Squiggly" || subtype == "/StrikeOut") {
      ++markups;
      EXPECT_EQ(a.value("/QuadPoints").toArray().size(), 24) << "three words of one line";
    }
    EXPECT_NE(subtype, "/Caret") << "deleted";
  }
  EXPECT_EQ(notes, 1);
  EXPECT_EQ(markups, 4);
  EXPECT_TRUE(modal.errors.isEmpty()) << modal.errors.join("\n").toStdString();
}

// A highlight placed with the panel as it starts ("Color:" unchecked) is
// yellow, and the words under it stay readable on the drawn page. In the
// picker's first colour, black, the same highlight would bury its words: the
// page multiplies a highlight over its text.
TEST_F(AnnotationEditingFlow, AHighlightPlacedWithThePanelsDefaultsLeavesItsWordsReadable) {
  Open("021-pdfa/crazyones-pdfa.pdf");
  AppTest::ModalAnswerer modal;
  ASSERT_FALSE(m_panel.GetColorCheckBox()->isChecked());
  // "The Crazy Ones" spans x 72..169, y 72..85 (pdftotext -bbox).
  m_panel.GetToolButton(Panel::HighlightTool)->click();
  Drag(QPointF(70, 74), QPointF(172, 83));
  const AnnotationPtr highlight = OfType(ANNOTATION_HIGHLIGHT);
  ASSERT_TRUE(highlight);
  bool noColor = true;
  EXPECT_EQ(highlight->GetColor(noColor), QColor(Qt::yellow));
  EXPECT_FALSE(noColor);
  // The least spread of brightness (luma, 0..255) inside a word's
  // quadrilateral, on the page drawn with its annotations at one pixel a
  // point: how far the word stands out from the highlight around it.
  const auto markup = std::dynamic_pointer_cast<TextMarkupAnnotation>(highlight);
  ASSERT_TRUE(markup);
  const QVector<PointAUS> quads = markup->GetQuadPoints();
  ASSERT_GE(quads.size(), 4);
  auto spread = [this, &quads]() {
    Brevanteclor::MUZ::DAL::Rendering::PageImage image;
    {
      PdfDocument::NativeAccess lock(m_view->GetPdfDocument());
      image.Render(*m_view->GetPdfDocument()->GetDALDocument()->GetPage(1), 72,
                   Brevanteclor::MUZ::DAL::Rendering::PageImage::RGB, nullptr, true);
    }
    double least = 255;
    for (int q = 0; q + 3 < quads.size(); q += 4) {
      QRectF box;
      for (int k = 0; k < 4; ++k)
        box = box.united(QRectF(quads[q + k].x, quads[q + k].y, 0.001, 0.001));
      double darkest = 255, lightest = 0;
      for (int y = int(std::ceil(box.top())) + 1; y < int(box.bottom()) - 1 && y < int(image.GetHeight()); ++y)
        for (int x = int(std::ceil(box.left())) + 1; x < int(box.right()) - 1 && x < int(image.GetWidth()); ++x) {
          const uint8_t* p = &image.GetPixels()[(size_t(y) * image.GetWidth() + size_t(x)) * 3];
          const double luma = 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
          darkest = std::min(darkest, luma);
          lightest = std::max(lightest, luma);
        }
      if (lightest >= darkest)
        least = std::min(least, lightest - darkest);
    }
    return least;
  };
  const double readable = spread();
  EXPECT_GT(readable, 150);
  highlight->SetColor(QColor(Qt::black), false);
  EXPECT_LT(spread(), readable / 3) << "a black highlight leaves its words unreadable";
  EXPECT_TRUE(modal.errors.isEmpty()) << modal.errors.join("\n").toStdString();
}

TEST_F(AnnotationEditingFlow, ItemsReadTheirAnnotationAfterUndoOfAMove) {
  Open("024-annotations/annotated_pdf.pdf");
  AppTest::ModalAnswerer modal;
  AnnotationController* controller = m_view->GetAnnotationController();
  ASSERT_FALSE(controller->GetViewItems().isEmpty());
  AnnotationViewItem* item = controller->GetViewItems().first();
  const RectAUS before = item->GetAnnotation()->GetBoundingRect();
  controller->ProcessItemMoveRequest(item->GetPageNo(), item, OffsetAUS(15, 10));
  ASSERT_EQ(CommandCount(*m_view->GetUndoStack()), 1);
  ExpectInStep("moved");
  m_view->GetUndoStack()->Undo();
  QApplication::processEvents();
  ExpectInStep("move undone");
  AnnotationViewItem* again = controller->GetViewItems().first();
  EXPECT_EQ(again->GetAnnotation()->GetBoundingRect(), before);
  m_view->GetUndoStack()->Redo();
  QApplication::processEvents();
  ExpectInStep("move redone");
  EXPECT_TRUE(modal.errors.isEmpty()) << modal.errors.join("\n").toStdString();
}

// The window binds the tab shown more than once while it opens (made current,
// then the panel's tools connected): each binding drops the cards and makes
// them anew for the view's document, the same cards every time.
TEST_F(AnnotationEditingFlow, EachBindingOfTheTabShownMakesItsCardsAnew) {
  Open("024-annotations/annotated_pdf.pdf");
  CommentsTreeWidget* tree = m_panel.GetTree();
  ASSERT_TRUE(tree);
  const int cards = Cards();
  ASSERT_GT(cards, 0);
  const QPointer<CommentsTreeWidget> watched(tree);
  m_panel.SetMainDocView(m_view.get());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(watched);
  const QPointer<CommentsTreeWidget> second(m_panel.GetTree());
  ASSERT_TRUE(second);
  EXPECT_EQ(Cards(), cards);
  m_view->ConnectAnnotationTools(&m_panel);
  m_panel.SetMainDocView(m_view.get());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(second);
  ASSERT_TRUE(m_panel.GetTree());
  EXPECT_EQ(Cards(), cards);
  ExpectInStep("bound again");
  m_panel.SetMainDocView(nullptr);
  EXPECT_FALSE(m_panel.GetTree());
  m_panel.SetMainDocView(m_view.get());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(m_panel.GetTree());
  EXPECT_EQ(Cards(), cards);
  ExpectInStep("bound after another binding");
}

} // namespace

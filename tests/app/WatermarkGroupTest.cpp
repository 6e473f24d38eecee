// Watermarks on a page range act as one group: one name for all, moved,
// turned, made translucent and deleted together, each one undoable step.
#include "app/Annotations/AddTextWatermarkAnnotationCommand.h"
#include "app/Annotations/AnnotationController.h"
#include "app/Annotations/AnnotationKinds.h"
#include "app/Annotations/AnnotationViewItem.h"
#include "app/SidePanels/CommentsTreeWidget.h"
#include "app/Wrappers/PdfStdFont.h"
#include "pdf/dal/Document.h"
#include "tests/app/AnnotationTestSupport.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace Vyk = Brevanteclor::Vyk;

namespace {

std::shared_ptr<const Vyk::PdfFont> StandardFont(int font) {
  return std::make_shared<const Vyk::PdfStdFont>(static_cast<Brevanteclor::MUZ::DAL::StandardFont>(font));
}

QVector<QJsonObject> Watermarks(const QString& path, int page) {
  QVector<QJsonObject> out;
  for (const QJsonObject& a : AppTest::QpdfAnnots(path, page))
    if (a.value("/Subtype").toString() == "/Watermark")
      out.append(a);
  return out;
}

TEST(WatermarkGroup, AddedOnARangeMovedTurnedAndDeletedTogether) {
  AppTest::StartPdfLibrary();
  AppTest::EditingSession s(AppTest::CorpusCopy("004-pdflatex-4-pages/pdflatex-4-pages.pdf"));
  s.ShowPages(4);
  Vyk::CommentsTreeWidget tree(true, s.document.get());
  tree.ConnectToController(s.controller.get());
  auto* add = new Vyk::AddTextWatermarkAnnotationCommand("DRAFT", Qt::AlignHCenter, 1.0, StandardFont(4), 48,
                                                         QColor(255, 0, 0), 0.5, 45, 0.1, 4, 1, 3,
                                                         s.controller.get());
  ASSERT_TRUE(s.controller->ExecuteCommand(add));
  const QString name = add->GetName();
  EXPECT_TRUE(QRegularExpression("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$")
                  .match(name)
                  .hasMatch())
      << name.toStdString();
  ASSERT_EQ(s.document->GetAnnotationGroup(name).size(), 3);
  EXPECT_EQ(tree.GetRootBranches().size(), 1);
  const QVector<Vyk::AnnotationPtr> group = s.document->GetAnnotationGroup(name);
  for (const Vyk::AnnotationPtr& member : group) {
    EXPECT_NEAR(std::static_pointer_cast<Vyk::WatermarkAnnotation>(member)->GetRotate(), 315, 1e-9);
    EXPECT_DOUBLE_EQ(member->GetOpacity(), 0.5);
  }

  // Moving the watermark of page 2 moves all three.
  QVector<Vyk::RectAUS> before;
  for (const Vyk::AnnotationPtr& member : group)
    before << member->GetBoundingRect();
  Vyk::AnnotationViewItem* second = s.controller->FindAnnotationViewItem(group[1]);
  ASSERT_TRUE(second);
  s.controller->OnItemMoved(2, second, Vyk::OffsetAUS(10, 0));
  ASSERT_EQ(s.stack.GetCount(), 2);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(group[i]->GetBoundingRect().x, before[i].x + 10, 1e-6);
    EXPECT_NEAR(s.controller->FindAnnotationViewItem(group[i])->GetPageRect().x, before[i].x + 10, 1e-6);
  }
  s.stack.Undo();
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(s.controller->FindAnnotationViewItem(group[i])->GetPageRect().x, before[i].x, 1e-6);
  s.stack.Redo();

  // Opacity of the group from the panel, with the watermark selected.
  s.controller->SelectItems({second});
  s.controller->OnOpacityChangedInView(0.25);
  for (const Vyk::AnnotationPtr& member : group)
    EXPECT_DOUBLE_EQ(member->GetOpacity(), 0.25);

  const QString saved = s.Save("watermarks.pdf");
  EXPECT_TRUE(AppTest::QpdfCheck(saved));
  for (int page = 1; page <= 3; ++page) {
    const QVector<QJsonObject> w = Watermarks(saved, page);
    ASSERT_EQ(w.size(), 1) << page;
    EXPECT_EQ(w[0].value("/NM").toString(), "u:" + name);
  }
  EXPECT_TRUE(Watermarks(saved, 4).isEmpty());

  // Deleting one deletes the group, with one comment gone; undo brings all.
  s.controller->OnDeleteRequested(second);
  EXPECT_TRUE(s.document->GetAnnotationGroup(name).isEmpty());
  for (const Vyk::AnnotationPtr& member : group)
    EXPECT_FALSE(s.controller->FindAnnotationViewItem(member));
  EXPECT_TRUE(tree.GetRootBranches().isEmpty());
  s.stack.Undo();
  EXPECT_EQ(s.document->GetAnnotationGroup(name).size(), 3);
  EXPECT_EQ(tree.GetRootBranches().size(), 1);
  for (const Vyk::AnnotationPtr& member : group)
    EXPECT_TRUE(s.controller->FindAnnotationViewItem(member));
  s.stack.Redo();
  const QString deleted = s.Save("watermarks-deleted.pdf");
  for (int page = 1; page <= 4; ++page)
    EXPECT_TRUE(Watermarks(deleted, page).isEmpty());
}

TEST(WatermarkGroup, ExistingGroupsAreReadAndBadRangesRefused) {
  AppTest::StartPdfLibrary();
  QString saved;
  {
    AppTest::EditingSession s(AppTest::CorpusCopy("004-pdflatex-4-pages/pdflatex-4-pages.pdf"));
    ASSERT_TRUE(s.controller->ExecuteCommand(new Vyk::AddTextWatermarkAnnotationCommand(
        "COPY", Qt::AlignLeft, 1.0, StandardFont(0), 30, QColor(0, 0, 255), 1.0, 0, 0.1, 4, 2, 4, s.controller.get())));
    AppTest::ModalAnswerer modal;
    EXPECT_FALSE(s.controller->ExecuteCommand(new Vyk::AddTextWatermarkAnnotationCommand(
        "COPY", Qt::AlignLeft, 1.0, StandardFont(0), 30, QColor(0, 0, 255), 1.0, 0, 0.1, 4, 3, 9, s.controller.get())));
    EXPECT_FALSE(s.controller->ExecuteCommand(new Vyk::AddTextWatermarkAnnotationCommand(
        "COPY", Qt::AlignLeft, 1.0, StandardFont(0), 1e300, QColor(0, 0, 255), 1.0, 0, 0.1, 4, 1, 1,
        s.controller.get())));
    EXPECT_EQ(modal.errors.size(), 2);
    EXPECT_EQ(s.stack.GetCount(), 1);
    saved = s.Save("copy.pdf");
  }
  AppTest::EditingSession t(saved);
  Vyk::CommentsTreeWidget tree(true, t.document.get());
  EXPECT_EQ(tree.GetRootBranches().size(), 1);
  const auto roots = t.document->GetPdfPage(3)->GetAnnotations();
  ASSERT_EQ(roots.size(), 1u);
  EXPECT_EQ(t.document->GetAnnotationGroup(roots[0]->GetName()).size(), 3);
}

} // namespace

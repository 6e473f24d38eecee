// Shapes made of points moved by their items: ink strokes go along with the
// rectangle and are saved in /InkList, as qpdf reads it; a polyline whose
// points cannot be read is not moved at all (every point is read before
// anything is written).
#include "app/Annotations/AnnotationController.h"
#include "app/Annotations/AnnotationViewItem.h"
#include "app/Annotations/GeometricalShapeAnnotations/Ink/InkAnnotationPrediction.h"
#include "app/Annotations/GeometricalShapeAnnotations/Ink/InkAnnotationViewItem.h"
#include "tests/app/AnnotationTestSupport.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/dal/Document.h"
#include "pdf/dal/annotations/Annotation.h"
#include "tests/app/DocumentTestSupport.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

namespace Vyk = Brevanteclor::Vyk;

QByteArray PointShapesFixture() {
  return "%PDF-1.7\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
         "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
         "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [10 0 R 11 0 R 12 0 R 13 0 R] >> "
         "endobj\n"
         "10 0 obj << /Type /Annot /Subtype /Ink /Rect [95 85 205 155] /C [0 0 1] "
         "/InkList [[100 100 150 150 200 100] [110 90 190 90]] >> endobj\n"
         "11 0 obj << /Type /Annot /Subtype /PolyLine /Rect [95 295 305 405] /C [1 0 0] "
         "/Vertices [100 300 200 400 300] >> endobj\n"
         "12 0 obj << /Type /Annot /Subtype /Polygon /Rect [395 95 505 185] /C [0 1 0] "
         "/Vertices [400 100 500 100 450 180] >> endobj\n"
         "13 0 obj << /Type /Annot /Subtype /Line /Rect [95 495 205 555] /C [0 0 0] /L [100 500 200 550] >> endobj\n"
         "trailer << /Root 1 0 R >>\n%%EOF\n";
}

double PointShapeNumber(const QJsonValue& v) { return v.isString() ? v.toString().toDouble() : v.toDouble(); }

TEST(PointShapeMoves, InkStrokesMoveWithTheirRectangleAndAreSavedInInkList) {
  AppTest::StartPdfLibrary();
  QTemporaryDir dir;
  const QString path = AppTest::RepairedPdf(dir.path(), PointShapesFixture(), "points.pdf");
  ASSERT_FALSE(path.isEmpty());
  AppTest::EditingSession s(path);
  s.ShowPages(1);
  const auto annotations = s.document->GetPdfPage(1)->GetAnnotations();
  ASSERT_EQ(annotations.size(), 4u);
  Vyk::AnnotationViewItem* ink = s.controller->FindAnnotationViewItem(annotations[0]);
  ASSERT_TRUE(ink);
  AppTest::ModalAnswerer modal;
  // 10 points right and 20 down the page (down in PDF points).
  s.controller->ProcessItemMoveRequest(1, ink, Vyk::OffsetAUS(10, 20));
  ASSERT_EQ(s.stack.GetCount(), 1) << modal.errors.join("; ").toStdString();
  EXPECT_TRUE(modal.errors.isEmpty()) << modal.errors.join("; ").toStdString();
  const QString saved = s.Save("moved.pdf");
  EXPECT_TRUE(AppTest::QpdfCheck(saved));
  const QJsonObject moved = AppTest::QpdfAnnots(saved, 1)[0];
  const QJsonArray lines = moved.value("/InkList").toArray();
  ASSERT_EQ(lines.size(), 2);
  const std::vector<std::vector<double>> expected = {{110, 80, 160, 130, 210, 80}, {120, 70, 200, 70}};
  for (int i = 0; i < 2; ++i) {
    const QJsonArray stroke = lines[i].toArray();
    ASSERT_EQ(stroke.size(), int(expected[size_t(i)].size())) << i;
    for (int k = 0; k < stroke.size(); ++k)
      EXPECT_NEAR(PointShapeNumber(stroke[k]), expected[size_t(i)][size_t(k)], 1e-6) << i << " " << k;
  }
  // The rectangle is the moved strokes' box (half the stroke width around
  // them), where their drawing is: not moved a second time.
  const QJsonArray rect = moved.value("/Rect").toArray();
  ASSERT_EQ(rect.size(), 4);
  const double movedRect[] = {109.5, 69.5, 210.5, 130.5};
  for (int k = 0; k < 4; ++k)
    EXPECT_NEAR(PointShapeNumber(rect[k]), movedRect[k], 1e-6) << k;
}

TEST(PointShapeMoves, TheInkPreviewKeepsItsOwnCopyOfTheStrokesInStepWithTheItem) {
  AppTest::StartPdfLibrary();
  QTemporaryDir dir;
  const QString path = AppTest::RepairedPdf(dir.path(), PointShapesFixture(), "ink-preview.pdf");
  ASSERT_FALSE(path.isEmpty());
  AppTest::EditingSession s(path);
  s.ShowPages(1);
  const auto annotations = s.document->GetPdfPage(1)->GetAnnotations();
  ASSERT_EQ(annotations.size(), 4u);
  auto* ink = qobject_cast<Vyk::InkAnnotationViewItem*>(s.controller->FindAnnotationViewItem(annotations[0]));
  ASSERT_TRUE(ink);
  auto* preview = qobject_cast<Vyk::InkAnnotationPrediction*>(ink->GetPrediction());
  ASSERT_TRUE(preview);
  // Two strokes of three and two points, where the item has them.
  ASSERT_EQ(preview->GetStrokes().size(), 2);
  EXPECT_EQ(preview->GetStrokes(), ink->GetStrokes());
  EXPECT_EQ(preview->GetStrokes()[0].size(), 3);
  EXPECT_EQ(preview->GetStrokes()[1].size(), 2);
  const QPointF first = ink->MapFromUserSpace(Vyk::PointAUS(100, 692));
  EXPECT_NEAR(preview->GetStrokes()[0][0].x(), first.x(), 1e-6);
  EXPECT_NEAR(preview->GetStrokes()[0][0].y(), first.y(), 1e-6);
  // A copy: a move renews it with the item's, and the item's old strokes
  // are not what the preview holds.
  s.controller->ProcessItemMoveRequest(1, ink, Vyk::OffsetAUS(10, 20));
  ASSERT_EQ(s.stack.GetCount(), 1);
  EXPECT_EQ(preview->GetStrokes(), ink->GetStrokes());
  const QPointF moved = ink->MapFromUserSpace(Vyk::PointAUS(110, 712));
  EXPECT_NEAR(preview->GetStrokes()[0][0].x(), moved.x(), 1e-6);
  EXPECT_NEAR(preview->GetStrokes()[0][0].y(), moved.y(), 1e-6);
  // The dash pattern set on the item reaches the preview.
  Vyk::DashPattern dashes;
  dashes.dashes = {3, 2};
  dashes.phase = 1;
  ink->SetBorderDashPattern(dashes);
  EXPECT_EQ(preview->GetBorderDashPattern().dashes, dashes.dashes);
  EXPECT_EQ(preview->GetBorderDashPattern().phase, 1);
}

// New strokes handed to the ink item put it on the model's rectangle and
// show exactly those strokes (empty ones kept), the preview's copy too,
// without reading them back from the document.
TEST(PointShapeMoves, AnInksNewStrokesPlaceTheItemAndItsPreview) {
  AppTest::StartPdfLibrary();
  QTemporaryDir dir;
  const QString path = AppTest::RepairedPdf(dir.path(), PointShapesFixture(), "ink-lines.pdf");
  ASSERT_FALSE(path.isEmpty());
  AppTest::EditingSession s(path);
  s.ShowPages(1);
  const auto annotations = s.document->GetPdfPage(1)->GetAnnotations();
  ASSERT_EQ(annotations.size(), 4u);
  auto ink = std::dynamic_pointer_cast<Vyk::InkAnnotation>(annotations[0]);
  auto* item = qobject_cast<Vyk::InkAnnotationViewItem*>(s.controller->FindAnnotationViewItem(annotations[0]));
  ASSERT_TRUE(ink && item);
  auto* preview = qobject_cast<Vyk::InkAnnotationPrediction*>(item->GetPrediction());
  ASSERT_TRUE(preview);
  const Vyk::RectAUS rect = Vyk::RectAUS::Make(50, 60, 120, 80);
  ink->SetBoundingRect(rect);
  const QVector<Vyk::LineAUS> lines{{Vyk::PointAUS(55, 65), Vyk::PointAUS(160, 130)}, {},
                                    {Vyk::PointAUS(70, 70), Vyk::PointAUS(80, 75), Vyk::PointAUS(90, 120)}};
  item->UpdateLines(lines);
  const QRectF placed = item->mapRectToParent(item->GetRect());
  EXPECT_NEAR(placed.x(), 50 * item->GetPixelsPerPoint(), 1e-6);
  EXPECT_NEAR(placed.y(), 60 * item->GetPixelsPerPoint(), 1e-6);
  EXPECT_NEAR(placed.width(), 120 * item->GetPixelsPerPoint(), 1e-6);
  EXPECT_NEAR(placed.height(), 80 * item->GetPixelsPerPoint(), 1e-6);
  ASSERT_EQ(item->GetStrokes().size(), 3);
  for (int i = 0; i < lines.size(); ++i)
    EXPECT_EQ(item->GetStrokes()[i], item->MapPolygonFromUserSpace(lines[i])) << i;
  EXPECT_EQ(preview->GetStrokes(), item->GetStrokes());
  // The document still holds the old strokes: nothing was read back.
  EXPECT_NE(ink->GetLines(), lines);
}

// A polygon and a line moved: their points and rectangle go along, and the
// drawing stored for them spans the new rectangle, so that readers (which fit
// it onto the rectangle) draw it on the points, not a second step away.
TEST(PointShapeMoves, PolygonsAndLinesAreDrawnWhereTheirMovedPointsAre) {
  AppTest::StartPdfLibrary();
  QTemporaryDir dir;
  const QString path = AppTest::RepairedPdf(dir.path(), PointShapesFixture(), "points.pdf");
  ASSERT_FALSE(path.isEmpty());
  AppTest::EditingSession s(path);
  s.ShowPages(1);
  const auto annotations = s.document->GetPdfPage(1)->GetAnnotations();
  ASSERT_EQ(annotations.size(), 4u);
  for (size_t i : {size_t(2), size_t(3)}) {
    SCOPED_TRACE(i);
    Vyk::AnnotationViewItem* item = s.controller->FindAnnotationViewItem(annotations[i]);
    ASSERT_TRUE(item);
    AppTest::ModalAnswerer modal;
    const Vyk::RectAUS before = annotations[i]->GetBoundingRect();
    s.controller->ProcessItemMoveRequest(1, item, Vyk::OffsetAUS(10, 20));
    const Vyk::RectAUS after = annotations[i]->GetBoundingRect();
    EXPECT_NEAR(after.x, before.x + 10, 1e-6);
    EXPECT_NEAR(after.y, before.y + 20, 1e-6);
    const auto dal = annotations[i]->GetDALAnnotation();
    const auto form = dal->GetAppStmADP(Brevanteclor::MUZ::DAL::Annotation::N);
    ASSERT_FALSE(form.IsEmpty());
    const Brevanteclor::MUZ::RectAltUS r = dal->GetRect();
    EXPECT_NEAR(form->BBox[0], r.x1, 1e-6);
    EXPECT_NEAR(form->BBox[1], r.y1, 1e-6);
    EXPECT_NEAR(form->BBox[2], r.x2, 1e-6);
    EXPECT_NEAR(form->BBox[3], r.y2, 1e-6);
  }
  EXPECT_EQ(s.stack.GetCount(), 2);
  const QString saved = s.Save("moved.pdf");
  EXPECT_TRUE(AppTest::QpdfCheck(saved));
  const QVector<QJsonObject> annots = AppTest::QpdfAnnots(saved, 1);
  ASSERT_EQ(annots.size(), 4);
  const QJsonArray vertices = annots[2].value("/Vertices").toArray();
  ASSERT_GE(vertices.size(), 6);
  EXPECT_NEAR(PointShapeNumber(vertices[0]), 410, 1e-6);
  EXPECT_NEAR(PointShapeNumber(vertices[1]), 80, 1e-6);
  const QJsonArray l = annots[3].value("/L").toArray();
  ASSERT_EQ(l.size(), 4);
  EXPECT_NEAR(PointShapeNumber(l[0]), 110, 1e-6);
  EXPECT_NEAR(PointShapeNumber(l[3]), 530, 1e-6);
}

TEST(PointShapeMoves, APolylineWhosePointsCannotBeReadIsNotMoved) {
  AppTest::StartPdfLibrary();
  QTemporaryDir dir;
  const QString path = AppTest::RepairedPdf(dir.path(), PointShapesFixture(), "points.pdf");
  ASSERT_FALSE(path.isEmpty());
  AppTest::EditingSession s(path);
  s.ShowPages(1);
  const auto annotations = s.document->GetPdfPage(1)->GetAnnotations();
  ASSERT_EQ(annotations.size(), 4u);
  Vyk::AnnotationViewItem* polyline = s.controller->FindAnnotationViewItem(annotations[1]);
  ASSERT_TRUE(polyline);
  const Vyk::RectAUS before = annotations[1]->GetBoundingRect();
  AppTest::ModalAnswerer modal;
  s.controller->ProcessItemMoveRequest(1, polyline, Vyk::OffsetAUS(10, 20));
  EXPECT_EQ(s.stack.GetCount(), 0) << "no step for a move that failed";
  EXPECT_FALSE(s.document->GetNativeDocument()->IsModified());
  EXPECT_EQ(annotations[1]->GetBoundingRect(), before);
  EXPECT_EQ(polyline->GetPageRect(), before) << "the item stays where the file has it";
}

} // namespace

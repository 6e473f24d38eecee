// Shapes made of points moved by their items: ink strokes go along with the
// rectangle and are saved in /InkList, as qpdf reads it; a polyline or a
// polygon whose points cannot be read is not moved at all (the model moves
// its rectangle first and then fails, and the move command restores it).
#include "app/Annotations/AnnotationCommandSteps.h"
#include "app/Annotations/AnnotationController.h"
#include "app/Annotations/AnnotationKinds.h"
#include "app/Annotations/AnnotationViewItem.h"
#include "app/Annotations/GeometricalShapeAnnotations/Ink/InkAnnotation.h"
#include "app/Annotations/GeometricalShapeAnnotations/Ink/InkAnnotationPrediction.h"
#include "app/Annotations/GeometricalShapeAnnotations/Ink/InkAnnotationViewItem.h"
#include "app/Views/BasicPageItem.h"
#include "common/Errors.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/dal/Document.h"
#include "pdf/dal/annotations/Annotation.h"
#include "pdf/dal/annotations/Ink.h"
#include "tests/app/AnnotationTestSupport.h"
#include "tests/app/DocumentTestSupport.h"
#include "tests/app/UndoStackCommandCount.h"

#include <QImage>
#include <QJsonArray>
#include <QPainter>
#include <QPainterPath>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// The item's strokes as the preview keeps them.
QVector<QVector<QPointF>> PointLists(const QVector<QPolygonF>& strokes) {
  QVector<QVector<QPointF>> lists;
  for (const QPolygonF& stroke : strokes)
    lists.append(stroke);
  return lists;
}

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
  const auto annotations = *s.document->GetPdfPage(1)->GetAnnotations(nullptr);
  ASSERT_EQ(annotations.size(), 4u);
  Vyk::AnnotationViewItem* ink = s.controller->FindAnnotationViewItem(annotations[0]);
  ASSERT_TRUE(ink);
  AppTest::ModalAnswerer modal;
  // 10 points right and 20 down the page (down in PDF points).
  s.controller->ProcessItemMoveRequest(1, ink, Vyk::OffsetAUS(10, 20));
  ASSERT_EQ(CommandCount(s.stack), 1) << modal.errors.join("; ").toStdString();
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
  // The rectangle moves by the same offset as the strokes, once: storing the
  // strokes leaves it where the move put it.
  const QJsonArray rect = moved.value("/Rect").toArray();
  ASSERT_EQ(rect.size(), 4);
  const double movedRect[] = {105, 65, 215, 135};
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
  const auto annotations = *s.document->GetPdfPage(1)->GetAnnotations(nullptr);
  ASSERT_EQ(annotations.size(), 4u);
  auto* ink = qobject_cast<Vyk::InkAnnotationViewItem*>(s.controller->FindAnnotationViewItem(annotations[0]));
  ASSERT_TRUE(ink);
  auto* preview = qobject_cast<Vyk::InkAnnotationPrediction*>(ink->GetPrediction());
  ASSERT_TRUE(preview);
  // Two strokes of three and two points, where the item has them.
  ASSERT_EQ(preview->GetStrokes().size(), 2);
  EXPECT_EQ(preview->GetStrokes(), PointLists(ink->GetStrokes()));
  EXPECT_EQ(preview->GetStrokes()[0].size(), 3);
  EXPECT_EQ(preview->GetStrokes()[1].size(), 2);
  const QPointF first = ink->MapFromUserSpace(Vyk::PointAUS(100, 692));
  EXPECT_NEAR(preview->GetStrokes()[0][0].x(), first.x(), 1e-6);
  EXPECT_NEAR(preview->GetStrokes()[0][0].y(), first.y(), 1e-6);
  // A copy relative to the item: after a move it still lies on the item's.
  s.controller->ProcessItemMoveRequest(1, ink, Vyk::OffsetAUS(10, 20));
  ASSERT_EQ(CommandCount(s.stack), 1);
  EXPECT_EQ(preview->GetStrokes(), PointLists(ink->GetStrokes()));
  const QPointF moved = ink->MapFromUserSpace(Vyk::PointAUS(110, 712));
  EXPECT_NEAR(preview->GetStrokes()[0][0].x(), moved.x(), 1e-6);
  EXPECT_NEAR(preview->GetStrokes()[0][0].y(), moved.y(), 1e-6);
  // The item's dashes are the item's: the preview keeps its own, empty
  // until it is given some.
  Vyk::DashPattern dashes;
  dashes.dashes = {3, 2};
  dashes.phase = 1;
  ink->SetBorderDashPattern(dashes);
  EXPECT_TRUE(preview->GetBorderDashPattern().dashes.isEmpty());
  preview->SetBorderDashPattern(dashes);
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
  const auto annotations = *s.document->GetPdfPage(1)->GetAnnotations(nullptr);
  ASSERT_EQ(annotations.size(), 4u);
  auto ink = std::dynamic_pointer_cast<Vyk::InkAnnotation>(annotations[0]);
  auto* item = qobject_cast<Vyk::InkAnnotationViewItem*>(s.controller->FindAnnotationViewItem(annotations[0]));
  ASSERT_TRUE(ink && item);
  auto* preview = qobject_cast<Vyk::InkAnnotationPrediction*>(item->GetPrediction());
  ASSERT_TRUE(preview);
  const Vyk::RectAUS rect = Vyk::RectAUS::Make(50, 60, 120, 80);
  ink->SetBoundingRect(rect);
  const QVector<Vyk::LineAUS> lines{{Vyk::PointAUS(55, 65), Vyk::PointAUS(160, 130)},
                                    {},
                                    {Vyk::PointAUS(70, 70), Vyk::PointAUS(80, 75), Vyk::PointAUS(90, 120)}};
  item->UpdateLines(lines);
  const QRectF placed = item->mapRectToParent(item->GetRect());
  EXPECT_NEAR(placed.x(), 50 * Vyk::BasicPageItem::GetPixelsPerPoint(), 1e-6);
  EXPECT_NEAR(placed.y(), 60 * Vyk::BasicPageItem::GetPixelsPerPoint(), 1e-6);
  EXPECT_NEAR(placed.width(), 120 * Vyk::BasicPageItem::GetPixelsPerPoint(), 1e-6);
  EXPECT_NEAR(placed.height(), 80 * Vyk::BasicPageItem::GetPixelsPerPoint(), 1e-6);
  ASSERT_EQ(item->GetStrokes().size(), 3);
  for (int i = 0; i < lines.size(); ++i)
    EXPECT_EQ(item->GetStrokes()[i], item->MapPolygonFromUserSpace(lines[i])) << i;
  EXPECT_EQ(preview->GetStrokes(), PointLists(item->GetStrokes()));
  // The document still holds the old strokes: nothing was read back.
  EXPECT_NE(ink->GetLines(), lines);
}

// An ink model is only ever made over a library ink: the library refuses
// one over another kind's dictionary, the kind factory gives no ink model for
// it, and nothing is written.
TEST(PointShapeMoves, NoInkModelIsMadeOverAnotherKind) {
  AppTest::StartPdfLibrary();
  QTemporaryDir dir;
  const QString path = AppTest::RepairedPdf(dir.path(), PointShapesFixture(), "ink-failing.pdf");
  ASSERT_FALSE(path.isEmpty());
  AppTest::EditingSession s(path);
  const auto annotations = *s.document->GetPdfPage(1)->GetAnnotations(nullptr);
  ASSERT_EQ(annotations.size(), 4u);
  ASSERT_NE(annotations[1]->GetType(), Vyk::ANNOTATION_INK);
  const auto& library = annotations[1]->GetDALAnnotation();
  EXPECT_THROW(std::make_shared<Brevanteclor::MUZ::DAL::Ink>(library->GetDictionary(), library->GetPageDictionary(),
                                                             library->GetCore()),
               Brevanteclor::KOB::Errors);
  EXPECT_EQ(Vyk::CreateKindModel(14, library, s.document.get(), s.document->GetPdfPage(1)), nullptr);
  EXPECT_FALSE(s.document->GetDALDocument()->IsModified());
}

// A polygon and a line moved: their points and rectangle go along, and no
// stored drawing of the old place is left behind. The polygon is drawn from
// its points; the drawing stored for the line spans the new rectangle, so
// that readers (which fit it onto the rectangle) draw it on the points, not a
// second step away.
TEST(PointShapeMoves, PolygonsAndLinesAreDrawnWhereTheirMovedPointsAre) {
  AppTest::StartPdfLibrary();
  QTemporaryDir dir;
  const QString path = AppTest::RepairedPdf(dir.path(), PointShapesFixture(), "points.pdf");
  ASSERT_FALSE(path.isEmpty());
  AppTest::EditingSession s(path);
  s.ShowPages(1);
  const auto annotations = *s.document->GetPdfPage(1)->GetAnnotations(nullptr);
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
    if (i == 2) {
      EXPECT_TRUE(dal->GetDictionary()->AP.IsEmpty());
      continue;
    }
    const auto form = dal->GetAppStmADP(Brevanteclor::MUZ::DAL::Annotation::N);
    ASSERT_FALSE(form.IsEmpty());
    const Brevanteclor::MUZ::RectAltUS r = dal->GetRect();
    EXPECT_NEAR(form->BBox[0], r.x1, 1e-6);
    EXPECT_NEAR(form->BBox[1], r.y1, 1e-6);
    EXPECT_NEAR(form->BBox[2], r.x2, 1e-6);
    EXPECT_NEAR(form->BBox[3], r.y2, 1e-6);
  }
  EXPECT_EQ(CommandCount(s.stack), 2);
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

// A moved line keeps its rectangle's size: the rectangle holds the stroke's
// width and endings around the end points. The bare box of the end points
// would give a level line a rectangle without height, into which no reader
// draws the line, and cut the stroke of any other line.
TEST(PointShapeMoves, AMovedLineKeepsTheRectangleAroundItsStroke) {
  AppTest::StartPdfLibrary();
  QTemporaryDir dir;
  const QByteArray pdf = "%PDF-1.7\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
                         "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
                         "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [10 0 R 11 0 R] >> "
                         "endobj\n"
                         "10 0 obj << /Type /Annot /Subtype /Line /Rect [95 595 305 605] /C [0 0 0] "
                         "/BS << /W 4 >> /L [100 600 300 600] >> endobj\n"
                         "11 0 obj << /Type /Annot /Subtype /Line /Rect [95 495 205 555] /C [0 0 0] "
                         "/L [100 500 200 550] >> endobj\n"
                         "trailer << /Root 1 0 R >>\n%%EOF\n";
  const QString path = AppTest::RepairedPdf(dir.path(), pdf, "lines.pdf");
  ASSERT_FALSE(path.isEmpty());
  AppTest::EditingSession s(path);
  const auto annotations = *s.document->GetPdfPage(1)->GetAnnotations(nullptr);
  ASSERT_EQ(annotations.size(), 2u);
  for (const Vyk::AnnotationPtr& annotation : annotations) {
    auto line = std::dynamic_pointer_cast<Vyk::LineAnnotation>(annotation);
    ASSERT_TRUE(line);
    const Vyk::RectAUS before = line->GetBoundingRect();
    const Vyk::SegmentAUS ends = line->GetCoordinates();
    SCOPED_TRACE(before.y);
    line->Move(Vyk::OffsetAUS(10, 20));
    const Vyk::RectAUS after = line->GetBoundingRect();
    EXPECT_NEAR(after.x, before.x + 10, 1e-6);
    EXPECT_NEAR(after.y, before.y + 20, 1e-6);
    EXPECT_NEAR(after.width, before.width, 1e-6);
    EXPECT_NEAR(after.height, before.height, 1e-6);
    EXPECT_GT(after.height, std::fabs(ends.end.y - ends.start.y));
    const Vyk::SegmentAUS moved = line->GetCoordinates();
    EXPECT_NEAR(moved.start.x, ends.start.x + 10, 1e-6);
    EXPECT_NEAR(moved.start.y, ends.start.y + 20, 1e-6);
    EXPECT_NEAR(moved.end.x, ends.end.x + 10, 1e-6);
    EXPECT_NEAR(moved.end.y, ends.end.y + 20, 1e-6);
  }
}

TEST(PointShapeMoves, AVertexShapeWhosePointsCannotBeReadIsNotMoved) {
  AppTest::StartPdfLibrary();
  QTemporaryDir dir;
  // Both vertex arrays end in half a point.
  const QByteArray pdf = QByteArray(PointShapesFixture())
                             .replace("/Vertices [400 100 500 100 450 180]", "/Vertices [400 100 500 100 450]");
  const QString path = AppTest::RepairedPdf(dir.path(), pdf, "points.pdf");
  ASSERT_FALSE(path.isEmpty());
  struct Case {
    const char* name;
    size_t index;
    QPointF inside, corner; // scene points within the rectangle
    bool hit;
  } cases[] = {
      // Made all the same, the polyline is hit over its rectangle.
      {"polyline", 1, {110, 792 - 390}, {290, 792 - 305}, true},
      // The polygon reads as no vertices: an empty outline, hit nowhere.
      {"polygon", 2, {405, 792 - 180}, {495, 792 - 100}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      // On its own the model writes its rectangle, then fails on the points.
      AppTest::EditingSession s(path);
      const auto annotations = *s.document->GetPdfPage(1)->GetAnnotations(nullptr);
      ASSERT_EQ(annotations.size(), 4u);
      const Vyk::RectAUS before = annotations[c.index]->GetBoundingRect();
      EXPECT_THROW(annotations[c.index]->Move(Vyk::OffsetAUS(10, 20)), Brevanteclor::KOB::Errors);
      EXPECT_NEAR(annotations[c.index]->GetBoundingRect().x, before.x + 10, 1e-6);
    }
    AppTest::EditingSession s(path);
    s.ShowPages(1);
    const auto annotations = *s.document->GetPdfPage(1)->GetAnnotations(nullptr);
    ASSERT_EQ(annotations.size(), 4u);
    Vyk::AnnotationViewItem* item = s.controller->FindAnnotationViewItem(annotations[c.index]);
    ASSERT_TRUE(item);
    const Vyk::RectAUS before = annotations[c.index]->GetBoundingRect();
    AppTest::ModalAnswerer modal;
    s.controller->ProcessItemMoveRequest(1, item, Vyk::OffsetAUS(10, 20));
    EXPECT_EQ(CommandCount(s.stack), 0) << "no step for a move that failed";
    EXPECT_FALSE(s.document->GetDALDocument()->IsModified());
    EXPECT_EQ(annotations[c.index]->GetBoundingRect(), before);
    EXPECT_EQ(item->GetPageRect(), before) << "the item stays where the file has it";
    EXPECT_EQ(item->contains(item->mapFromScene(c.inside)), c.hit);
    EXPECT_EQ(item->contains(item->mapFromScene(c.corner)), c.hit);
  }
}

// The item's strokes, its preview's copy and its hit band, on the page
// (page-item pixels, one point one pixel here), stroke by stroke.
QVector<QPolygonF> InkStrokesOnPage(Vyk::InkAnnotationViewItem* ink) {
  QVector<QPolygonF> strokes;
  for (const QPolygonF& stroke : ink->GetStrokes())
    strokes.append(ink->mapToParent(stroke));
  return strokes;
}

QVector<QPolygonF> InkModelStrokes(Vyk::InkAnnotationViewItem* ink, const QVector<QVector<Vyk::PointAUS>>& lines) {
  QVector<QPolygonF> strokes;
  for (const QVector<Vyk::PointAUS>& line : lines) {
    QPolygonF stroke;
    for (const Vyk::PointAUS& p : line)
      stroke.append(ink->mapToParent(ink->MapFromUserSpace(p)));
    strokes.append(stroke);
  }
  return strokes;
}

bool SameStrokes(const QVector<QPolygonF>& a, const QVector<QPolygonF>& b) {
  if (a.size() != b.size())
    return false;
  for (int i = 0; i < a.size(); ++i) {
    if (a[i].size() != b[i].size())
      return false;
    for (int k = 0; k < a[i].size(); ++k)
      if (std::fabs(a[i][k].x() - b[i][k].x()) > 1e-6 || std::fabs(a[i][k].y() - b[i][k].y()) > 1e-6)
        return false;
  }
  return true;
}

// The step that hands an ink item the strokes its model now holds: the item
// is drawn and hit along them, and its preview's copy follows, at once (no
// repaint reads them in between).
TEST(PointShapeMoves, AnInkItemIsHandedTheStrokesItsModelNowHolds) {
  AppTest::StartPdfLibrary();
  QTemporaryDir dir;
  const QString path = AppTest::RepairedPdf(dir.path(), PointShapesFixture(), "ink-push.pdf");
  ASSERT_FALSE(path.isEmpty());
  AppTest::EditingSession s(path);
  s.ShowPages(1);
  const auto annotations = *s.document->GetPdfPage(1)->GetAnnotations(nullptr);
  ASSERT_EQ(annotations.size(), 4u);
  auto model = std::dynamic_pointer_cast<Vyk::InkAnnotation>(annotations[0]);
  ASSERT_TRUE(model);
  auto* ink = qobject_cast<Vyk::InkAnnotationViewItem*>(s.controller->FindAnnotationViewItem(annotations[0]));
  ASSERT_TRUE(ink);
  auto* preview = qobject_cast<Vyk::InkAnnotationPrediction*>(ink->GetPrediction());
  ASSERT_TRUE(preview);
  const int repaints = ink->GetRepaintCount();
  // Strokes of another shape and number inside the rectangle: two become three.
  QVector<QVector<Vyk::PointAUS>> lines = {
      {{100, 660}, {120, 640}}, {{130, 650}, {150, 660}, {170, 640}}, {{180, 645}, {190, 655}}};
  model->SetLines(lines);
  const QVector<QVector<Vyk::PointAUS>> held = model->GetLines();
  ASSERT_EQ(held.size(), 3);
  ASSERT_FALSE(SameStrokes(InkStrokesOnPage(ink), InkModelStrokes(ink, held)))
      << "the item still shows the old strokes";
  Vyk::AnnotationCommandSteps::PushVertices(s.controller.get(), annotations[0]);
  EXPECT_EQ(ink->GetRepaintCount(), repaints) << "handed, not read back by a repaint";
  EXPECT_TRUE(SameStrokes(InkStrokesOnPage(ink), InkModelStrokes(ink, held)));
  EXPECT_EQ(preview->GetStrokes(), PointLists(ink->GetStrokes()));
  // The hit band runs along the new strokes: on the third stroke's middle, not
  // on the old first stroke's peak.
  const QPointF onThird = ink->MapFromUserSpace(Vyk::PointAUS(185, 650));
  const QPointF oldPeak = ink->MapFromUserSpace(Vyk::PointAUS(150, 642));
  EXPECT_TRUE(ink->shape().contains(onThird));
  EXPECT_FALSE(ink->shape().contains(oldPeak));
  // And the item stands on the model's rectangle.
  const Vyk::RectAUS r = model->GetBoundingRect();
  EXPECT_NEAR(ink->pos().x(), r.x, 1e-6);
  EXPECT_NEAR(ink->pos().y(), r.y, 1e-6);
}

// Resized to half its width, an ink annotation's strokes halve about the
// rectangle's top left corner, in the model, the item and its preview; undo
// brings them back.
TEST(PointShapeMoves, AResizedInkItemFollowsItsScaledStrokes) {
  AppTest::StartPdfLibrary();
  QTemporaryDir dir;
  const QString path = AppTest::RepairedPdf(dir.path(), PointShapesFixture(), "ink-resize.pdf");
  ASSERT_FALSE(path.isEmpty());
  AppTest::EditingSession s(path);
  s.ShowPages(1);
  AppTest::ModalAnswerer modal;
  const auto annotations = *s.document->GetPdfPage(1)->GetAnnotations(nullptr);
  auto model = std::dynamic_pointer_cast<Vyk::InkAnnotation>(annotations[0]);
  ASSERT_TRUE(model);
  auto* ink = qobject_cast<Vyk::InkAnnotationViewItem*>(s.controller->FindAnnotationViewItem(annotations[0]));
  ASSERT_TRUE(ink);
  const Vyk::RectAUS old = model->GetBoundingRect();
  const QVector<QVector<Vyk::PointAUS>> before = model->GetLines();
  s.controller->ProcessBoundingRectSizeChangeRequest(1, ink, Vyk::RectAUS(old.x, old.y, old.width / 2, old.height));
  ASSERT_EQ(CommandCount(s.stack), 1) << modal.errors.join("; ").toStdString();
  const QVector<QVector<Vyk::PointAUS>> after = model->GetLines();
  ASSERT_EQ(after.size(), before.size());
  for (int i = 0; i < before.size(); ++i) {
    ASSERT_EQ(after[i].size(), before[i].size());
    for (int k = 0; k < before[i].size(); ++k) {
      EXPECT_NEAR(after[i][k].x, old.x + (before[i][k].x - old.x) / 2, 1e-6) << i << " " << k;
      EXPECT_NEAR(after[i][k].y, old.y + (before[i][k].y - old.y) / 2, 1e-6) << i << " " << k;
    }
  }
  ink = qobject_cast<Vyk::InkAnnotationViewItem*>(s.controller->FindAnnotationViewItem(annotations[0]));
  ASSERT_TRUE(ink);
  EXPECT_TRUE(SameStrokes(InkStrokesOnPage(ink), InkModelStrokes(ink, after)));
  auto* preview = qobject_cast<Vyk::InkAnnotationPrediction*>(ink->GetPrediction());
  ASSERT_TRUE(preview);
  EXPECT_EQ(preview->GetStrokes(), PointLists(ink->GetStrokes()));
  s.stack.Undo();
  const auto undone = *s.document->GetPdfPage(1)->GetAnnotations(nullptr);
  auto back = qobject_cast<Vyk::InkAnnotationViewItem*>(s.controller->FindAnnotationViewItem(undone[0]));
  ASSERT_TRUE(back);
  const auto backModel = std::dynamic_pointer_cast<Vyk::InkAnnotation>(undone[0]);
  EXPECT_TRUE(SameStrokes(InkStrokesOnPage(back), InkModelStrokes(back, backModel->GetLines())));
  EXPECT_NEAR(backModel->GetLines()[0][2].x, before[0][2].x, 1e-6);
  EXPECT_TRUE(modal.errors.isEmpty()) << modal.errors.join("; ").toStdString();
}

// A page of one ink annotation holding a point stroke, an empty stroke and a
// two-point stroke, on a page of the given turn.
QByteArray InkOnPageFixture(int rotate) {
  return "%PDF-1.7\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
         "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
         "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Rotate " +
         QByteArray::number(rotate) +
         " /Annots [10 0 R] >> endobj\n"
         "10 0 obj << /Type /Annot /Subtype /Ink /Rect [95 295 215 705] /C [0 0 1] "
         "/InkList [[100 700] [] [200 300 210 310]] >> endobj\n"
         "trailer << /Root 1 0 R >>\n%%EOF\n";
}

// The strokes the library annotation holds now, in PDF user space.
Brevanteclor::MUZ::DAL::Ink::Lines LibraryInkLines(const Vyk::AnnotationPtr& annotation) {
  const auto& library = annotation->GetDALAnnotation();
  return Brevanteclor::MUZ::DAL::Ink(library->GetDictionary(), library->GetPageDictionary(), library->GetCore())
      .GetLines();
}

// Strokes are read through the page's turn, empty ones in their place;
// handing back what was read writes nothing; a changed point goes back
// through the same turn, the empty stroke kept; a move to the right on the
// screen is a move along the page's own axis that points there.
TEST(PointShapeMoves, InkStrokesGoThroughThePagesTurnBothWays) {
  struct Case {
    int rotate;
    Vyk::PointAUS shown;   // where the PDF point (100, 700) shows
    double movedX, movedY; // that PDF point after a move 5 to the right
  };
  const Case cases[] = {{0, Vyk::PointAUS(100, 92), 105, 700}, {90, Vyk::PointAUS(700, 100), 100, 705}};
  AppTest::StartPdfLibrary();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rotate);
    QTemporaryDir dir;
    const QString path = AppTest::RepairedPdf(dir.path(), InkOnPageFixture(c.rotate), "ink-turn.pdf");
    ASSERT_FALSE(path.isEmpty());
    AppTest::EditingSession s(path);
    const auto annotations = *s.document->GetPdfPage(1)->GetAnnotations(nullptr);
    ASSERT_EQ(annotations.size(), 1u);
    auto model = std::dynamic_pointer_cast<Vyk::InkAnnotation>(annotations[0]);
    ASSERT_TRUE(model);
    EXPECT_EQ(model->GetType(), 14);
    const QVector<Vyk::LineAUS> lines = model->GetLines();
    ASSERT_EQ(lines.size(), 3);
    ASSERT_EQ(lines[0].size(), 1);
    EXPECT_NEAR(lines[0][0].x, c.shown.x, 1e-9);
    EXPECT_NEAR(lines[0][0].y, c.shown.y, 1e-9);
    EXPECT_TRUE(lines[1].isEmpty());
    EXPECT_EQ(lines[2].size(), 2);

    model->SetLines(lines);
    EXPECT_FALSE(s.document->GetDALDocument()->IsModified()) << "the same strokes write nothing";

    QVector<Vyk::LineAUS> changed = lines;
    changed[2][1] = lines[0][0];
    model->SetLines(changed);
    auto written = LibraryInkLines(annotations[0]);
    ASSERT_EQ(written.size(), 3u);
    EXPECT_TRUE(written[1].empty()) << "the empty stroke stays in its place";
    ASSERT_EQ(written[2].size(), 2u);
    EXPECT_NEAR(written[2][1].x, 100, 1e-9);
    EXPECT_NEAR(written[2][1].y, 700, 1e-9);

    model->Move(Vyk::OffsetAUS(5, 0));
    written = LibraryInkLines(annotations[0]);
    ASSERT_EQ(written.size(), 3u);
    ASSERT_EQ(written[0].size(), 1u);
    EXPECT_NEAR(written[0][0].x, c.movedX, 1e-9);
    EXPECT_NEAR(written[0][0].y, c.movedY, 1e-9);
    EXPECT_TRUE(written[1].empty());
  }
}

// A user unit of 0 is no factor at all: the page is read at the default
// unit 1, and its strokes go both ways through that.
TEST(PointShapeMoves, InkStrokesOnAPageWithAUserUnitOfZeroGoThroughUnitOne) {
  AppTest::StartPdfLibrary();
  QTemporaryDir dir;
  QByteArray bytes = InkOnPageFixture(0);
  bytes.replace("/Rotate 0", "/Rotate 0 /UserUnit 0");
  const QString path = AppTest::RepairedPdf(dir.path(), bytes, "ink-unit0.pdf");
  ASSERT_FALSE(path.isEmpty());
  AppTest::EditingSession s(path);
  const auto annotations = *s.document->GetPdfPage(1)->GetAnnotations(nullptr);
  ASSERT_EQ(annotations.size(), 1u);
  auto model = std::dynamic_pointer_cast<Vyk::InkAnnotation>(annotations[0]);
  ASSERT_TRUE(model);
  QVector<Vyk::LineAUS> lines = model->GetLines();
  ASSERT_EQ(lines.size(), 3);
  ASSERT_EQ(lines[0].size(), 1);
  EXPECT_NEAR(lines[0][0].x, 100, 1e-9);
  EXPECT_NEAR(lines[0][0].y, 92, 1e-9);
  lines[2].append(Vyk::PointAUS(1, 2));
  model->SetLines(lines);
  const auto written = LibraryInkLines(annotations[0]);
  ASSERT_EQ(written.size(), 3u);
  ASSERT_EQ(written[2].size(), 3u);
  EXPECT_NEAR(written[2][2].x, 1, 1e-9);
  EXPECT_NEAR(written[2][2].y, 790, 1e-9);
}

// The preview's outline drawing: the dashed frame and the strokes solid in
// blue; an empty stroke draws nothing and breaks nothing.
TEST(PointShapeMoves, TheInkPreviewDrawsItsFrameAndItsStrokes) {
  Vyk::InkAnnotationPrediction preview(nullptr, nullptr, nullptr);
  preview.SetBoundingRect(QRectF(10, 10, 60, 60));
  QPolygonF stroke;
  stroke << QPointF(20, 40) << QPointF(60, 40);
  preview.SetStrokes(QVector<QVector<QPointF>>{stroke, QVector<QPointF>()});
  QImage image(80, 80, QImage::Format_ARGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    preview.DrawShape(&painter);
  }
  EXPECT_EQ(image.pixelColor(40, 40), QColor(Qt::blue)) << "the stroke";
  // The frame's top edge: dashes of blue with gaps between them.
  int blue = 0, gaps = 0;
  for (int x = 12; x < 68; ++x) {
    bool dash = false;
    for (int y = 9; y <= 11; ++y)
      dash = dash || image.pixelColor(x, y) == QColor(Qt::blue);
    ++(dash ? blue : gaps);
  }
  EXPECT_GT(blue, 0) << "the frame";
  EXPECT_GT(gaps, 0) << "dashed";
  EXPECT_EQ(image.pixelColor(40, 20), QColor(Qt::white)) << "nothing inside";
}

} // namespace

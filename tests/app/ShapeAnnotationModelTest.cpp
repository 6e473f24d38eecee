// The shape models over a real file: leader lines worked out from LL, LLE
// and LLO as the page shows them, interior colours, inner rectangles and line
// endings written through the library and found in the saved file, and
// refused values that change nothing.
#include "app/Annotations/AnnotationKinds.h"
#include "app/Annotations/AnnotationViewItem.h"
#include "app/Annotations/GeometricalShapeAnnotations/Circle/CircleAnnotation.h"
#include "app/Annotations/GeometricalShapeAnnotations/GeometricalShapeAnnotationViewItem.h"
#include "app/Annotations/GeometricalShapeAnnotations/Line/LineAnnotation.h"
#include "app/Annotations/GeometricalShapeAnnotations/Polygon/PolygonAnnotation.h"
#include "app/Annotations/GeometricalShapeAnnotations/Polyline/PolyLineAnnotation.h"
#include "app/Annotations/GeometricalShapeAnnotations/Square/SquareAnnotation.h"
#include "common/Errors.h"
#include "pdf/dal/Document.h"
#include "pdf/dal/annotations/Line.h"
#include "pdf/dal/annotations/PolyLine.h"
#include "pdf/dal/annotations/Polygon.h"
#include "tests/app/AnnotationTestSupport.h"
#include "tests/app/DocumentTestSupport.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace {

namespace Vyk = Brevanteclor::Vyk;
using AppTest::EditingSession;

// Page 1 upright, page 2 turned by /Rotate 90; both 612 x 792.
QByteArray ShapesFixture() {
  return "%PDF-1.7\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
         "2 0 obj << /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >> endobj\n"
         "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [10 0 R 11 0 R 12 0 R 13 0 R "
         "14 0 R 15 0 R 16 0 R 17 0 R 18 0 R 19 0 R] >> endobj\n"
         "4 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Rotate 90 /Annots [30 0 R 31 0 R] >> "
         "endobj\n"
         "10 0 obj << /Type /Annot /Subtype /Line /Rect [90 90 210 130] /L [100 100 200 100] /LL 10 /LLE 5 "
         "/LLO 2 /C [0 0 0] >> endobj\n"
         "11 0 obj << /Type /Annot /Subtype /Line /Rect [90 70 210 110] /L [100 100 200 100] /LL -10 /LLE 5 "
         "/LLO 2 /C [0 0 0] >> endobj\n"
         "12 0 obj << /Type /Annot /Subtype /Line /Rect [90 90 210 110] /L [100 100 200 100] /LL 0 /LLE 5 "
         "/C [0 0 0] >> endobj\n"
         "13 0 obj << /Type /Annot /Subtype /Line /Rect [90 90 210 110] /L [100 100 200 100] /C [0 0 0] >> endobj\n"
         "14 0 obj << /Type /Annot /Subtype /Line /Rect [90 390 110 410] /L [100 400 100 400] /LL 20 "
         "/C [0 0 0] >> endobj\n"
         "15 0 obj << /Type /Annot /Subtype /Line /Rect [290 290 330 410] /L [300 300 300 400] /LL 8 "
         "/C [0 0 0] >> endobj\n"
         "16 0 obj << /Type /Annot /Subtype /Square /Rect [100 500 200 560] /RD [2 3 4 5] /C [1 0 0] >> endobj\n"
         "17 0 obj << /Type /Annot /Subtype /Circle /Rect [300 500 400 560] /IC [1 0 0] /C [0 0 1] >> endobj\n"
         "18 0 obj << /Type /Annot /Subtype /Polygon /Rect [395 95 505 185] /IT /PolygonCloud "
         "/Vertices [400 100 500 100 450 180] /C [0 1 0] >> endobj\n"
         "19 0 obj << /Type /Annot /Subtype /PolyLine /Rect [95 195 305 305] /LE [/Circle /ClosedArrow] "
         "/Vertices [100 200 200 300 300 200] /C [0 0 1] >> endobj\n"
         "30 0 obj << /Type /Annot /Subtype /Line /Rect [90 90 210 130] /L [100 100 200 100] /LL 10 /LLE 5 "
         "/LLO 2 /C [0 0 0] >> endobj\n"
         "31 0 obj << /Type /Annot /Subtype /Square /Rect [100 500 200 560] /RD [2 3 4 5] /C [1 0 0] >> endobj\n"
         "trailer << /Root 1 0 R >>\n%%EOF\n";
}

class ShapeAnnotationModel : public ::testing::Test {
protected:
  void SetUp() override {
    AppTest::StartPdfLibrary();
    ASSERT_TRUE(m_dir.isValid());
    m_path = AppTest::RepairedPdf(m_dir.path(), ShapesFixture(), "shapes.pdf");
    ASSERT_FALSE(m_path.isEmpty());
  }
  template <class Model> std::shared_ptr<Model> At(EditingSession& s, quint32 page, size_t index) {
    const QVector<Vyk::AnnotationPtr> all = *s.document->GetPdfPage(page)->GetAnnotations(nullptr);
    if (index >= all.size())
      return nullptr;
    return std::dynamic_pointer_cast<Model>(all[index]);
  }
  QTemporaryDir m_dir;
  QString m_path;
};

// A library object of another kind over the same dictionary.
template <class Kind> std::shared_ptr<Kind> LibraryAs(const Vyk::AnnotationPtr& model) {
  const auto& annotation = model->GetDALAnnotation();
  return std::make_shared<Kind>(annotation->GetDictionary(), annotation->GetPageDictionary(), annotation->GetCore());
}

struct PdfPoint {
  double x, y;
};

TEST_F(ShapeAnnotationModel, LeaderLinesStandOnTheLineEnds) {
  EditingSession s(m_path);
  struct Case {
    quint32 page;
    size_t index;
    // Start leader line, end leader line, drawn line, in PDF user space.
    std::vector<PdfPoint> expected;
  } cases[] = {
      {1, 0, {{100, 102}, {100, 117}, {200, 102}, {200, 117}, {100, 112}, {200, 112}}},
      // A negative length puts them on the other side.
      {1, 1, {{100, 98}, {100, 83}, {200, 98}, {200, 83}, {100, 88}, {200, 88}}},
      // LL 0 and no LL: no leader lines.
      {1, 2, {}},
      {1, 3, {}},
      // Coincident ends have no direction: no leader lines either.
      {1, 4, {}},
      // Upwards: the normal points to the left.
      {1, 5, {{300, 300}, {292, 300}, {300, 400}, {292, 400}, {292, 300}, {292, 400}}},
      // The turned page shows the same lines turned.
      {2, 0, {{100, 102}, {100, 117}, {200, 102}, {200, 117}, {100, 112}, {200, 112}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "page " << c.page << " line " << c.index);
    auto line = At<Vyk::LineAnnotation>(s, c.page, c.index);
    ASSERT_TRUE(line);
    const Vyk::PdfPage::UserSpaceMatrix m = s.document->GetPdfPage(c.page)->GetUserSpaceMatrix();
    const QVector<Vyk::SegmentAUS> lines = line->GetLeaderLines();
    ASSERT_EQ(size_t(lines.size()) * 2, c.expected.size());
    for (int i = 0; i < lines.size(); ++i) {
      const Vyk::PointAUS from =
          m.Transform(Brevanteclor::KOB::Point<Brevanteclor::MUZ::UserSpace>(c.expected[2 * i].x, c.expected[2 * i].y));
      const Vyk::PointAUS to = m.Transform(
          Brevanteclor::KOB::Point<Brevanteclor::MUZ::UserSpace>(c.expected[2 * i + 1].x, c.expected[2 * i + 1].y));
      EXPECT_NEAR(lines[i].start.x, from.x, 1e-9) << i;
      EXPECT_NEAR(lines[i].start.y, from.y, 1e-9) << i;
      EXPECT_NEAR(lines[i].end.x, to.x, 1e-9) << i;
      EXPECT_NEAR(lines[i].end.y, to.y, 1e-9) << i;
    }
  }
  // The turned page really turns them: the drawn line is upright there.
  const QVector<Vyk::SegmentAUS> turned = At<Vyk::LineAnnotation>(s, 2, 0)->GetLeaderLines();
  ASSERT_EQ(turned.size(), 3);
  EXPECT_NEAR(turned[2].start.x, turned[2].end.x, 1e-9);
  EXPECT_NEAR(std::fabs(turned[2].end.y - turned[2].start.y), 100, 1e-9);
  // Reading changed nothing.
  EXPECT_FALSE(s.document->GetDALDocument()->IsModified());
}

TEST_F(ShapeAnnotationModel, InteriorColoursAndInnerRectanglesAreRead) {
  EditingSession s(m_path);
  auto square = At<Vyk::SquareAnnotation>(s, 1, 6);
  auto circle = At<Vyk::CircleAnnotation>(s, 1, 7);
  ASSERT_TRUE(square && circle);
  EXPECT_EQ(square->GetInteriorColor(), QColor(Qt::transparent));
  EXPECT_EQ(circle->GetInteriorColor(), QColor(255, 0, 0));
  // Without /RD the shape fills the rectangle.
  EXPECT_EQ(circle->GetInnerRect(), circle->GetBoundingRect());
  // [2 3 4 5]: left 2 in, top 3 down, right 4 in, bottom 5 up.
  const Vyk::RectAUS box = square->GetBoundingRect();
  const Vyk::RectAUS inner = square->GetInnerRect();
  EXPECT_DOUBLE_EQ(inner.x, box.x + 2);
  EXPECT_DOUBLE_EQ(inner.y, box.y + 3);
  EXPECT_DOUBLE_EQ(inner.width, box.width - 6);
  EXPECT_DOUBLE_EQ(inner.height, box.height - 8);
  // On the turned page the left inset lies at the top of the shown page.
  auto turned = At<Vyk::SquareAnnotation>(s, 2, 1);
  ASSERT_TRUE(turned);
  const Vyk::RectAUS tbox = turned->GetBoundingRect();
  const Vyk::RectAUS tinner = turned->GetInnerRect();
  EXPECT_DOUBLE_EQ(tinner.y, tbox.y + 2);
  EXPECT_DOUBLE_EQ(tinner.height, tbox.height - 6);
  EXPECT_DOUBLE_EQ(tinner.width, tbox.width - 8);

  auto polygon = At<Vyk::PolygonAnnotation>(s, 1, 8);
  auto polyline = At<Vyk::PolyLineAnnotation>(s, 1, 9);
  ASSERT_TRUE(polygon && polyline);
  EXPECT_EQ(polygon->GetIntent(), Vyk::POLY_INTENT_CLOUD);
  Vyk::LINE_ENDING_STYLE first = Vyk::LINE_ENDING_SLASH, second = Vyk::LINE_ENDING_SLASH;
  polyline->GetLineEnding(first, second);
  EXPECT_EQ(first, Vyk::LINE_ENDING_CIRCLE);
  EXPECT_EQ(second, Vyk::LINE_ENDING_CLOSED_ARROW);
  EXPECT_EQ(polyline->GetInteriorColor(), QColor(Qt::transparent));
  auto line = At<Vyk::LineAnnotation>(s, 1, 0);
  line->GetLineEnding(first, second);
  EXPECT_EQ(first, Vyk::LINE_ENDING_NONE);
  EXPECT_EQ(second, Vyk::LINE_ENDING_NONE);
  EXPECT_EQ(line->GetLeaderLineLength(), 10);
  EXPECT_EQ(line->GetLeaderLineExtensionLength(), 5);
  EXPECT_EQ(line->GetLeaderLineOffsetLength(), 2);
  EXPECT_FALSE(line->GetDisplayCaption());
  EXPECT_EQ(line->GetCaptionPositioning(), Vyk::LineAnnotation::CAPTION_INLINE);

  // Writing what is stored writes nothing.
  square->SetInteriorColor(Qt::transparent);
  circle->SetInteriorColor(QColor(255, 0, 0));
  square->SetInnerRect(inner);
  circle->SetInnerRect(circle->GetInnerRect());
  line->SetLeaderLineLength(10);
  line->SetLineEnding(Vyk::LINE_ENDING_NONE, Vyk::LINE_ENDING_NONE);
  polyline->SetLineEnding(Vyk::LINE_ENDING_CIRCLE, Vyk::LINE_ENDING_CLOSED_ARROW);
  polygon->SetInteriorColor(Qt::transparent);
  EXPECT_FALSE(s.document->GetDALDocument()->IsModified());
}

// The pointer finds a line where it is drawn: between its leader lines when
// it has them, on /L when not.
TEST_F(ShapeAnnotationModel, LinesAreHitWhereTheyAreDrawn) {
  EditingSession s(m_path);
  s.ShowPages(1);
  QVector<Vyk::AnnotationViewItem*> items;
  for (Vyk::AnnotationViewItem* item : s.controller->GetViewItems())
    if (item->GetPageNo() == 1)
      items.append(item);
  ASSERT_EQ(items.size(), 10);
  // Scene points: one pixel a point, y downwards (792 - PDF y).
  struct Case {
    int index;
    QPointF point;
    bool hit;
  } cases[] = {
      {0, {150, 680}, true},  // the drawn line, 12 above /L
      {0, {100, 685}, true},  // the leader line at the start
      {0, {200, 678}, true},  // the one at the end, in its extension
      {0, {150, 692}, false}, // /L itself, where nothing is drawn
      {1, {150, 704}, true},  // LL -10: drawn below /L
      {1, {150, 680}, false},
      {3, {150, 692}, true}, // no leader lines: on /L
      {3, {150, 680}, false},
      {4, {100, 392}, true}, // coincident ends with LL: the dot on /L
      // The unfilled square (Rect 100 232 200 292, inner 102 235 196 287):
      // on the border of its inner rectangle, not in the middle.
      {6, {102, 260}, true},
      {6, {150, 287}, true},
      {6, {150, 262}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.index << " " << c.point.x() << "," << c.point.y());
    Vyk::AnnotationViewItem* item = items[c.index];
    EXPECT_EQ(item->contains(item->mapFromScene(c.point)), c.hit);
  }
  // Filled, the square is grabbed in its middle too: the item is hit by the
  // fill colour it is given, and placing it again keeps that.
  auto square = std::dynamic_pointer_cast<Vyk::SquareAnnotation>(items[6]->GetAnnotation());
  auto* squareItem = qobject_cast<Vyk::GeometricalShapeAnnotationViewItem*>(items[6]);
  ASSERT_TRUE(square && squareItem);
  square->SetInteriorColor(QColor(0, 128, 0));
  squareItem->SetFillColor(square->GetInteriorColor());
  EXPECT_TRUE(items[6]->contains(items[6]->mapFromScene(QPointF(150, 262))));
  items[6]->SetBorderRect(square->GetBoundingRect());
  EXPECT_TRUE(items[6]->contains(items[6]->mapFromScene(QPointF(150, 262))));
}

double Number(const QJsonValue& v) { return v.toDouble(); }

// A polygon is a ring: a closing vertex in the file is not shown, and every
// write of two or more vertices closes the ring.
TEST_F(ShapeAnnotationModel, PolygonsAreStoredAsClosedRings) {
  const QByteArray closed =
      QByteArray(ShapesFixture())
          .replace("/Vertices [400 100 500 100 450 180]", "/Vertices [400 100 500 100 450 180 400 100]");
  const QString path = AppTest::RepairedPdf(m_dir.path(), closed, "closed.pdf");
  ASSERT_FALSE(path.isEmpty());
  struct Case {
    QString file;
    int shown;
  } cases[] = {{path, 3}, {m_path, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.toStdString());
    EditingSession s(c.file);
    auto polygon = At<Vyk::PolygonAnnotation>(s, 1, 8);
    ASSERT_TRUE(polygon);
    const QVector<Vyk::PointAUS> shown = polygon->GetPolygon();
    ASSERT_EQ(shown.size(), c.shown);
    // The same list back writes nothing.
    polygon->SetPolygon(shown);
    EXPECT_FALSE(s.document->GetDALDocument()->IsModified());
    polygon->Move(Vyk::OffsetAUS(10, 0));
    const QVector<Vyk::PointAUS> moved = polygon->GetPolygon();
    ASSERT_EQ(moved.size(), 3);
    EXPECT_DOUBLE_EQ(moved[0].x, shown[0].x + 10);
    const QJsonArray v = AppTest::QpdfAnnots(s.Save("ring.pdf"), 1)[8].value("/Vertices").toArray();
    EXPECT_EQ(v, QJsonArray({410, 100, 510, 100, 460, 180, 410, 100}));
  }
  // One vertex gets no closing copy; none writes an empty array.
  EditingSession s(m_path);
  auto polygon = At<Vyk::PolygonAnnotation>(s, 1, 8);
  polygon->SetPolygon({Vyk::PointAUS(5, 6)});
  ASSERT_EQ(polygon->GetPolygon().size(), 1);
  EXPECT_EQ(AppTest::QpdfAnnots(s.Save("one.pdf"), 1)[8].value("/Vertices").toArray().size(), 2);
  polygon->SetPolygon({});
  EXPECT_TRUE(polygon->GetPolygon().isEmpty());
  EXPECT_EQ(AppTest::QpdfAnnots(s.Save("none.pdf"), 1)[8].value("/Vertices").toArray(), QJsonArray());
}

TEST_F(ShapeAnnotationModel, EditsAreSavedAndReadBack) {
  EditingSession s(m_path);
  auto square = At<Vyk::SquareAnnotation>(s, 1, 6);
  auto circle = At<Vyk::CircleAnnotation>(s, 1, 7);
  auto line = At<Vyk::LineAnnotation>(s, 1, 3);
  auto polygon = At<Vyk::PolygonAnnotation>(s, 1, 8);
  auto polyline = At<Vyk::PolyLineAnnotation>(s, 1, 9);
  ASSERT_TRUE(square && circle && line && polygon && polyline);

  square->SetInteriorColor(QColor(0, 255, 0));
  const Vyk::RectAUS box = square->GetBoundingRect();
  square->SetInnerRect(Vyk::RectAUS(box.x + 10, box.y + 5, box.width - 30, box.height - 20));
  circle->SetInteriorColor(Qt::transparent);
  line->SetLeaderLineLength(-12);
  line->SetLeaderLineExtensionLength(3);
  line->SetLeaderLineOffsetLength(1);
  line->SetLineEnding(Vyk::LINE_ENDING_OPEN_ARROW, Vyk::LINE_ENDING_SLASH);
  line->SetInteriorColor(QColor(0, 0, 255));
  line->SetDisplayCaption(true);
  line->SetCaptionPositioning(Vyk::LineAnnotation::CAPTION_TOP);
  line->SetCaptionOffset(4, true);
  line->SetCaptionOffset(-6, false);
  polygon->SetInteriorColor(QColor(255, 255, 0));
  polyline->SetLineEnding(Vyk::LINE_ENDING_NONE, Vyk::LINE_ENDING_DIAMOND);
  polyline->SetInteriorColor(QColor(255, 0, 0));

  // The page is upright: y turns downwards, x stays.
  const Vyk::OffsetAUS co = line->GetCaptionOffset();
  EXPECT_DOUBLE_EQ(co.dx, 4);
  EXPECT_DOUBLE_EQ(co.dy, 6);
  EXPECT_EQ(line->GetLeaderLines().size(), 3);

  const QString saved = s.Save("shapes-saved.pdf");
  EXPECT_TRUE(AppTest::QpdfCheck(saved));
  const QVector<QJsonObject> annots = AppTest::QpdfAnnots(saved, 1);
  ASSERT_EQ(annots.size(), 10);
  const QJsonObject sq = annots[6], ci = annots[7], li = annots[3], pg = annots[8], pl = annots[9];
  EXPECT_EQ(sq.value("/IC").toArray(), QJsonArray({0, 1, 0}));
  const QJsonArray rd = sq.value("/RD").toArray();
  ASSERT_EQ(rd.size(), 4);
  // Left, top, right, bottom.
  EXPECT_DOUBLE_EQ(Number(rd[0]), 10);
  EXPECT_DOUBLE_EQ(Number(rd[1]), 5);
  EXPECT_DOUBLE_EQ(Number(rd[2]), 20);
  EXPECT_DOUBLE_EQ(Number(rd[3]), 15);
  EXPECT_FALSE(ci.contains("/IC"));
  EXPECT_EQ(li.value("/L").toArray(), QJsonArray({100, 100, 200, 100}));
  EXPECT_EQ(li.value("/LE").toArray(), QJsonArray({"/OpenArrow", "/Slash"}));
  EXPECT_EQ(li.value("/IC").toArray(), QJsonArray({0, 0, 1}));
  EXPECT_DOUBLE_EQ(Number(li.value("/LL")), -12);
  EXPECT_DOUBLE_EQ(Number(li.value("/LLE")), 3);
  EXPECT_DOUBLE_EQ(Number(li.value("/LLO")), 1);
  EXPECT_EQ(li.value("/Cap").toBool(), true);
  EXPECT_EQ(li.value("/CP").toString(), "/Top");
  EXPECT_EQ(li.value("/CO").toArray(), QJsonArray({4, -6}));
  EXPECT_EQ(pg.value("/IC").toArray(), QJsonArray({1, 1, 0}));
  EXPECT_EQ(pl.value("/LE").toArray(), QJsonArray({"/None", "/Diamond"}));
  EXPECT_EQ(pl.value("/IC").toArray(), QJsonArray({1, 0, 0}));

  // Opened again the models read what was written.
  EditingSession t(saved);
  auto square2 = At<Vyk::SquareAnnotation>(t, 1, 6);
  auto line2 = At<Vyk::LineAnnotation>(t, 1, 3);
  ASSERT_TRUE(square2 && line2);
  EXPECT_EQ(square2->GetInteriorColor(), QColor(0, 255, 0));
  const Vyk::RectAUS inner = square2->GetInnerRect();
  EXPECT_NEAR(inner.x, box.x + 10, 1e-9);
  EXPECT_NEAR(inner.y, box.y + 5, 1e-9);
  EXPECT_NEAR(inner.width, box.width - 30, 1e-9);
  EXPECT_NEAR(inner.height, box.height - 20, 1e-9);
  Vyk::LINE_ENDING_STYLE start, end;
  line2->GetLineEnding(start, end);
  EXPECT_EQ(start, Vyk::LINE_ENDING_OPEN_ARROW);
  EXPECT_EQ(end, Vyk::LINE_ENDING_SLASH);
  EXPECT_EQ(line2->GetInteriorColor(), QColor(0, 0, 255));
  EXPECT_EQ(line2->GetCaptionPositioning(), Vyk::LineAnnotation::CAPTION_TOP);
  EXPECT_TRUE(line2->GetDisplayCaption());
}

TEST_F(ShapeAnnotationModel, RefusedValuesChangeNothing) {
  EditingSession s(m_path);
  auto square = At<Vyk::SquareAnnotation>(s, 1, 6);
  auto circle = At<Vyk::CircleAnnotation>(s, 1, 7);
  auto line = At<Vyk::LineAnnotation>(s, 1, 0);
  auto polyline = At<Vyk::PolyLineAnnotation>(s, 1, 9);
  ASSERT_TRUE(square && circle && line && polyline);
  const Vyk::RectAUS before = square->GetInnerRect();
  const Vyk::RectAUS box = circle->GetBoundingRect();
  // An inner rectangle reaching outside the rectangle (negative insets), and
  // one wider than it.
  square->SetInnerRect(Vyk::RectAUS(before.x - 50, before.y, before.width, before.height));
  circle->SetInnerRect(Vyk::RectAUS(box.x, box.y, box.width + 40, box.height));
  // Negative extension and offset, and styles that have no name.
  line->SetLeaderLineExtensionLength(-1);
  line->SetLeaderLineOffsetLength(-2);
  line->SetLineEnding(Vyk::LINE_ENDING_STYLE(12), Vyk::LINE_ENDING_CIRCLE);
  polyline->SetLineEnding(Vyk::LINE_ENDING_CIRCLE, Vyk::LINE_ENDING_STYLE(-1));
  line->SetCaptionPositioning(Vyk::LineAnnotation::CAPTION_POSITIONING(7));
  EXPECT_FALSE(s.document->GetDALDocument()->IsModified());
  EXPECT_EQ(square->GetInnerRect(), before);
  EXPECT_EQ(circle->GetInnerRect(), box);
  EXPECT_EQ(line->GetLeaderLineExtensionLength(), 5);
  EXPECT_EQ(line->GetLeaderLineOffsetLength(), 2);
  Vyk::LINE_ENDING_STYLE first, second;
  polyline->GetLineEnding(first, second);
  EXPECT_EQ(first, Vyk::LINE_ENDING_CIRCLE);
  EXPECT_EQ(second, Vyk::LINE_ENDING_CLOSED_ARROW);
}

// A shape model is only ever made over a library object of its own kind:
// the library refuses a line, polygon or polyline over a square's
// dictionary, the kind factory gives no model for it, and nothing is
// written.
TEST_F(ShapeAnnotationModel, AShapeModelIsNeverMadeOverAnotherKind) {
  EditingSession s(m_path);
  auto square = At<Vyk::SquareAnnotation>(s, 1, 6);
  ASSERT_TRUE(square);
  const Vyk::RectAUS box = square->GetBoundingRect();
  EXPECT_THROW(LibraryAs<Brevanteclor::MUZ::DAL::Line>(square), Brevanteclor::KOB::Errors);
  EXPECT_THROW(LibraryAs<Brevanteclor::MUZ::DAL::Polygon>(square), Brevanteclor::KOB::Errors);
  EXPECT_THROW(LibraryAs<Brevanteclor::MUZ::DAL::PolyLine>(square), Brevanteclor::KOB::Errors);
  for (int32_t subtype : {3, 6, 7})
    EXPECT_EQ(Vyk::CreateKindModel(subtype, square->GetDALAnnotation(), s.document.get(), s.document->GetPdfPage(1)),
              nullptr)
        << subtype;
  // The square's own model is still the square's.
  const Vyk::AnnotationPtr own =
      Vyk::CreateKindModel(4, square->GetDALAnnotation(), s.document.get(), s.document->GetPdfPage(1));
  ASSERT_TRUE(own);
  EXPECT_EQ(own->GetType(), Vyk::ANNOTATION_SQUARE);
  EXPECT_EQ(square->GetBoundingRect(), box);
  EXPECT_FALSE(s.document->GetDALDocument()->IsModified());
}

} // namespace

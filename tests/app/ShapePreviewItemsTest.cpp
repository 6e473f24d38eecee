// The drag preview of the shapes shows the shape itself inside its frame:
// a circle's ellipse on its inner rectangle, moved and stretched with the
// frame; a square's frame alone; a line with its leader lines and ending
// symbols. The line item keeps its ending symbols and their slots; polygon
// and polyline items take rescaled vertices; a link reads its action once.
#include "app/Annotations/AnnotationController.h"
#include "app/Annotations/AnnotationGeometry.h"
#include "app/Annotations/AnnotationTypes.h"
#include "app/Annotations/AnnotationViewPrediciton.h"
#include "app/Annotations/GeometricalShapeAnnotations/Circle/CircleAnnotationViewItem.h"
#include "app/Annotations/GeometricalShapeAnnotations/Circle/CirclePredictionItem.h"
#include "app/Annotations/GeometricalShapeAnnotations/GeometricalShapeAnnotationPrediction.h"
#include "app/Annotations/GeometricalShapeAnnotations/Line/LineAnnotationViewItem.h"
#include "app/Annotations/GeometricalShapeAnnotations/Polygon/PolygonAnnotationViewItem.h"
#include "app/Annotations/GeometricalShapeAnnotations/Polyline/PolyLineAnnotationViewItem.h"
#include "app/Annotations/GeometricalShapeAnnotations/Square/SquareAnnotationViewItem.h"
#include "app/Annotations/Link/LinkAnnotationViewItem.h"
#include "app/Annotations/WatermarkAnnotationPrediction.h"
#include "app/Common/UIHelpers.h"
#include "app/Views/BasicPageItem.h"
#include "app/Wrappers/PdfDocument.h"
#include "pdf/dal/annotations/Link.h"
#include "tests/app/AnnotationTestSupport.h"
#include "tests/app/FakeDocView.h"

#include <QFile>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QProcess>
#include <QSignalSpy>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace Brevanteclor;
using AppTest::EditingSession;

// Page points with y downwards are 792 - PDF y; one point one pixel.
QString ShapePreviewFixture() {
  const QString raw = AppTest::TempPath("shapes-preview-raw.pdf");
  const QString fixed = AppTest::TempPath("shapes-preview.pdf");
  const QByteArray pdf =
      "%PDF-1.7\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
      "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
      "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [4 0 R 5 0 R 6 0 R 7 0 R] >> endobj\n"
      "4 0 obj << /Type /Annot /Subtype /Square /Rect [100 600 200 700] /RD [10 10 10 10] /BS << /W 2 >> "
      "/C [1 0 0] >> endobj\n"
      "5 0 obj << /Type /Annot /Subtype /Circle /Rect [300 600 400 680] /RD [10 5 10 5] /BS << /S /D /D [4 1] >> "
      "/C [0 0 1] >> endobj\n"
      "6 0 obj << /Type /Annot /Subtype /Line /Rect [90 390 310 410] /L [100 400 300 400] "
      "/LE [/OpenArrow /Circle] /BS << /W 2 /S /D /D [3 2] >> /IC [0 1 0] /C [0 0 0] >> endobj\n"
      "7 0 obj << /Type /Annot /Subtype /Line /Rect [90 190 310 230] /L [100 200 300 200] /LL 10 /LLE 5 /LLO 2 "
      "/C [0 0 0] >> endobj\n"
      "trailer << /Root 1 0 R >>\n%%EOF\n";
  QFile file(raw);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(pdf);
  file.close();
  QProcess qpdf;
  qpdf.start("qpdf", {raw, fixed});
  EXPECT_TRUE(qpdf.waitForFinished(60000));
  EXPECT_TRUE(qpdf.exitCode() == 0 || qpdf.exitCode() == 3) << qpdf.exitCode();
  return fixed;
}

class ShapePreviewItemsTest : public ::testing::Test {
protected:
  void SetUp() override {
    AppTest::StartPdfLibrary();
    Vyk::SetUIScaleFactor(1);
    m_session.reset(new EditingSession(ShapePreviewFixture()));
    m_session->ShowPages(1);
    for (Vyk::AnnotationViewItem* item : m_session->controller->GetViewItems())
      m_items.append(item);
    ASSERT_EQ(m_items.size(), 4);
  }

  void Send(Vyk::AnnotationViewItem* item, QEvent::Type type, const QPointF& scene, Qt::MouseButtons buttons) {
    QGraphicsSceneMouseEvent event(type);
    event.setScenePos(scene);
    event.setPos(item->mapFromScene(scene));
    event.setButton(Qt::LeftButton);
    event.setButtons(buttons);
    event.setAccepted(true);
    m_session->scene.sendEvent(item, &event);
  }
  // Presses at from and moves to to; the outline shown then, as sub-paths.
  QList<QPolygonF> Dragged(Vyk::AnnotationViewItem* item, const QPointF& from, const QPointF& to) {
    Send(item, QEvent::GraphicsSceneMousePress, from, Qt::LeftButton);
    Send(item, QEvent::GraphicsSceneMouseMove, to, Qt::LeftButton);
    EXPECT_TRUE(item->GetPrediction()->isVisible());
    return item->GetPrediction()->GetPath().toSubpathPolygons();
  }
  // Back to the press point and let go there: nothing is moved or resized.
  void Release(Vyk::AnnotationViewItem* item, const QPointF& at) {
    Send(item, QEvent::GraphicsSceneMouseMove, at, Qt::LeftButton);
    Send(item, QEvent::GraphicsSceneMouseRelease, at, Qt::NoButton);
  }

  std::unique_ptr<EditingSession> m_session;
  QVector<Vyk::AnnotationViewItem*> m_items;
};

void ExpectPreviewRectNear(const QRectF& actual, const QRectF& expected, double tolerance) {
  EXPECT_NEAR(actual.left(), expected.left(), tolerance);
  EXPECT_NEAR(actual.top(), expected.top(), tolerance);
  EXPECT_NEAR(actual.right(), expected.right(), tolerance);
  EXPECT_NEAR(actual.bottom(), expected.bottom(), tolerance);
}

TEST_F(ShapePreviewItemsTest, ACircleIsPreviewedAsItsEllipseMovedAndStretchedWithTheFrame) {
  auto* circle = qobject_cast<Vyk::CircleAnnotationViewItem*>(m_items[1]);
  ASSERT_TRUE(circle);
  // Item at (300, 112), 100 x 80; /RD 10 5 10 5 leaves (10, 5, 80, 70).
  EXPECT_EQ(circle->pos(), QPointF(300, 112));
  ExpectPreviewRectNear(circle->GetShapeOutline().boundingRect(), QRectF(10, 5, 80, 70), 0.01);

  // A move: the frame and the ellipse go by the same step.
  const QPointF centre = circle->mapToScene(circle->GetRect().center());
  QList<QPolygonF> shown = Dragged(circle, centre, centre + QPointF(30, 20));
  ASSERT_GE(shown.size(), 2);
  ExpectPreviewRectNear(shown[0].boundingRect(), QRectF(30, 20, 100, 80), 0.01);
  QRectF ellipse;
  for (int i = 1; i < shown.size(); ++i)
    ellipse |= shown[i].boundingRect();
  ExpectPreviewRectNear(ellipse, QRectF(40, 25, 80, 70), 0.01);
  Release(circle, centre);

  // A resize by the bottom-right handle: the ellipse keeps its place in the
  // frame, each side stretched by the frame's ratio.
  circle->SetSelected(true);
  const QPointF corner = circle->mapToScene(circle->GetRect().bottomRight());
  shown = Dragged(circle, corner, corner + QPointF(50, 40));
  ASSERT_GE(shown.size(), 2);
  const QRectF frame = shown[0].boundingRect();
  EXPECT_GT(frame.width(), 100);
  ellipse = QRectF();
  for (int i = 1; i < shown.size(); ++i)
    ellipse |= shown[i].boundingRect();
  const double sx = frame.width() / 100, sy = frame.height() / 80;
  ExpectPreviewRectNear(ellipse, QRectF(frame.x() + 10 * sx, frame.y() + 5 * sy, 80 * sx, 70 * sy), 0.01);
  Release(circle, corner);
  // Once released the preview is back on the frame, still shown while the
  // circle is selected (it draws the frame and handles), hidden once it is
  // not; the circle stayed where it was.
  EXPECT_TRUE(circle->GetPrediction()->isVisible());
  EXPECT_TRUE(circle->GetPrediction()->transform().isIdentity());
  circle->SetSelected(false);
  EXPECT_FALSE(circle->GetPrediction()->isVisible());
  EXPECT_EQ(circle->pos(), QPointF(300, 112));
  EXPECT_EQ(circle->GetRect(), QRectF(0, 0, 100, 80));

  // A new inner rectangle (page points) moves the ellipse; an empty one
  // leaves the frame alone.
  circle->SetInnerRect(Vyk::RectAUS(320, 122, 40, 30));
  ExpectPreviewRectNear(circle->GetShapeOutline().boundingRect(), QRectF(20, 10, 40, 30), 0.01);
  circle->SetInnerRect(Vyk::RectAUS(0, 0, 0, 0));
  EXPECT_TRUE(circle->GetShapeOutline().isEmpty());
}

// A shape's preview lies beside its item in the page item's annotation
// layer: laid on the item's rectangle at the item's place, hidden, and it
// keeps that place when the item moves or hides; the preview of an item
// that goes, by the controller or otherwise, goes with it.
TEST_F(ShapePreviewItemsTest, AShapesPreviewLiesBesideItsItemAndGoesWithIt) {
  for (Vyk::AnnotationViewItem* item : m_items) {
    Vyk::AnnotationViewPrediciton* preview = item->GetPrediction();
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->parentItem(), item->parentItem());
    EXPECT_TRUE(item->IsPredictionSibling());
    EXPECT_EQ(preview->pos(), item->pos());
    EXPECT_FALSE(preview->isVisible());
    EXPECT_EQ(preview->zValue(), 0.0);
    EXPECT_EQ(static_cast<Vyk::GeometricalShapeAnnotationPrediction*>(preview)->GetOwner(), item);
  }
  Vyk::AnnotationViewItem* square = m_items[0];
  Vyk::AnnotationViewItem* circle = m_items[1];
  Vyk::AnnotationViewPrediciton* preview = square->GetPrediction();
  square->SetBorderRect(Vyk::RectAUS::Make(120, 80, 60, 40));
  EXPECT_EQ(preview->pos(), square->pos());
  EXPECT_EQ(preview->mapRectToItem(square, preview->boundingRect()).contains(square->GetRect()), true);
  square->SetSelected(true);
  EXPECT_TRUE(preview->isVisible());
  EXPECT_EQ(preview->zValue(), 2.0);
  square->setVisible(false);
  EXPECT_FALSE(preview->isVisible()) << "a hidden item hides its preview";

  // Taken away by the controller: the preview first, deleted later, and
  // nothing of it left in the layer.
  QGraphicsItem* layer = square->parentItem();
  QPointer<Vyk::AnnotationViewPrediciton> gone(preview);
  QPointer<Vyk::AnnotationViewItem> item(square);
  m_session->controller->RemoveAnnotationViewItem(square->GetAnnotation());
  m_items.removeAll(square);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(gone.isNull());
  EXPECT_TRUE(item.isNull());
  for (QGraphicsItem* child : layer->childItems())
    if (auto* left = dynamic_cast<Vyk::GeometricalShapeAnnotationPrediction*>(child))
      EXPECT_NE(left->GetOwner(), nullptr) << "no preview is left without its item";

  // Deleted without the controller, or with its whole layer (the hidden
  // preview, lower than its item, may be deleted first): never twice.
  auto model = std::dynamic_pointer_cast<Vyk::CircleAnnotation>(circle->GetAnnotation());
  ASSERT_TRUE(model);
  auto* own = new QGraphicsRectItem(circle->GetPageItem());
  auto* alone = new Vyk::CircleAnnotationViewItem(model, circle->GetPageItem(), own);
  QPointer<Vyk::AnnotationViewPrediciton> its(alone->GetPrediction());
  ASSERT_FALSE(its.isNull());
  EXPECT_EQ(its->parentItem(), own);
  delete alone;
  EXPECT_TRUE(its.isNull());
  EXPECT_TRUE(own->childItems().isEmpty());
  for (int round = 0; round < 2; ++round) {
    auto* both = new Vyk::CircleAnnotationViewItem(model, circle->GetPageItem(), own);
    QPointer<Vyk::AnnotationViewPrediciton> with(both->GetPrediction());
    if (round == 1)
      both->SetSelected(true); // the shown preview lies above its item
    EXPECT_EQ(own->childItems().size(), 2);
    if (round == 1) {
      delete own;
      own = nullptr;
    } else {
      // Its preview deleted first, the item forgets it.
      delete with.data();
      EXPECT_EQ(both->GetPrediction(), nullptr);
      EXPECT_FALSE(both->IsPredictionSibling());
      delete both;
    }
    EXPECT_TRUE(with.isNull());
  }
}

TEST_F(ShapePreviewItemsTest, ASquareIsPreviewedAsItsFrameAlone) {
  auto* square = qobject_cast<Vyk::SquareAnnotationViewItem*>(m_items[0]);
  ASSERT_TRUE(square);
  EXPECT_TRUE(square->GetShapeOutline().isEmpty());
  const QPointF onBorder = square->mapToScene(QPointF(10, 50));
  const QList<QPolygonF> shown = Dragged(square, onBorder, onBorder + QPointF(-20, 15));
  ASSERT_EQ(shown.size(), 1);
  ExpectPreviewRectNear(shown[0].boundingRect(), QRectF(-20, 15, 100, 100), 0.01);
  Release(square, onBorder);
}

// A shape's drags report through its preview: the first step and the
// release, a move as its step and a resize as its frame, which the item
// turns into its page-point requests; hover shows the tool tip through it.
TEST_F(ShapePreviewItemsTest, AShapesDragReportsGoThroughItsPreview) {
  auto* square = qobject_cast<Vyk::SquareAnnotationViewItem*>(m_items[0]);
  ASSERT_TRUE(square);
  Vyk::GeometricalShapeAnnotationPrediction* preview = square->GetShapeDragPrediction();
  ASSERT_TRUE(preview);
  QSignalSpy firstMove(preview, &Vyk::GeometricalShapeAnnotationPrediction::PredictionFirstMoveDetected);
  QSignalSpy released(preview, &Vyk::GeometricalShapeAnnotationPrediction::PredictionReleaseDetected);
  QSignalSpy previewMoved(preview, &Vyk::GeometricalShapeAnnotationPrediction::ItemMoved);
  QSignalSpy previewResized(preview, &Vyk::GeometricalShapeAnnotationPrediction::ItemResized);
  QSignalSpy activated(preview, &Vyk::GeometricalShapeAnnotationPrediction::AnnotationActivated);
  QSignalSpy hovered(preview, &Vyk::GeometricalShapeAnnotationPrediction::HoverDetected);
  QSignalSpy itemMoved(square, &Vyk::AnnotationViewItem::ItemMoved);
  QSignalSpy itemResized(square, &Vyk::AnnotationViewItem::BoundingRectChanged);
  QSignalSpy itemActivated(square, &Vyk::AnnotationViewItem::AnnotationActivated);

  // A body drag: one first step however many steps, then the move.
  const QPointF onBorder = square->mapToScene(QPointF(10, 50));
  Send(square, QEvent::GraphicsSceneMousePress, onBorder, Qt::LeftButton);
  EXPECT_EQ(activated.count(), 1);
  EXPECT_EQ(itemActivated.count(), 1) << "the preview's activation is the item's";
  EXPECT_FALSE(square->IsPredictionDragged());
  Send(square, QEvent::GraphicsSceneMouseMove, onBorder + QPointF(-10, 5), Qt::LeftButton);
  Send(square, QEvent::GraphicsSceneMouseMove, onBorder + QPointF(-20, 15), Qt::LeftButton);
  EXPECT_EQ(firstMove.count(), 1);
  EXPECT_TRUE(square->IsPredictionDragged());
  Send(square, QEvent::GraphicsSceneMouseRelease, onBorder + QPointF(-20, 15), Qt::NoButton);
  EXPECT_EQ(released.count(), 1);
  EXPECT_FALSE(square->IsPredictionDragged());
  ASSERT_EQ(previewMoved.count(), 1);
  const QLineF step = previewMoved.at(0).at(0).value<QLineF>();
  EXPECT_EQ(step.p2() - step.p1(), QPointF(-20, 15));
  ASSERT_EQ(itemMoved.count(), 1);
  const auto offset = itemMoved.at(0).at(2).value<Vyk::OffsetAUS>();
  EXPECT_NEAR(offset.dx, -20 / Vyk::BasicPageItem::GetPixelsPerPoint(), 1e-9);
  EXPECT_NEAR(offset.dy, 15 / Vyk::BasicPageItem::GetPixelsPerPoint(), 1e-9);
  EXPECT_EQ(previewResized.count(), 0);

  // A corner drag of the selected square: the frame, then the page rectangle.
  square->SetSelected(true);
  const qreal widthBefore = square->GetRect().width();
  const QPointF corner = square->mapToScene(square->GetRect().bottomRight());
  Send(square, QEvent::GraphicsSceneMousePress, corner, Qt::LeftButton);
  Send(square, QEvent::GraphicsSceneMouseMove, corner + QPointF(40, 40), Qt::LeftButton);
  Send(square, QEvent::GraphicsSceneMouseRelease, corner + QPointF(40, 40), Qt::NoButton);
  ASSERT_EQ(previewResized.count(), 1);
  const QRectF frame = previewResized.at(0).at(0).toRectF();
  EXPECT_GT(frame.width(), widthBefore);
  ASSERT_EQ(itemResized.count(), 1);
  // The controller's step has placed the item on the asked rectangle.
  const auto rect = itemResized.at(0).at(2).value<Vyk::RectAUS>();
  EXPECT_NEAR(rect.width, frame.width() / Vyk::BasicPageItem::GetPixelsPerPoint(), 1e-6);
  EXPECT_NEAR(rect.height, frame.height() / Vyk::BasicPageItem::GetPixelsPerPoint(), 1e-6);
  EXPECT_NEAR(square->GetRect().width(), frame.width(), 1e-6);
  EXPECT_EQ(itemMoved.count(), 1) << "a resize is no move";
  EXPECT_EQ(released.count(), 2);

  // Each drag's first step hid the tool tip through the preview.
  ASSERT_EQ(hovered.count(), 2);
  EXPECT_FALSE(hovered.at(0).at(0).toBool());
  EXPECT_FALSE(hovered.at(1).at(0).toBool());
  hovered.clear();

  // Shown on the selected square, the preview takes the hover itself; the
  // item's own hover then reports nothing twice.
  ASSERT_TRUE(preview->IsTakingInput());
  square->GetAnnotation()->SetAnnotationContent("the square's note");
  qRegisterMetaType<Vyk::AnnotationToolTipData>();
  QSignalSpy tip(square, &Vyk::AnnotationViewItem::ShowAnnotationToolTip);
  QSignalSpy tipHidden(square, &Vyk::AnnotationViewItem::HideAnnotationToolTip);
  QGraphicsSceneHoverEvent enter(QEvent::GraphicsSceneHoverEnter), leave(QEvent::GraphicsSceneHoverLeave);
  enter.setScenePos(square->mapToScene(QPointF(10, 50)));
  m_session->scene.sendEvent(square, &enter);
  EXPECT_EQ(hovered.count(), 0);
  m_session->scene.sendEvent(preview, &enter);
  m_session->scene.sendEvent(preview, &leave);
  ASSERT_EQ(hovered.count(), 2);
  EXPECT_TRUE(hovered.at(0).at(0).toBool());
  EXPECT_FALSE(hovered.at(1).at(0).toBool());
  ASSERT_EQ(tip.count(), 1) << "the preview's hover shows the tip once";
  EXPECT_EQ(tip.at(0).at(0).value<Vyk::AnnotationToolTipData>().content, "the square's note");
  EXPECT_EQ(tipHidden.count(), 1) << "and its leave hides it";
}

// The preview's handles are squares of the item's handle size centred on
// the frame's corners; the frame is red only under delete hover, the
// handles always blue.
TEST_F(ShapePreviewItemsTest, APreviewsHandlesSitOnItsCornersAndItsFrameTurnsRedForDelete) {
  auto* square = qobject_cast<Vyk::SquareAnnotationViewItem*>(m_items[0]);
  ASSERT_TRUE(square);
  Vyk::GeometricalShapeAnnotationPrediction* preview = square->GetShapeDragPrediction();
  ASSERT_TRUE(preview);
  const QRectF r = preview->GetRect();
  const qreal h = square->GetHandleSize();
  EXPECT_EQ(preview->GetHandleSize(), h);
  const QVector<QRectF> handles = preview->GetHandleRects();
  ASSERT_EQ(handles.size(), 4);
  const QPointF corners[4] = {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(handles[i].center(), corners[i]) << i;
    EXPECT_EQ(handles[i].size(), QSizeF(h, h)) << i;
  }
  // Drawn at one pixel a point onto an image around the frame.
  auto draw = [&](bool deleteHover) {
    preview->SetDeleteHover(deleteHover);
    QImage image(int(r.width() + 20), int(r.height() + 20), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(10 - r.x(), 10 - r.y());
    preview->DrawFrameAndHandles(&painter);
    painter.end();
    return image;
  };
  for (const bool deleteHover : {false, true}) {
    const QImage image = draw(deleteHover);
    const QColor handle = image.pixelColor(10, 10);
    EXPECT_EQ(handle, QColor(Qt::blue)) << deleteHover;
    const QColor edge = image.pixelColor(10 + int(r.width() / 2), 10);
    EXPECT_EQ(edge, deleteHover ? QColor(Qt::red) : QColor(Qt::blue)) << deleteHover;
    EXPECT_EQ(image.pixelColor(10 + int(r.width() / 2), 10 + int(r.height() / 2)), QColor(Qt::white)) << "hollow";
  }
  preview->SetDeleteHover(false);
}

// Selected, a square's frame and corner handles are its preview's: the item
// alone paints none, the preview is shown and paints them on the corners
// where the item takes them; deselected, neither shows any.
TEST_F(ShapePreviewItemsTest, ASelectedShapesHandlesArePaintedByItsPreview) {
  auto* square = qobject_cast<Vyk::SquareAnnotationViewItem*>(m_items[0]);
  ASSERT_TRUE(square);
  Vyk::GeometricalShapeAnnotationPrediction* preview = square->GetShapeDragPrediction();
  ASSERT_TRUE(preview);
  const QRectF r = square->GetRect();
  auto isBlue = [](const QColor& c) { return c.blue() > 200 && c.red() < 60 && c.green() < 60; };
  // The item by itself, one unit a pixel, 10 pixels round it.
  auto itemAlone = [&] {
    QImage image(int(r.width() + 20), int(r.height() + 20), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(10 - r.x(), 10 - r.y());
    square->paint(&painter, nullptr, nullptr);
    return image;
  };
  auto previewAlone = [&] {
    QImage image(int(r.width() + 20), int(r.height() + 20), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(10 - r.x(), 10 - r.y());
    painter.setTransform(preview->itemTransform(square), true);
    preview->paint(&painter, nullptr, nullptr);
    return image;
  };
  for (const bool selected : {true, false}) {
    square->SetSelected(selected);
    EXPECT_EQ(preview->isVisible(), selected);
    EXPECT_EQ(square->PreviewDrawsHandles(), true);
    const QImage item = itemAlone(), drawn = previewAlone();
    for (const QPointF& corner : {r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()}) {
      const QPoint at = (corner - r.topLeft() + QPointF(10, 10)).toPoint();
      EXPECT_FALSE(isBlue(item.pixelColor(at))) << selected << " " << at.x() << "," << at.y();
      EXPECT_EQ(isBlue(drawn.pixelColor(at)), selected) << at.x() << "," << at.y();
      EXPECT_EQ(square->HandleAt(corner) >= 0, selected);
    }
  }
}

// Once the controller has taken its preview away, the item reports no drag.
TEST_F(ShapePreviewItemsTest, AnItemWithoutItsPreviewReportsNoDrag) {
  auto* square = qobject_cast<Vyk::SquareAnnotationViewItem*>(m_items[0]);
  ASSERT_TRUE(square);
  QPointer<QObject> preview = square->GetShapeDragPrediction();
  square->DeletePrediction();
  EXPECT_FALSE(square->GetPrediction());
  square->DeletePrediction(); // a second time does nothing
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(preview.isNull());
  QSignalSpy itemMoved(square, &Vyk::AnnotationViewItem::ItemMoved);
  const QPointF onBorder = square->mapToScene(QPointF(10, 50));
  Send(square, QEvent::GraphicsSceneMousePress, onBorder, Qt::LeftButton);
  Send(square, QEvent::GraphicsSceneMouseMove, onBorder + QPointF(-20, 15), Qt::LeftButton);
  Send(square, QEvent::GraphicsSceneMouseRelease, onBorder + QPointF(-20, 15), Qt::NoButton);
  EXPECT_EQ(itemMoved.count(), 0);
}

// A shape item as its kinds see it: the border width, dash pattern and
// interior colour it keeps for drawing.
class KeptDrawingValuesSquare : public Vyk::SquareAnnotationViewItem {
public:
  using AnnotationViewItem::m_borderDashPattern;
  using GeometricalShapeAnnotationViewItem::m_fillColor;
  using GeometricalShapeAnnotationViewItem::m_penThickness;
  using SquareAnnotationViewItem::SquareAnnotationViewItem;
};
class KeptDrawingValuesCircle : public Vyk::CircleAnnotationViewItem {
public:
  using AnnotationViewItem::m_borderDashPattern;
  using CircleAnnotationViewItem::CircleAnnotationViewItem;
  using GeometricalShapeAnnotationViewItem::m_fillColor;
  using GeometricalShapeAnnotationViewItem::m_penThickness;
};
class KeptDrawingValuesLine : public Vyk::LineAnnotationViewItem {
public:
  using AnnotationViewItem::m_borderDashPattern;
  using GeometricalShapeAnnotationViewItem::m_fillColor;
  using GeometricalShapeAnnotationViewItem::m_penThickness;
  using LineAnnotationViewItem::LineAnnotationViewItem;
};

TEST_F(ShapePreviewItemsTest, AShapeKeepsItsBorderWidthInWholePointsItsDashesAndItsInteriorColour) {
  auto squareModel = std::dynamic_pointer_cast<Vyk::SquareAnnotation>(m_items[0]->GetAnnotation());
  auto circleModel = std::dynamic_pointer_cast<Vyk::CircleAnnotation>(m_items[1]->GetAnnotation());
  ASSERT_TRUE(squareModel);
  ASSERT_TRUE(circleModel);
  std::unique_ptr<KeptDrawingValuesSquare> square(
      new KeptDrawingValuesSquare(squareModel, m_items[0]->GetPageItem(), m_items[0]->parentItem()));
  std::unique_ptr<KeptDrawingValuesCircle> circle(
      new KeptDrawingValuesCircle(circleModel, m_items[1]->GetPageItem(), m_items[1]->parentItem()));
  // The circle's stored dash pattern is read at its making; the square has none.
  EXPECT_EQ(circle->m_borderDashPattern.dashes, QVector<double>({4, 1}));
  EXPECT_EQ(circle->m_borderDashPattern.phase, 0);
  // From the models: the square's /W 2, the circle's default 1; neither has
  // an interior colour, which reads as transparent.
  EXPECT_EQ(square->m_penThickness, 2);
  EXPECT_EQ(circle->m_penThickness, 1);
  EXPECT_EQ(square->m_fillColor, QColor(Qt::transparent));
  EXPECT_EQ(circle->m_fillColor, QColor(Qt::transparent));

  const struct {
    double width;
    int kept;
  } widths[] = {{4.9, 4}, {0.5, 0}, {3, 3}, {-2.7, -2}, {std::nan(""), 1}, {1e12, 1}, {-1e12, 1}};
  for (const auto& w : widths) {
    square->SetPenThickness(w.width);
    EXPECT_EQ(square->m_penThickness, w.kept) << w.width;
  }
  square->SetFillColor(QColor(10, 20, 30));
  EXPECT_EQ(square->m_fillColor, QColor(10, 20, 30));
  circle->SetFillColor(QColor());
  EXPECT_FALSE(circle->m_fillColor.isValid());
  auto lineModel = std::dynamic_pointer_cast<Vyk::LineAnnotation>(m_items[2]->GetAnnotation());
  ASSERT_TRUE(lineModel);
  std::unique_ptr<KeptDrawingValuesLine> line(
      new KeptDrawingValuesLine(lineModel, m_items[2]->GetPageItem(), m_items[2]->parentItem()));
  EXPECT_EQ(line->m_penThickness, 2);
  EXPECT_EQ(line->m_borderDashPattern.dashes, QVector<double>({3, 2}));
  EXPECT_EQ(line->m_fillColor, QColor(0, 255, 0));
  // The square's dash pattern is empty and takes what it is given.
  EXPECT_TRUE(square->m_borderDashPattern.dashes.isEmpty());
  EXPECT_EQ(square->m_borderDashPattern.phase, 0);
  Vyk::DashPattern dashed;
  dashed.dashes = {3, 2};
  dashed.phase = 1;
  square->SetBorderDashPattern(dashed);
  EXPECT_EQ(square->m_borderDashPattern.dashes, QVector<double>({3, 2}));
  EXPECT_EQ(square->m_borderDashPattern.phase, 1);
  // Both are Qt slots, so the panels' signals can reach them.
  EXPECT_GE(square->metaObject()->indexOfSlot("SetPenThickness(double)"), 0);
  EXPECT_GE(square->metaObject()->indexOfSlot("SetFillColor(QColor)"), 0);
}

TEST_F(ShapePreviewItemsTest, ALineKeepsItsEndingSymbolsAndPreviewsThem) {
  auto* line = qobject_cast<Vyk::LineAnnotationViewItem*>(m_items[2]);
  ASSERT_TRUE(line);
  EXPECT_EQ(line->GetStartStyle(), Vyk::LINE_ENDING_OPEN_ARROW);
  EXPECT_EQ(line->GetEndStyle(), Vyk::LINE_ENDING_CIRCLE);
  EXPECT_EQ(line->GetPenThickness(), 2);
  // The library grows the rectangle around the symbols it draws, so the
  // expectations are page points taken into the item. The circle has the
  // radius width + 2.5 about the end point (300, 392).
  const QPointF o = line->pos();
  ExpectPreviewRectNear(line->GetEndOutline().boundingRect(), QRectF(295.5, 387.5, 9, 9).translated(-o), 0.01);
  // The open arrow's tip is the start point (100, 392); its wings reach
  // along the line.
  const QRectF arrow = line->GetStartOutline().boundingRect().translated(o);
  EXPECT_NEAR(arrow.left(), 100, 0.01);
  EXPECT_GT(arrow.right(), 105);
  EXPECT_LT(arrow.top(), 392);
  EXPECT_GT(arrow.bottom(), 392);
  // The symbols are the ones the free-text callout and the panels draw.
  const QPainterPath expected =
      Vyk::GetLineEndingPath(QLineF(QPointF(100, 392), QPointF(300, 392)), Vyk::LINE_ENDING_OPEN_ARROW, 2, 9)
          .translated(-o);
  EXPECT_EQ(line->GetStartOutline(), expected);

  // Dragged, the preview shows the line and both symbols moved by the step.
  const QPointF mid = line->mapToScene(line->mapFromParent(QPointF(200, 392)));
  const QList<QPolygonF> shown = Dragged(line, mid, mid + QPointF(15, 25));
  const QPainterPath outline = line->GetShapeOutline();
  const QList<QPolygonF> want = outline.translated(15, 25).toSubpathPolygons();
  ASSERT_EQ(shown.size(), 1 + want.size());
  for (int i = 0; i < want.size(); ++i)
    EXPECT_EQ(shown[i + 1], want[i]) << i;
  QRectF drawn = QRectF(QPointF(100, 392), QPointF(300, 392)).translated(-o);
  drawn |= line->GetStartOutline().boundingRect();
  drawn |= line->GetEndOutline().boundingRect();
  ExpectPreviewRectNear(outline.boundingRect(), drawn, 0.01);
  Release(line, mid);

  // The slots: a third end changes nothing; None empties an end; the pen
  // thickness is taken in whole points and resizes the symbols.
  const QPainterPath start = line->GetStartOutline();
  line->SetLineEnding(2, Vyk::LINE_ENDING_SQUARE);
  EXPECT_EQ(line->GetStartOutline(), start);
  EXPECT_EQ(line->GetEndStyle(), Vyk::LINE_ENDING_CIRCLE);
  line->SetLineEnding(1, Vyk::LINE_ENDING_NONE);
  EXPECT_TRUE(line->GetEndOutline().isEmpty());
  line->SetLineEndings(Vyk::LINE_ENDING_NONE, Vyk::LINE_ENDING_CIRCLE);
  EXPECT_TRUE(line->GetStartOutline().isEmpty());
  line->SetPenThickness(4.9);
  EXPECT_EQ(line->GetPenThickness(), 4);
  // The new thickness also gave the item a new place (its symbols' box).
  ExpectPreviewRectNear(line->GetEndOutline().boundingRect(), QRectF(293.5, 385.5, 13, 13).translated(-line->pos()),
                        0.01);
}

// A new ending or thickness makes the item's rectangle what the line draws:
// its end points and symbols, grown by the pen thickness; new end points
// put it back on the model's rectangle and move its hits and symbols there.
TEST_F(ShapePreviewItemsTest, ALinesRectangleFollowsItsSymbolsAndItsNewEndPoints) {
  auto* line = qobject_cast<Vyk::LineAnnotationViewItem*>(m_items[2]);
  ASSERT_TRUE(line);
  const QPointF start(100, 392), end(300, 392);
  EXPECT_EQ(line->mapToParent(line->GetEndPoints().p1()), start);
  EXPECT_EQ(line->mapToParent(line->GetEndPoints().p2()), end);
  auto pageRect = [&]() {
    const Vyk::RectAUS r = line->GetPageRect();
    return QRectF(r.x, r.y, r.width, r.height);
  };
  const QRectF arrow = Vyk::GetLineEndingPath(QLineF(start, end), Vyk::LINE_ENDING_OPEN_ARROW, 2, 9).boundingRect();
  struct Case {
    quint32 which;
    Vyk::LINE_ENDING_STYLE style;
    QRectF expected; // page points
  };
  const Case cases[] = {
      // The circle's box (radius 4.5 about the end) and the arrow, grown by 2.
      {1, Vyk::LINE_ENDING_CIRCLE, (arrow | QRectF(295.5, 387.5, 9, 9)).adjusted(-2, -2, 2, 2)},
      // Without the circle: the arrow and the line.
      {1, Vyk::LINE_ENDING_NONE, (arrow | QRectF(start, end)).adjusted(-2, -2, 2, 2)},
      // Without either: the line alone.
      {0, Vyk::LINE_ENDING_NONE, QRectF(98, 390, 204, 4)},
      // A third end changes nothing.
      {2, Vyk::LINE_ENDING_SQUARE, QRectF(98, 390, 204, 4)},
  };
  for (const Case& c : cases) {
    line->SetLineEnding(c.which, c.style);
    ExpectPreviewRectNear(pageRect(), c.expected, 0.01);
    EXPECT_EQ(line->GetRect().topLeft(), QPointF(0, 0));
    EXPECT_EQ(line->mapToParent(line->GetEndPoints().p1()), start) << "the line stays where it is";
  }
  line->SetPenThickness(6);
  ExpectPreviewRectNear(pageRect(), QRectF(94, 386, 212, 12), 0.01);

  // New end points: the item goes back onto the model's rectangle (the
  // library grew it around the symbols it drew); the hits and symbols follow
  // the points.
  QSignalSpy announced(line, &Vyk::LineAnnotationViewItem::LineCoordindatesChanged);
  line->SetLineEndings(Vyk::LINE_ENDING_SQUARE, Vyk::LINE_ENDING_NONE);
  const QPointF a(120, 380), b(250, 300);
  line->SetCoordinates(Vyk::PointAUS(a.x(), a.y()), Vyk::PointAUS(b.x(), b.y()));
  const Vyk::RectAUS model = line->GetAnnotation()->GetBoundingRect();
  ExpectPreviewRectNear(pageRect(), QRectF(model.x, model.y, model.width, model.height), 0.01);
  EXPECT_GT(model.width, 220 - 0.01);
  EXPECT_EQ(line->mapToParent(line->GetEndPoints().p1()), a);
  EXPECT_EQ(line->mapToParent(line->GetEndPoints().p2()), b);
  EXPECT_TRUE(line->contains(line->mapFromParent((a + b) / 2)));
  EXPECT_FALSE(line->contains(line->mapFromParent(QPointF(200, 392)))) << "the old line no longer hits";
  const QPainterPath square = Vyk::GetLineEndingPath(QLineF(a, b), Vyk::LINE_ENDING_SQUARE, 6, 9);
  EXPECT_EQ(line->GetStartOutline(), square.translated(-line->pos()));
  EXPECT_EQ(announced.count(), 0) << "nothing is reported: the controller wrote the points";
}

// An unfilled square is hit along the border of the inner rectangle it is
// given, not along the one it had.
TEST_F(ShapePreviewItemsTest, ASquareIsHitAlongTheInnerRectangleItIsGiven) {
  auto* square = qobject_cast<Vyk::SquareAnnotationViewItem*>(m_items[0]);
  ASSERT_TRUE(square);
  // Item at (100, 92), 100 x 100; /RD 10 leaves (110, 102, 80, 80).
  auto hits = [&](double x, double y) { return square->contains(square->mapFromParent(QPointF(x, y))); };
  EXPECT_TRUE(hits(110, 140));
  EXPECT_FALSE(hits(130, 140));
  EXPECT_FALSE(hits(150, 142));
  square->SetInnerRect(Vyk::RectAUS(130, 122, 40, 40));
  EXPECT_FALSE(hits(110, 140));
  EXPECT_TRUE(hits(130, 140));
  EXPECT_TRUE(hits(150, 162));
  EXPECT_FALSE(hits(150, 142));
  EXPECT_EQ(square->pos(), QPointF(100, 92));
  // An empty one leaves the whole rectangle to hit.
  square->SetInnerRect(Vyk::RectAUS(0, 0, 0, 0));
  EXPECT_TRUE(hits(150, 142));
}

// Squares, circles and lines keep their preview's frame on the rectangle
// they lay and store it with room for the handles centred on its corners: a
// shown preview answers over that whole grown rectangle, at every zoom.
TEST_F(ShapePreviewItemsTest, EveryShapesPreviewStoresItsFrameWithTheHandlesRoom) {
  const QRectF r(3, 4, 50, 30);
  for (const qreal zoom : {1.0, 2.0}) {
    m_items[0]->GetPageItem()->setScale(zoom);
    for (Vyk::AnnotationViewItem* item : m_items) {
      auto* shape = qobject_cast<Vyk::GeometricalShapeAnnotationViewItem*>(item);
      ASSERT_TRUE(shape);
      Vyk::GeometricalShapeAnnotationPrediction* preview = shape->GetShapePrediction();
      ASSERT_TRUE(preview);
      preview->SetBoundingRect(r);
      const qreal h = 6.0 / zoom;
      const QRectF grown = r.adjusted(-h / 2, -h / 2, h / 2, h / 2);
      EXPECT_EQ(preview->GetRect(), r) << zoom;
      const QVector<QRectF> handles = preview->GetHandleRects();
      ASSERT_EQ(handles.size(), 4);
      EXPECT_EQ(handles[0], QRectF(grown.topLeft(), QSizeF(h, h))) << zoom;
      EXPECT_EQ(handles[3], QRectF(grown.bottomRight() - QPointF(h, h), QSizeF(h, h))) << zoom;
      EXPECT_EQ(preview->shape().boundingRect(), grown) << zoom;
      EXPECT_TRUE(preview->shape().contains(r.center())) << zoom;
      EXPECT_TRUE(preview->shape().contains(grown.topLeft() + QPointF(h / 4, h / 4))) << zoom;
    }
  }
  m_items[0]->GetPageItem()->setScale(1);
}

// The interior colour the square is given decides where it is hit: filled,
// anywhere in it; unfilled again, along its border only.
TEST_F(ShapePreviewItemsTest, ASquaresFillColourDecidesWhereItIsHit) {
  auto* square = qobject_cast<Vyk::SquareAnnotationViewItem*>(m_items[0]);
  ASSERT_TRUE(square);
  auto hits = [&](double x, double y) { return square->contains(square->mapFromParent(QPointF(x, y))); };
  // Item at (100, 92), 100 x 100; /RD 10 leaves (110, 102, 80, 80).
  ASSERT_FALSE(hits(150, 142));
  square->SetFillColor(QColor(255, 0, 0));
  EXPECT_TRUE(hits(150, 142));
  EXPECT_TRUE(hits(110, 140));
  square->SetFillColor(Qt::transparent);
  EXPECT_FALSE(hits(150, 142));
  EXPECT_TRUE(hits(110, 140));
  EXPECT_EQ(square->pos(), QPointF(100, 92));
}

// A resized unfilled square is hit along the border it has now, not along
// the one it had before the resize.
TEST_F(ShapePreviewItemsTest, AResizedSquareIsHitAlongItsNewBorder) {
  AppTest::ModalAnswerer modal;
  auto* square = qobject_cast<Vyk::SquareAnnotationViewItem*>(m_items[0]);
  ASSERT_TRUE(square);
  const auto model = square->GetAnnotation();
  // Item at (100, 92), 100 x 100; /RD 10 leaves (110, 102, 80, 80).
  ASSERT_TRUE(square->contains(square->mapFromParent(QPointF(190, 140))));
  m_session->controller->ProcessBoundingRectSizeChangeRequest(1, square, Vyk::RectAUS(100, 92, 200, 200));
  ASSERT_TRUE(modal.errors.isEmpty()) << modal.errors.join("; ").toStdString();
  Vyk::AnnotationViewItem* now = m_session->controller->FindAnnotationViewItem(model);
  ASSERT_EQ(now, square) << "the same item, placed again";
  // The differences stay: the inner rectangle is (110, 102, 180, 180).
  auto hits = [&](double x, double y) { return now->contains(now->mapFromParent(QPointF(x, y))); };
  EXPECT_TRUE(hits(290, 200)) << "the new right side";
  EXPECT_TRUE(hits(200, 282)) << "the new bottom";
  EXPECT_FALSE(hits(190, 140)) << "the old right side, inside now";
  EXPECT_FALSE(hits(200, 192)) << "the old bottom";
}

// A circle's preview keeps the circle's own dashes; a size given to it
// changes the circle's frame, and nothing of the square's, which is its
// frame.
TEST_F(ShapePreviewItemsTest, PreviewSizesAndTheCirclesDashes) {
  auto* circle = qobject_cast<Vyk::GeometricalShapeAnnotationViewItem*>(m_items[1]);
  auto* square = qobject_cast<Vyk::GeometricalShapeAnnotationViewItem*>(m_items[0]);
  ASSERT_TRUE(circle && square);
  auto* circlePreview = qobject_cast<Vyk::CirclePredictionItem*>(circle->GetShapePrediction());
  ASSERT_TRUE(circlePreview);
  EXPECT_EQ(circlePreview->GetBorderDashPattern().dashes, QVector<double>({4, 1}));
  const QRectF r(0, 0, 50, 30);
  for (Vyk::GeometricalShapeAnnotationPrediction* preview :
       {circle->GetShapePrediction(), square->GetShapePrediction()})
    preview->SetBoundingRect(r);
  circlePreview->SetSize(80, 40);
  EXPECT_EQ(circlePreview->shape().boundingRect(), QRectF(-3, -3, 80, 40));
  square->GetShapePrediction()->SetSize(80, 40);
  EXPECT_EQ(square->GetShapePrediction()->shape().boundingRect(), QRectF(-3, -3, 56, 36));
}

TEST_F(ShapePreviewItemsTest, ALineWithLeaderLinesIsPreviewedBetweenThem) {
  auto* line = qobject_cast<Vyk::LineAnnotationViewItem*>(m_items[3]);
  ASSERT_TRUE(line);
  EXPECT_TRUE(line->GetStartOutline().isEmpty());
  EXPECT_TRUE(line->GetEndOutline().isEmpty());
  // Item at (90, 562). LL 10, LLE 5, LLO 2: the leader lines reach from
  // PDF y 202 to 217, the line is drawn at 212.
  EXPECT_EQ(line->pos(), QPointF(90, 562));
  const QList<QPolygonF> outline = line->GetShapeOutline().toSubpathPolygons();
  ASSERT_EQ(outline.size(), 3);
  EXPECT_EQ(outline[0], QPolygonF(QVector<QPointF>{{10, 28}, {10, 13}}));
  EXPECT_EQ(outline[1], QPolygonF(QVector<QPointF>{{210, 28}, {210, 13}}));
  EXPECT_EQ(outline[2], QPolygonF(QVector<QPointF>{{10, 18}, {210, 18}}));
}

TEST(ShapeVertexSlotsTest, RescaledVerticesAreHitWithoutReadingThemBack) {
  AppTest::StartPdfLibrary();
  Vyk::SetUIScaleFactor(1);
  EditingSession s(AppTest::AnnotationKindsFixture());
  s.ShowPages(1);
  Vyk::PolyLineAnnotationViewItem* polyline = nullptr;
  Vyk::PolygonAnnotationViewItem* polygon = nullptr;
  for (Vyk::AnnotationViewItem* item : s.controller->GetViewItems()) {
    if (auto* p = qobject_cast<Vyk::PolyLineAnnotationViewItem*>(item))
      polyline = p;
    if (auto* p = qobject_cast<Vyk::PolygonAnnotationViewItem*>(item))
      polygon = p;
  }
  ASSERT_TRUE(polyline && polygon);
  // The polyline's rectangle is [95 95 305 205]: the item sits at (95, 587).
  const QPointF at = polyline->pos();
  EXPECT_TRUE(polyline->contains(polyline->mapFromScene(QPointF(150, 642))));
  polyline->SetPolyLinePoints({Vyk::PointAUS(100, 692), Vyk::PointAUS(300, 692)});
  EXPECT_EQ(polyline->pos(), at);
  ASSERT_EQ(polyline->GetStrokes().size(), 1);
  EXPECT_EQ(polyline->GetStrokes()[0], QPolygonF(QVector<QPointF>({QPointF(100, 692) - at, QPointF(300, 692) - at})));
  // The old first edge no longer hits; the new straight one does.
  EXPECT_FALSE(polyline->contains(polyline->mapFromScene(QPointF(150, 642))));
  EXPECT_TRUE(polyline->contains(polyline->mapFromScene(QPointF(200, 692))));

  // A polygon's vertices close: the edge from the last back to the first
  // hits, and so does the new inside; the old inside no longer does.
  const QPointF p0 = polygon->pos();
  polygon->SetPolygonPoints({Vyk::PointAUS(400, 692), Vyk::PointAUS(500, 692), Vyk::PointAUS(500, 612)});
  ASSERT_EQ(polygon->GetStrokes().size(), 1);
  EXPECT_EQ(polygon->GetStrokes()[0].size(), 3);
  EXPECT_TRUE(polygon->contains(polygon->mapFromScene(QPointF(450, 652))));
  EXPECT_TRUE(polygon->contains(polygon->mapFromScene(QPointF(480, 680))));
  EXPECT_FALSE(polygon->contains(polygon->mapFromScene(QPointF(420, 630))));
  EXPECT_TRUE(polygon->shape().contains(polygon->mapFromScene(QPointF(480, 680)))) << "its shape says the same";
  EXPECT_FALSE(polygon->shape().contains(polygon->mapFromScene(QPointF(420, 630))));
  EXPECT_EQ(polygon->pos(), p0);
}

// A link reads its action once, when its pictures are made: hovering and
// following use that one reading, so a change behind its back shows only
// after the item is renewed.
TEST(LinkActionCacheTest, ALinkReadsItsActionOnceAndHoversOnWhatItRead) {
  AppTest::StartPdfLibrary();
  Vyk::SetUIScaleFactor(1);
  EditingSession s(AppTest::AnnotationKindsFixture());
  s.ShowPages(1);
  AppTest::FakeDocView view;
  Vyk::LinkAnnotationViewItem* link = nullptr;
  for (Vyk::AnnotationViewItem* item : s.controller->GetViewItems())
    if (auto* l = qobject_cast<Vyk::LinkAnnotationViewItem*>(item))
      if (!link)
        link = l;
  ASSERT_TRUE(link);
  link->SetView(&view);
  auto hover = [&]() {
    QSignalSpy shown(link, &Vyk::AnnotationViewItem::ShowAnnotationToolTip);
    QGraphicsSceneHoverEvent enter(QEvent::GraphicsSceneHoverEnter);
    s.scene.sendEvent(link, &enter);
    QGraphicsSceneHoverEvent leave(QEvent::GraphicsSceneHoverLeave);
    s.scene.sendEvent(link, &leave);
    EXPECT_EQ(shown.count(), 1);
    return shown.isEmpty() ? QString() : shown.at(0).at(0).value<Vyk::AnnotationToolTipData>().content;
  };
  const QString first = hover();
  EXPECT_TRUE(first.startsWith("Link action: Go to URI https://example.org/x")) << first.toStdString();
  {
    // The action goes, behind the item's back.
    Vyk::PdfDocument* document = s.document.get();
    Vyk::ConversionDocument::NativeAccess lock(document);
    auto dal = std::dynamic_pointer_cast<MUZ::DAL::Link>(link->GetAnnotation()->GetDALAnnotation());
    ASSERT_TRUE(dal);
    dal->SetAction(nullptr);
  }
  // Hover after hover shows what was read, not a new reading.
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(hover(), first) << i;
  // Renewed, it reads again: no action now, and no destination either.
  link->UpdateBackgroundImages();
  const QString renewed = hover();
  EXPECT_TRUE(renewed.startsWith("Unknown")) << renewed.toStdString();
  EXPECT_FALSE(renewed.contains("https://")) << renewed.toStdString();
}

// What the scene itself delivers (no item named): a press goes to the
// topmost item whose shape holds the point.
class ShapePreviewSceneTest : public ShapePreviewItemsTest {
protected:
  void ToScene(QEvent::Type type, const QPointF& at, Qt::MouseButtons buttons,
               Qt::MouseButton button = Qt::LeftButton) {
    QGraphicsSceneMouseEvent event(type);
    event.setScenePos(at);
    event.setLastScenePos(m_last);
    event.setScreenPos(at.toPoint());
    event.setButtonDownScenePos(button, m_down);
    if (type == QEvent::GraphicsSceneMousePress || type == QEvent::GraphicsSceneMouseDoubleClick)
      event.setButtonDownScenePos(button, m_down = at);
    event.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : button);
    event.setButtons(buttons);
    event.setAccepted(false);
    QCoreApplication::sendEvent(&m_session->scene, &event);
    m_last = at;
  }
  void Click(const QPointF& at) {
    ToScene(QEvent::GraphicsSceneMousePress, at, Qt::LeftButton);
    ToScene(QEvent::GraphicsSceneMouseRelease, at, Qt::NoButton);
  }
  void DragOnScene(const QPointF& from, const QPointF& to) {
    ToScene(QEvent::GraphicsSceneMousePress, from, Qt::LeftButton);
    ToScene(QEvent::GraphicsSceneMouseMove, (from + to) / 2, Qt::LeftButton);
    ToScene(QEvent::GraphicsSceneMouseMove, to, Qt::LeftButton);
    ToScene(QEvent::GraphicsSceneMouseRelease, to, Qt::NoButton);
  }
  QPointF m_last, m_down;
};

// Unselected, the square takes the press that selects it; selected, its
// preview takes presses on its body and on its handles itself (it grabs the
// mouse), and the item's requests follow from the preview's reports.
TEST_F(ShapePreviewSceneTest, ASelectedShapesPreviewTakesItsPressesItself) {
  auto* square = qobject_cast<Vyk::SquareAnnotationViewItem*>(m_items[0]);
  ASSERT_TRUE(square);
  Vyk::GeometricalShapeAnnotationPrediction* preview = square->GetShapeDragPrediction();
  ASSERT_TRUE(preview);
  QSignalSpy moved(square, &Vyk::AnnotationViewItem::ItemMoved);
  QSignalSpy resized(square, &Vyk::AnnotationViewItem::BoundingRectChanged);
  QSignalSpy clicked(preview, &Vyk::GeometricalShapeAnnotationPrediction::PredictionClicked);
  EXPECT_FALSE(preview->IsTakingInput());
  const QPointF border = square->mapToScene(QPointF(10, 50));
  ToScene(QEvent::GraphicsSceneMousePress, border, Qt::LeftButton);
  EXPECT_EQ(m_session->scene.mouseGrabberItem(), square) << "hidden, the preview takes nothing";
  EXPECT_EQ(square->GetState(), Vyk::AnnotationViewItem::Pressed);
  ToScene(QEvent::GraphicsSceneMouseRelease, border, Qt::NoButton);
  EXPECT_EQ(clicked.count(), 1) << "the item hands its press to the preview";
  ASSERT_TRUE(square->IsSelected()) << "the click selected it";
  EXPECT_TRUE(preview->IsTakingInput());
  EXPECT_NE(square->GetState(), Vyk::AnnotationViewItem::Pressed);

  // Body drag on the preview.
  ToScene(QEvent::GraphicsSceneMousePress, border, Qt::LeftButton);
  EXPECT_EQ(m_session->scene.mouseGrabberItem(), preview);
  EXPECT_EQ(square->GetState(), Vyk::AnnotationViewItem::Pressed) << "the item shows its down look";
  ToScene(QEvent::GraphicsSceneMouseMove, border + QPointF(10, 10), Qt::LeftButton);
  EXPECT_TRUE(square->IsPredictionDragged());
  ToScene(QEvent::GraphicsSceneMouseMove, border + QPointF(-20, 15), Qt::LeftButton);
  ToScene(QEvent::GraphicsSceneMouseRelease, border + QPointF(-20, 15), Qt::NoButton);
  EXPECT_FALSE(square->IsPredictionDragged());
  ASSERT_EQ(moved.count(), 1);
  const auto offset = moved.at(0).at(2).value<Vyk::OffsetAUS>();
  EXPECT_NEAR(offset.dx, -20 / Vyk::BasicPageItem::GetPixelsPerPoint(), 1e-6);
  EXPECT_NEAR(offset.dy, 15 / Vyk::BasicPageItem::GetPixelsPerPoint(), 1e-6);
  ASSERT_TRUE(square->IsSelected());

  // Handle drag on the preview: the bottom-right handle's outer half lies
  // beyond the item's own rectangle, and is taken there too.
  const qreal h = preview->GetHandleSize();
  const QPointF handle = square->mapToScene(square->GetRect().bottomRight() + QPointF(h / 3, h / 3));
  EXPECT_EQ(preview->RegionAt(preview->mapFromScene(handle)), Vyk::GeometricalShapeAnnotationPrediction::BottomRight);
  DragOnScene(handle, handle + QPointF(30, 30));
  ASSERT_EQ(resized.count(), 1);
  EXPECT_GT(resized.at(0).at(2).value<Vyk::RectAUS>().width, 100);
  EXPECT_EQ(moved.count(), 1);

  // Hovered, the preview tells its regions by the cursor.
  struct {
    QPointF at;
    int region;
    Qt::CursorShape cursor;
  } const hovers[] = {
      {square->GetRect().topLeft(), Vyk::GeometricalShapeAnnotationPrediction::TopLeft, Qt::SizeFDiagCursor},
      {square->GetRect().topRight(), Vyk::GeometricalShapeAnnotationPrediction::TopRight, Qt::SizeBDiagCursor},
      {square->GetRect().bottomRight(), Vyk::GeometricalShapeAnnotationPrediction::BottomRight, Qt::SizeFDiagCursor},
      {square->GetRect().bottomLeft(), Vyk::GeometricalShapeAnnotationPrediction::BottomLeft, Qt::SizeBDiagCursor},
      {QPointF(10, 50), Vyk::GeometricalShapeAnnotationPrediction::Body, Qt::ArrowCursor},
  };
  for (const auto& hover : hovers) {
    ToScene(QEvent::GraphicsSceneMouseMove, square->mapToScene(hover.at), Qt::NoButton);
    EXPECT_EQ(preview->GetHitRegion(), hover.region) << hover.at.x() << "," << hover.at.y();
    EXPECT_EQ(preview->cursor().shape(), hover.cursor) << hover.region;
  }
  ToScene(QEvent::GraphicsSceneMousePress, square->mapToScene(QPointF(10, 50)), Qt::LeftButton);
  EXPECT_EQ(preview->cursor().shape(), Qt::SizeAllCursor) << "a body press";
  ToScene(QEvent::GraphicsSceneMouseRelease, square->mapToScene(QPointF(10, 50)), Qt::NoButton);
  EXPECT_EQ(preview->cursor().shape(), Qt::ArrowCursor);

  // Beside the frame, within the preview's own bounds but off its shape and
  // handles, nothing of the square is hit.
  const QPointF beside =
      square->mapToScene(QPointF(square->GetRect().right() + 1.5 * h, square->GetRect().center().y()));
  ASSERT_TRUE(preview->mapRectToScene(preview->boundingRect()).contains(beside));
  ToScene(QEvent::GraphicsSceneMousePress, beside, Qt::LeftButton);
  EXPECT_NE(m_session->scene.mouseGrabberItem(), preview);
  EXPECT_NE(m_session->scene.mouseGrabberItem(), square);
  ToScene(QEvent::GraphicsSceneMouseRelease, beside, Qt::NoButton);
}

// The press that selects a shape reaches its item; the second press of a
// double click then lands on the shown preview, which the scene gives as a
// plain press: it is still the item's double click. A real double click on
// the shown preview is one too.
TEST_F(ShapePreviewSceneTest, ADoubleClickOnAShapeIsTheItemsWhoeverTakesIt) {
  auto* square = qobject_cast<Vyk::SquareAnnotationViewItem*>(m_items[0]);
  ASSERT_TRUE(square);
  QSignalSpy doubled(square, &Vyk::AnnotationViewItem::DoubleClicked);
  const QPointF border = square->mapToScene(QPointF(10, 50));
  Click(border);
  ASSERT_TRUE(square->IsSelected());
  ToScene(QEvent::GraphicsSceneMouseDoubleClick, border, Qt::LeftButton);
  ToScene(QEvent::GraphicsSceneMouseRelease, border, Qt::NoButton);
  EXPECT_EQ(doubled.count(), 1);
  Click(border);
  ToScene(QEvent::GraphicsSceneMouseDoubleClick, border, Qt::LeftButton);
  ToScene(QEvent::GraphicsSceneMouseRelease, border, Qt::NoButton);
  EXPECT_EQ(doubled.count(), 2);
  // A single press on the shown preview is no double click.
  Click(border + QPointF(20, 20));
  EXPECT_EQ(doubled.count(), 2);
}

// The view's mode decides before the preview: a placing tool's press falls
// through to the page, the delete tool's hover turns the preview's frame
// red and its click asks for the deletion; an item set to take no buttons
// has a preview that takes none either.
TEST_F(ShapePreviewSceneTest, TheViewsModeDecidesWhatTheShownPreviewTakes) {
  auto* square = qobject_cast<Vyk::SquareAnnotationViewItem*>(m_items[0]);
  ASSERT_TRUE(square);
  Vyk::GeometricalShapeAnnotationPrediction* preview = square->GetShapeDragPrediction();
  AppTest::FakeDocView view;
  square->SetView(&view);
  square->SetSelected(true);
  // The controller would delete the square on the delete tool's click.
  QObject::disconnect(square, &Vyk::AnnotationViewItem::Clicked, nullptr, nullptr);
  const QPointF border = square->mapToScene(QPointF(10, 50));
  QSignalSpy deleted(preview, &Vyk::GeometricalShapeAnnotationPrediction::DeleteAnnotation);
  QSignalSpy activated(square, &Vyk::AnnotationViewItem::AnnotationActivated);

  view.mode.mode = 3;
  view.mode.tool = 2; // the sticky note is placed, over the shape too
  ToScene(QEvent::GraphicsSceneMousePress, border, Qt::LeftButton);
  EXPECT_NE(m_session->scene.mouseGrabberItem(), preview);
  EXPECT_NE(m_session->scene.mouseGrabberItem(), square);
  ToScene(QEvent::GraphicsSceneMouseRelease, border, Qt::NoButton);
  EXPECT_EQ(activated.count(), 0);

  view.mode.tool = 11; // the delete tool
  const QPointF away = square->mapToScene(QPointF(-40, -40));
  ToScene(QEvent::GraphicsSceneMouseMove, away, Qt::NoButton);
  ToScene(QEvent::GraphicsSceneMouseMove, border, Qt::NoButton);
  EXPECT_TRUE(preview->IsDeleteHover());
  // The shown preview lies above its item, beside it in the layer: the
  // hover is the preview's alone.
  EXPECT_FALSE(square->IsDeleteHovered());
  DragOnScene(border, border + QPointF(30, 0));
  EXPECT_EQ(deleted.count(), 0) << "a drag deletes nothing";
  Click(border);
  EXPECT_EQ(deleted.count(), 1);
  ToScene(QEvent::GraphicsSceneMouseMove, away, Qt::NoButton);
  EXPECT_FALSE(preview->IsDeleteHover());
  EXPECT_FALSE(square->IsDeleteHovered());

  view.mode.mode = 1;
  view.mode.tool = 0;
  square->SetItemAcceptedMouseButtons(Qt::NoButton);
  EXPECT_FALSE(preview->IsTakingInput());
  ToScene(QEvent::GraphicsSceneMousePress, border, Qt::LeftButton);
  EXPECT_NE(m_session->scene.mouseGrabberItem(), preview);
  EXPECT_NE(m_session->scene.mouseGrabberItem(), square);
  ToScene(QEvent::GraphicsSceneMouseRelease, border, Qt::NoButton);
  square->SetItemAcceptedMouseButtons(Qt::LeftButton);
  EXPECT_TRUE(preview->IsTakingInput());
  square->SetView(nullptr);
}

// Hidden and shown again, a selected shape shows its frame and handles
// again (its preview takes presses again); an unselected one shows none.
TEST_F(ShapePreviewSceneTest, ASelectedShapeShownAgainShowsItsPreview) {
  for (int i : {0, 1}) {
    auto* shape = qobject_cast<Vyk::GeometricalShapeAnnotationViewItem*>(m_items[i]);
    ASSERT_TRUE(shape);
    Vyk::GeometricalShapeAnnotationPrediction* preview = shape->GetShapeDragPrediction();
    for (const bool selected : {true, false}) {
      shape->SetSelected(selected);
      shape->SetItemVisible(false);
      EXPECT_FALSE(preview->isVisible()) << i;
      EXPECT_FALSE(preview->IsTakingInput()) << i;
      shape->SetItemVisible(true);
      EXPECT_EQ(preview->isVisible(), selected) << i;
      EXPECT_EQ(preview->IsTakingInput(), selected) << i;
      EXPECT_EQ(preview->IsShown(), selected) << i;
    }
  }
}

// A kind's own outline drawn alone: the circle's ellipse on its inner
// rectangle (the frame not drawn), nothing for the square whose frame says
// it all, nothing for a watermark's frame.
TEST_F(ShapePreviewItemsTest, DrawShapeDrawsTheKindsOutlineWithoutTheFrame) {
  auto draw = [](const Vyk::GeometricalShapeAnnotationPrediction* preview) {
    QImage image(140, 120, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(10, 10);
    preview->DrawShape(&painter);
    return image;
  };
  auto blueIn = [](const QImage& image, const QRect& area) {
    int blue = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x)
        if (image.pixelColor(x, y).blue() > 150 && image.pixelColor(x, y).red() < 150)
          ++blue;
    return blue;
  };
  // The circle's item is 100 x 80 with its ellipse on (10, 5, 80, 70).
  const QImage circle = draw(m_items[1]->GetShapeDragPrediction());
  EXPECT_GT(blueIn(circle, QRect(8 + 10, 5 + 10 + 30, 5, 10)), 0) << "the ellipse's left side";
  EXPECT_GT(blueIn(circle, QRect(45 + 10, 3 + 10, 10, 5)), 0) << "its top";
  EXPECT_EQ(blueIn(circle, QRect(9, 9, 3, 3)), 0) << "no frame corner";
  EXPECT_EQ(blueIn(circle, QRect(40, 40, 40, 30)), 0) << "hollow";
  const QImage square = draw(m_items[0]->GetShapeDragPrediction());
  EXPECT_EQ(blueIn(square, square.rect()), 0);

  QGraphicsScene scene;
  QGraphicsRectItem* page = scene.addRect(0, 0, 600, 800);
  QGraphicsRectItem* item = new QGraphicsRectItem(0, 0, 100, 40, page);
  auto* watermark = new Vyk::WatermarkAnnotationPrediction(page, item);
  watermark->SetBoundingRect(QRectF(0, 0, 100, 40));
  EXPECT_EQ(blueIn(draw(watermark), QRect(0, 0, 140, 120)), 0);
}

// The preview's paint state follows the selection and the drag: nothing
// while the shape is not selected (a drag then shows only the carried
// outline), the frame and handles while it is, the same while its body is
// dragged, back at the release.
TEST_F(ShapePreviewSceneTest, ThePaintStateFollowsTheSelectionAndTheDrag) {
  auto* square = qobject_cast<Vyk::SquareAnnotationViewItem*>(m_items[0]);
  ASSERT_TRUE(square);
  Vyk::GeometricalShapeAnnotationPrediction* preview = square->GetShapeDragPrediction();
  QObject::disconnect(square, &Vyk::AnnotationViewItem::Clicked, nullptr, nullptr);
  QObject::disconnect(square, &Vyk::AnnotationViewItem::ItemMoved, nullptr, nullptr);
  const QPointF border = square->mapToScene(QPointF(10, 50));
  // Painted alone: whether the blue handle shows on the top-left corner
  // (outside the frame line, which the carried outline also draws).
  auto handleShown = [&] {
    QImage image(200, 200, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(50, 50);
    // As the scene draws it: with the drag's placement.
    painter.setTransform(preview->itemTransform(square), true);
    preview->paint(&painter, nullptr, nullptr);
    const QColor c = image.pixelColor(48, 48); // off the frame line, on the handle
    return c.blue() > 200 && c.red() < 60;
  };
  struct Step {
    const char* what;
    std::function<void()> act;
    int state;
    bool handle;
  };
  const Step steps[] = {
      {"at rest", [] {}, 0, false},
      {"pressed, not selected", [&] { ToScene(QEvent::GraphicsSceneMousePress, border, Qt::LeftButton); }, 0, false},
      {"dragged, not selected",
       [&] { ToScene(QEvent::GraphicsSceneMouseMove, border + QPointF(20, 0), Qt::LeftButton); }, 0, false},
      {"released", [&] { ToScene(QEvent::GraphicsSceneMouseRelease, border + QPointF(20, 0), Qt::NoButton); }, 0,
       false},
      {"selected", [&] { square->SetSelected(true); }, 1, true},
      {"pressed", [&] { ToScene(QEvent::GraphicsSceneMousePress, border, Qt::LeftButton); }, 1, true},
      {"dragged", [&] { ToScene(QEvent::GraphicsSceneMouseMove, border + QPointF(20, 0), Qt::LeftButton); }, 2,
       false}, // the handle travels with the frame, off the corner
      {"released", [&] { ToScene(QEvent::GraphicsSceneMouseRelease, border + QPointF(20, 0), Qt::NoButton); }, 1, true},
      {"deselected", [&] { square->SetSelected(false); }, 0, false},
  };
  for (const Step& step : steps) {
    step.act();
    EXPECT_EQ(preview->GetPaintState(), step.state) << step.what;
    EXPECT_EQ(handleShown(), step.handle) << step.what;
  }
}

// Dragged through its shown preview past the page's left and top edges, a
// shape stops at them: the move asked for brings it exactly there.
TEST_F(ShapePreviewSceneTest, AShapeDraggedPastThePageEdgesStopsAtThem) {
  auto* square = qobject_cast<Vyk::SquareAnnotationViewItem*>(m_items[0]);
  ASSERT_TRUE(square);
  QObject::disconnect(square, &Vyk::AnnotationViewItem::ItemMoved, nullptr, nullptr);
  QSignalSpy moved(square, &Vyk::AnnotationViewItem::ItemMoved);
  square->SetSelected(true);
  const QPointF left = square->pos();
  ASSERT_GT(left.x(), 50);
  ASSERT_GT(left.y(), 50);
  const QPointF border = square->mapToScene(QPointF(10, 50));
  ToScene(QEvent::GraphicsSceneMousePress, border, Qt::LeftButton);
  EXPECT_EQ(m_session->scene.mouseGrabberItem(), square->GetShapeDragPrediction());
  ToScene(QEvent::GraphicsSceneMouseMove, border - QPointF(left.x() + 300, left.y() + 300), Qt::LeftButton);
  ToScene(QEvent::GraphicsSceneMouseRelease, border - QPointF(left.x() + 300, left.y() + 300), Qt::NoButton);
  ASSERT_EQ(moved.count(), 1);
  const auto offset = moved.at(0).at(2).value<Vyk::OffsetAUS>();
  // The page item's own bounds (this one's outline pen reaches half a unit out).
  const QRectF page = square->GetPageItem()->boundingRect();
  EXPECT_NEAR(offset.dx, (page.left() - left.x()) / Vyk::BasicPageItem::GetPixelsPerPoint(), 1e-6);
  EXPECT_NEAR(offset.dy, (page.top() - left.y()) / Vyk::BasicPageItem::GetPixelsPerPoint(), 1e-6);
}

} // namespace

// Polygons and polylines are hit within their vertex outline (a polyline's
// closes itself for the test), read once when the item is made; a point of
// their rectangle outside it reaches what lies below.
TEST(ShapeVertexSlotsTest, PolygonsAndPolylinesAreHitWithinTheirVertexOutline) {
  AppTest::StartPdfLibrary();
  Vyk::SetUIScaleFactor(1);
  EditingSession s(AppTest::AnnotationKindsFixture());
  s.ShowPages(1);
  Vyk::PolyLineAnnotationViewItem* polyline = nullptr;
  Vyk::PolygonAnnotationViewItem* polygon = nullptr;
  for (Vyk::AnnotationViewItem* item : s.controller->GetViewItems()) {
    if (auto* p = qobject_cast<Vyk::PolyLineAnnotationViewItem*>(item))
      polyline = p;
    if (auto* p = qobject_cast<Vyk::PolygonAnnotationViewItem*>(item))
      polygon = p;
  }
  ASSERT_TRUE(polyline && polygon);
  struct Case {
    Vyk::AnnotationViewItem* item;
    QPointF scenePoint;
    bool hit;
  };
  // The polyline runs (100, 692), (200, 592), (300, 692) on the scene; the
  // polygon (400, 692), (500, 692), (450, 612).
  const Case cases[] = {
      {polyline, {200, 670}, true},  // inside the triangle its path closes
      {polyline, {110, 600}, false}, // in its rectangle, far from the outline
      {polygon, {450, 670}, true},   {polygon, {405, 620}, false}, {polygon, {450, 612.5}, true}, // on a vertex
  };
  for (const Case& c : cases) {
    const QPointF at = c.item->mapFromScene(c.scenePoint);
    EXPECT_EQ(c.item->contains(at), c.hit) << c.scenePoint.x() << "," << c.scenePoint.y();
    EXPECT_EQ(c.item->shape().contains(at), c.hit) << c.scenePoint.x() << "," << c.scenePoint.y();
  }
  // Selected, the item still answers within its outline; its preview,
  // shown above it, covers the whole rectangle and the handles.
  for (Vyk::GeometricalShapeAnnotationViewItem* shape :
       {static_cast<Vyk::GeometricalShapeAnnotationViewItem*>(polygon),
        static_cast<Vyk::GeometricalShapeAnnotationViewItem*>(polyline)}) {
    shape->SetSelected(true);
    const QPointF corner = shape->mapToScene(shape->GetRect().topRight());
    EXPECT_FALSE(shape->contains(shape->mapFromScene(corner + QPointF(-2, 2))));
    Vyk::GeometricalShapeAnnotationPrediction* preview = shape->GetShapePrediction();
    ASSERT_TRUE(preview && preview->isVisible());
    EXPECT_GT(preview->zValue(), shape->zValue());
    EXPECT_TRUE(preview->contains(preview->mapFromScene(corner + QPointF(-2, 2))));
    EXPECT_TRUE(preview->contains(preview->mapFromScene(corner + QPointF(2.5, -2.5)))) << "the handle's outer part";
    EXPECT_FALSE(preview->contains(preview->mapFromScene(corner + QPointF(4, -4))));
    shape->SetSelected(false);
  }

  // A straight polyline has no inside: the vertex outline alone hits
  // nowhere, so it is hit along its stroke too.
  polyline->SetPolyLinePoints({Vyk::PointAUS(100, 692), Vyk::PointAUS(300, 692)});
  const QPointF mid = polyline->mapFromScene(QPointF(200, 692));
  QPainterPath outlineAlone;
  outlineAlone.addPolygon(QPolygonF(
      QVector<QPointF>{polyline->mapFromScene(QPointF(100, 692)), polyline->mapFromScene(QPointF(300, 692))}));
  EXPECT_FALSE(outlineAlone.contains(mid));
  EXPECT_TRUE(polyline->contains(mid));
  EXPECT_TRUE(polyline->shape().contains(mid));
}

// A polygon's or polyline's preview holds its handles: laid on a rectangle,
// its frame lies on it and the handles are centred on its corners, at any
// zoom the same size on screen.
TEST(ShapeVertexSlotsTest, AVertexShapesPreviewFrameLiesOnTheRectangleItIsGiven) {
  AppTest::StartPdfLibrary();
  Vyk::SetUIScaleFactor(1);
  EditingSession s(AppTest::AnnotationKindsFixture());
  s.ShowPages(1);
  QVector<Vyk::GeometricalShapeAnnotationViewItem*> items;
  for (Vyk::AnnotationViewItem* item : s.controller->GetViewItems())
    if (qobject_cast<Vyk::PolyLineAnnotationViewItem*>(item) || qobject_cast<Vyk::PolygonAnnotationViewItem*>(item))
      items.append(static_cast<Vyk::GeometricalShapeAnnotationViewItem*>(item));
  ASSERT_EQ(items.size(), 2);
  for (const qreal zoom : {1.0, 2.0}) {
    s.PageItem(1)->setScale(zoom);
    for (Vyk::GeometricalShapeAnnotationViewItem* item : items) {
      Vyk::GeometricalShapeAnnotationPrediction* preview = item->GetShapePrediction();
      ASSERT_TRUE(preview);
      const QRectF r(3, 4, 50, 30);
      preview->SetBoundingRect(r);
      EXPECT_EQ(preview->GetRect(), r) << zoom;
      const qreal h = 6.0 / zoom;
      EXPECT_DOUBLE_EQ(preview->GetHandleSize(), h);
      const QVector<QRectF> handles = preview->GetHandleRects();
      ASSERT_EQ(handles.size(), 4);
      EXPECT_EQ(handles[0], QRectF(r.topLeft() - QPointF(h / 2, h / 2), QSizeF(h, h)));
      EXPECT_EQ(handles[3], QRectF(r.bottomRight() - QPointF(h / 2, h / 2), QSizeF(h, h)));
      EXPECT_TRUE(preview->boundingRect().contains(r.adjusted(-h / 2, -h / 2, h / 2, h / 2)));
    }
  }
  s.PageItem(1)->setScale(1);
}

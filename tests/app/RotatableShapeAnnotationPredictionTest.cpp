// The frame of a stamp or watermark with its rotation knob: laid upright on
// the rectangle it is given, moved and rescaled with the knob above it, turned
// a degree per knob step about its centre, asking for its angle when the knob
// is let go; a watermark's frame lies on its own turned rectangle.
#include "app/Annotations/AddTextWatermarkAnnotationCommand.h"
#include "app/Annotations/AnnotationController.h"
#include "app/Annotations/GeometricalShapeAnnotations/Stamp/StampAnnotationPrediction.h"
#include "app/Annotations/GeometricalShapeAnnotations/Stamp/StampAnnotationViewItem.h"
#include "app/Annotations/WatermarkAnnotationPrediction.h"
#include "app/Annotations/WatermarkAnnotationViewItem.h"
#include "app/Common/UIHelpers.h"
#include "app/Wrappers/PdfDocument.h"
#include "app/Wrappers/PdfSysFont.h"
#include "tests/app/AnnotationTestSupport.h"
#include "tests/app/FakeDocView.h"
#include "tests/app/RotationKnobSupport.h"
#include "tests/app/UndoStackCommandCount.h"
#include <QMap>

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QPainter>
#include <QSignalSpy>
#include <cmath>
#include <gtest/gtest.h>

namespace Vyk = Brevanteclor::Vyk;
using Knob = Vyk::AnnotationRotationPredictionToolItem;

namespace {

// DejaVu Sans as the watermark dialog offers it: an installed font.
std::shared_ptr<const Vyk::PdfFont> PredictionSans(Vyk::PdfDocument& document) {
  QMap<QString, Vyk::PdfSysFont::ConstPtr> installed;
  document.GetSystemFonts(installed, nullptr);
  return installed.value("Deja Vu Sans");
}

// What the program writes to its developer output while it lives.
struct DebugLines {
  static QStringList& Lines() {
    static QStringList lines;
    return lines;
  }
  static void Keep(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtDebugMsg)
      Lines() << text;
  }
  QtMessageHandler previous;
  DebugLines() : previous(qInstallMessageHandler(&DebugLines::Keep)) { Lines().clear(); }
  ~DebugLines() { qInstallMessageHandler(previous); }
  bool Has(const QString& start) const {
    for (const QString& line : Lines())
      if (line.startsWith(start))
        return true;
    return false;
  }
};

struct FrameScene {
  double uiScale = Vyk::GetUIScaleFactor();
  QGraphicsScene scene;
  QGraphicsRectItem* page = scene.addRect(0, 0, 600, 800);
  QGraphicsRectItem* item = new QGraphicsRectItem(0, 0, 100, 40, page);
  Vyk::WatermarkAnnotationPrediction* frame = nullptr;

  FrameScene() {
    Vyk::SetUIScaleFactor(1);
    item->setPos(200, 300);
    frame = new Vyk::WatermarkAnnotationPrediction(page, item);
  }
  ~FrameScene() { Vyk::SetUIScaleFactor(uiScale); }
  // The knob's place in the item's coordinates.
  QPointF KnobPos() const { return frame->GetHandle()->mapToItem(item, QPointF()); }
};

QPolygonF Corners(const QPainterPath& path) { return path.toFillPolygon(); }

} // namespace

TEST(RotatableShapeAnnotationPrediction, LaysMovesRescalesAndTurnsTheFrameWithItsKnob) {
  FrameScene f;
  Knob* knob = f.frame->GetHandle();
  ASSERT_TRUE(knob);
  EXPECT_EQ(f.frame->GetRotationHandle(), knob);
  EXPECT_EQ(knob->parentItem(), f.frame);
  EXPECT_FALSE(knob->isVisible());

  // Upright on its rectangle, turning about its centre, the knob's stem
  // standing on the middle of the top edge.
  f.frame->SetBoundingRect(QRectF(0, 0, 100, 40));
  EXPECT_EQ(f.frame->GetShapeRect(), QRectF(0, 0, 100, 40));
  EXPECT_EQ(f.frame->rotation(), 0);
  EXPECT_EQ(f.frame->transformOriginPoint(), QPointF(50, 20));
  EXPECT_EQ(f.KnobPos(), QPointF(46, -24));
  f.frame->SetVisible(true);
  EXPECT_TRUE(knob->isVisible());
  EXPECT_EQ(f.frame->GetPaintState(), Vyk::RotatableShapeAnnotationPrediction::Resting);

  // Moved, the knob goes along.
  f.frame->MoveTo(QPointF(10, 5));
  EXPECT_EQ(f.frame->pos(), QPointF(10, 5));
  EXPECT_EQ(f.KnobPos(), QPointF(56, -19));

  // At zoom 2 the knob is half as big in page units (the same on screen),
  // still centred above the edge.
  f.page->setScale(2);
  f.frame->ApplyPageScale();
  EXPECT_EQ(knob->boundingRect(), QRectF(0, 0, 4, 12));
  EXPECT_EQ(f.KnobPos(), QPointF(58, -7));
  f.page->setScale(1);
  f.frame->ApplyPageScale();

  // Knob steps turn the frame a degree each about its centre; letting go
  // asks for the frame's angle.
  QSignalSpy asked(f.frame, &Vyk::RotatableShapeAnnotationPrediction::ChangeRotationRequestEmit);
  for (int i = 0; i < 30; ++i)
    emit knob->ChangeRotation(Knob::RotationIncrease);
  emit knob->ChangeRotation(Knob::RotationDecrease);
  emit knob->ChangeRotation(Knob::RotationNone);
  EXPECT_EQ(f.frame->rotation(), 29);
  EXPECT_EQ(f.frame->GetPaintState(), Vyk::RotatableShapeAnnotationPrediction::Moving);
  const QPointF centre = f.frame->mapToItem(f.item, QPointF(50, 20));
  EXPECT_NEAR(centre.x(), 60, 1e-9);
  EXPECT_NEAR(centre.y(), 25, 1e-9);
  // The outline as shown: the corners turned clockwise about the centre.
  const QPolygonF shown = Corners(f.frame->GetPath());
  const qreal a = 29 * M_PI / 180;
  const QPointF topLeft = centre + QPointF(-50 * std::cos(a) + 20 * std::sin(a), -50 * std::sin(a) - 20 * std::cos(a));
  EXPECT_NEAR(shown[0].x(), topLeft.x(), 1e-6);
  EXPECT_NEAR(shown[0].y(), topLeft.y(), 1e-6);
  emit knob->RotationCommited();
  ASSERT_EQ(asked.count(), 1);
  EXPECT_EQ(asked.at(0).at(0).toDouble(), 29);
  EXPECT_EQ(f.frame->GetPaintState(), Vyk::RotatableShapeAnnotationPrediction::Resting);

  // A drag's placement acts in the item's coordinates even on a turned
  // frame: a body drag shifts what is shown by exactly that much and keeps
  // the knob; a stretch hides the knob until the frame rests again.
  const QPolygonF before = Corners(f.frame->GetPath());
  f.frame->ShowPlaced(QTransform::fromTranslate(7, -3));
  const QPolygonF dragged = Corners(f.frame->GetPath());
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(dragged[i].x() - before[i].x(), 7, 1e-6) << i;
    EXPECT_NEAR(dragged[i].y() - before[i].y(), -3, 1e-6) << i;
  }
  EXPECT_TRUE(knob->isVisible());
  f.frame->ShowPlaced(QTransform::fromScale(1.5, 1.5));
  EXPECT_FALSE(knob->isVisible());
  f.frame->Rest();
  EXPECT_TRUE(knob->isVisible());
  EXPECT_TRUE(f.frame->isVisible());
  EXPECT_EQ(Corners(f.frame->GetPath()), before);

  // Laid out again the frame is upright; hidden, the knob goes with it.
  f.frame->SetBoundingRect(QRectF(0, 0, 60, 60));
  EXPECT_EQ(f.frame->rotation(), 0);
  f.frame->SetVisible(false);
  EXPECT_FALSE(knob->isVisible());
  f.frame->Rest();
  EXPECT_FALSE(f.frame->isVisible());
}

TEST(RotatableShapeAnnotationPrediction, AWatermarksFrameLiesOnItsTurnedRectangleAndItsKnobTurnsTheGroup) {
  AppTest::StartPdfLibrary();
  const double uiScale = Vyk::GetUIScaleFactor();
  Vyk::SetUIScaleFactor(1);
  AppTest::EditingSession s(AppTest::CorpusCopy("004-pdflatex-4-pages/pdflatex-4-pages.pdf"));
  s.ShowPages(2);
  auto* add =
      new Vyk::AddTextWatermarkAnnotationCommand(nullptr, "DRAFT", Qt::AlignHCenter, 1.0, PredictionSans(*s.document),
                                                 48, QColor(255, 0, 0), L"00000000-0000-4000-8000-000000000021", 0.5,
                                                 30, Vyk::AddWatermarkDialog::Anchor(2), 0.1, 1, 2, s.controller.get());
  ASSERT_TRUE(s.controller->ExecuteCommand(add));
  QVector<Vyk::WatermarkAnnotationViewItem*> items;
  for (const Vyk::AnnotationPtr& member :
       s.document->GetAnnotationGroup(QString::fromStdWString(L"00000000-0000-4000-8000-000000000021")))
    items << qobject_cast<Vyk::WatermarkAnnotationViewItem*>(s.controller->FindAnnotationViewItem(member));
  ASSERT_EQ(items.size(), 2);
  Vyk::WatermarkAnnotationViewItem* item = items[0];
  ASSERT_TRUE(item && items[1]);
  auto* frame = qobject_cast<Vyk::WatermarkAnnotationPrediction*>(item->GetPrediction());
  ASSERT_TRUE(frame);
  frame->SetPaintState(Vyk::RotatableShapeAnnotationPrediction::Moving);
  item->SetSelected(true);
  ASSERT_TRUE(frame->isVisible() && frame->GetHandle()->isVisible());
  EXPECT_EQ(frame->GetPaintState(), Vyk::RotatableShapeAnnotationPrediction::Resting) << "selected, the frame rests";
  {
    // Hovering the frame asks for no tool tip, even with a text to show.
    const QString before = item->GetAnnotation()->GetAnnotationContent();
    item->GetAnnotation()->SetAnnotationContent("A note");
    QSignalSpy tips(item, &Vyk::AnnotationViewItem::ShowAnnotationToolTip);
    emit frame->HoverDetected(true);
    EXPECT_EQ(tips.count(), 0);
    item->ShowToolTip(true);
    EXPECT_EQ(tips.count(), 1) << "the item itself still shows it";
    item->GetAnnotation()->SetAnnotationContent(before);
  }
  // A watermark stands with the page's other annotations: lower, a click on
  // it no longer reaches it (the window test that turns a watermark group).
  EXPECT_EQ(item->zValue(), 1);

  // The frame's corners are the outline's (p3, p4, p2, p1 round it; the
  // frame goes top-left, top-right, bottom-right, bottom-left).
  const QPolygonF shown = Corners(frame->GetPath());
  const QPainterPath& outline = item->GetOutline();
  ASSERT_EQ(outline.elementCount(), 5);
  QVector<QPointF> corners;
  for (int i = 0; i < 4; ++i)
    corners << QPointF(outline.elementAt(i).x, outline.elementAt(i).y);
  for (int i = 0; i < 4; ++i) {
    qreal nearest = 1e9;
    for (const QPointF& c : corners)
      nearest = std::min(nearest, QLineF(shown[i], c).length());
    EXPECT_LT(nearest, 1e-6) << i;
  }
  // Its angle is the watermark's on the page, and the turn counts from it.
  const qreal rest = frame->rotation();
  EXPECT_EQ(item->GetRotationMark(), rest);
  const qreal angles[] = {items[0]->GetWatermark()->GetRotate(), items[1]->GetWatermark()->GetRotate()};

  // Zoomed, the knob keeps its size on screen.
  // (The page item of the view tells its items of the zoom by a signal.)
  DebugLines debug;
  s.pageItems[0]->setScale(2);
  item->PageScaled();
  // No debug line on the way (the program writes none).
  EXPECT_TRUE(DebugLines::Lines().isEmpty()) << DebugLines::Lines().join("|").toStdString();
  EXPECT_EQ(frame->GetHandle()->boundingRect(), QRectF(0, 0, 4, 12));
  s.pageItems[0]->setScale(1);
  item->PageScaled();
  EXPECT_EQ(frame->GetHandle()->boundingRect(), QRectF(0, 0, 8, 24));

  // Twelve steps clockwise through the knob: the request carries the turn,
  // and every member of the group gets it added to its own angle.
  // In the selection mode a press on the knob makes the watermark active.
  AppTest::FakeDocView view;
  view.mode = Vyk::InteractionMode{1, 0, 0, false};
  item->SetView(&view);
  QSignalSpy turned(item, &Vyk::WatermarkAnnotationViewItem::ChangeRotationRequestEmit);
  QSignalSpy activated(item, &Vyk::AnnotationViewItem::AnnotationActivated);
  const int steps = CommandCount(s.stack);
  AppTest::TurnKnob(s.scene, item, AppTest::KnobSteps(12));
  EXPECT_TRUE(DebugLines::Lines().isEmpty()) << DebugLines::Lines().join("|").toStdString();
  ASSERT_EQ(turned.count(), 1);
  EXPECT_EQ(turned.at(0).at(0).toUInt(), item->GetPageNo());
  EXPECT_NEAR(turned.at(0).at(1).toDouble(), 12, 1e-9);
  EXPECT_EQ(CommandCount(s.stack), steps + 1);
  for (int i = 0; i < 2; ++i)
    EXPECT_NEAR(items[i]->GetWatermark()->GetRotate(), std::fmod(angles[i] + 12, 360), 0.01) << i;
  // Placed again, the frame stands at the new angle and that is the mark.
  EXPECT_NEAR(std::fmod(frame->rotation() - rest + 360, 360), 12, 0.01);
  EXPECT_EQ(item->GetRotationMark(), frame->rotation());
  ASSERT_EQ(activated.count(), 1);
  EXPECT_TRUE(activated.at(0).at(0).toBool());
  // Undone, the mark follows the frame back.
  s.stack.Undo();
  EXPECT_NEAR(frame->rotation(), rest, 0.01);
  EXPECT_EQ(item->GetRotationMark(), frame->rotation());
  // Away and back asks nothing.
  AppTest::TurnKnob(s.scene, item, AppTest::KnobSteps(3, 3));
  EXPECT_EQ(turned.count(), 1);
  Vyk::SetUIScaleFactor(uiScale);
}

// The watermark's own frame is blue while its preview is dragged with the
// item selected, even under the delete tool; red for the delete tool's hover
// otherwise; else not drawn.
TEST(RotatableShapeAnnotationPrediction, AWatermarksFrameColourFollowsTheDragBeforeTheDeleteHover) {
  AppTest::StartPdfLibrary();
  const double uiScale = Vyk::GetUIScaleFactor();
  Vyk::SetUIScaleFactor(1);
  AppTest::EditingSession s(AppTest::CorpusCopy("004-pdflatex-4-pages/pdflatex-4-pages.pdf"));
  s.ShowPages(1);
  auto* add =
      new Vyk::AddTextWatermarkAnnotationCommand(nullptr, "DRAFT", Qt::AlignHCenter, 1.0, PredictionSans(*s.document),
                                                 48, QColor(0, 160, 0), L"00000000-0000-4000-8000-000000000022", 0.5, 0,
                                                 Vyk::AddWatermarkDialog::Anchor(1), 0.1, 1, 1, s.controller.get());
  ASSERT_TRUE(s.controller->ExecuteCommand(add));
  const auto group = s.document->GetAnnotationGroup(QString::fromStdWString(L"00000000-0000-4000-8000-000000000022"));
  ASSERT_EQ(group.size(), 1);
  auto* item = qobject_cast<Vyk::WatermarkAnnotationViewItem*>(s.controller->FindAnnotationViewItem(group.front()));
  ASSERT_TRUE(item);
  AppTest::FakeDocView view;
  item->SetView(&view);
  // The outline's first corner, where the dashed frame starts with a dash.
  const QPainterPath& outline = item->GetOutline();
  ASSERT_EQ(outline.elementCount(), 5);
  const QPointF corner(outline.elementAt(0).x, outline.elementAt(0).y);
  const QRectF area = item->boundingRect();
  auto frameAt = [&]() {
    QImage image(area.size().toSize(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
      QPainter painter(&image);
      painter.translate(-area.topLeft());
      item->paint(&painter, nullptr, nullptr);
    }
    // The cosmetic pen lies across pixel edges: look round the corner.
    const QPoint at = (corner - area.topLeft()).toPoint();
    int blue = 0, red = 0;
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) {
        const QPoint p = at + QPoint(dx, dy);
        if (!image.rect().contains(p))
          continue;
        const QColor c = image.pixelColor(p);
        blue += c.blue() - c.red() > 60 ? 1 : 0;
        red += c.red() - c.blue() > 60 ? 1 : 0;
      }
    return blue && !red ? "blue" : red && !blue ? "red" : !red && !blue ? "none" : "both";
  };
  struct Case {
    bool selected, dragged, deleteTool;
    const char* frame;
  } cases[] = {{false, false, false, "none"}, {true, false, false, "none"}, {true, true, false, "blue"},
               {false, false, true, "red"},   {true, false, true, "red"},   {true, true, true, "blue"},
               {false, true, true, "red"}};
  for (const Case& c : cases) {
    view.mode = c.deleteTool ? Vyk::InteractionMode{3, 0, 11, false} : Vyk::InteractionMode{1, 0, 0, false};
    item->SetSelected(c.selected);
    QGraphicsSceneHoverEvent enter(QEvent::GraphicsSceneHoverEnter);
    s.scene.sendEvent(item, &enter);
    if (c.dragged)
      item->OnPredictionFirstMoveDetected();
    EXPECT_STREQ(frameAt(), c.frame) << c.selected << c.dragged << c.deleteTool;
    item->OnPredictionReleaseDetected();
    QGraphicsSceneHoverEvent leave(QEvent::GraphicsSceneHoverLeave);
    s.scene.sendEvent(item, &leave);
  }
  Vyk::SetUIScaleFactor(uiScale);
}

TEST(RotatableShapeAnnotationPrediction, ATurnedStampIsOutlinedFramedAndHitOnItsOwnRectangle) {
  AppTest::StartPdfLibrary();
  const double uiScale = Vyk::GetUIScaleFactor();
  Vyk::SetUIScaleFactor(1);
  AppTest::EditingSession s(AppTest::AnnotationKindsFixture());
  s.ShowPages(1);
  Vyk::StampAnnotationViewItem* item = nullptr;
  for (Vyk::AnnotationViewItem* candidate : s.controller->GetViewItems())
    if (!item)
      item = qobject_cast<Vyk::StampAnnotationViewItem*>(candidate);
  ASSERT_TRUE(item);
  auto stamp = std::static_pointer_cast<Vyk::StampAnnotation>(item->GetAnnotation());
  stamp->SetRotate(30);
  item->SetBorderRect(stamp->GetBoundingRect());
  EXPECT_EQ(item->GetAngle(), 30);

  // The outline goes round the stamp's own corners: p3, p4, p2, p1.
  Vyk::PointAUS p[4];
  stamp->GetOrigRectPoints(p[0], p[1], p[2], p[3]);
  const QPainterPath& outline = item->GetOutline();
  ASSERT_EQ(outline.elementCount(), 5);
  const int round[] = {2, 3, 1, 0};
  for (int i = 0; i < 4; ++i) {
    const QPointF expected = item->MapFromUserSpace(p[round[i]]);
    EXPECT_NEAR(outline.elementAt(i).x, expected.x(), 1e-6) << i;
    EXPECT_NEAR(outline.elementAt(i).y, expected.y(), 1e-6) << i;
  }
  // Its frame lies on it, turned by the stamp's angle on this upright page.
  auto* frame = item->GetStampPrediction();
  ASSERT_TRUE(frame);
  EXPECT_NEAR(frame->rotation(), 30, 1e-6);
  EXPECT_EQ(item->GetRotationMark(), frame->rotation());
  const QPolygonF shown = Corners(frame->GetPath());
  for (int i = 0; i < 4; ++i) {
    qreal nearest = 1e9;
    for (int j = 0; j < 4; ++j)
      nearest = std::min(nearest, QLineF(shown[i], QPointF(outline.elementAt(j).x, outline.elementAt(j).y)).length());
    EXPECT_LT(nearest, 1e-6) << i;
  }
  // The knob stands above the middle of the stamp's own top edge (p3-p4),
  // off its axis-aligned box's middle.
  item->SetSelected(true);
  const QPointF top = (item->MapFromUserSpace(p[2]) + item->MapFromUserSpace(p[3])) / 2;
  const QPointF knob = item->GetRotationHandleCenter();
  const qreal a = 30 * M_PI / 180;
  // Twenty units out along the edge's normal, which the turn takes from
  // straight up to 30 degrees clockwise of it.
  EXPECT_NEAR(knob.x(), top.x() + 20 * std::sin(a), 1e-6);
  EXPECT_NEAR(knob.y(), top.y() - 20 * std::cos(a), 1e-6);
  // A press inside the box but off the turned stamp misses it; the centre
  // hits it.
  item->SetSelected(false);
  const QRectF box = item->GetRect();
  EXPECT_FALSE(item->contains(box.topLeft() + QPointF(1, 1)));
  EXPECT_FALSE(stamp->IsInOrigRect(item->MapToUserSpace(box.topLeft() + QPointF(1, 1))));
  EXPECT_TRUE(item->contains(box.center()));
  EXPECT_TRUE(stamp->IsInOrigRect(item->MapToUserSpace(box.center())));
  Vyk::SetUIScaleFactor(uiScale);
}

// Selected, a turned stamp shows its frame and corner handles on its own
// corners, drawn by its preview (the item draws none of its own), and the
// handles are taken there: a drag from the true corner stretches the stamp,
// a press on its box's empty corner misses it.
TEST(RotatableShapeAnnotationPrediction, ATurnedStampsHandlesAreDrawnAndTakenOnItsOwnCorners) {
  AppTest::StartPdfLibrary();
  const double uiScale = Vyk::GetUIScaleFactor();
  Vyk::SetUIScaleFactor(1);
  AppTest::EditingSession s(AppTest::AnnotationKindsFixture());
  s.ShowPages(1);
  Vyk::StampAnnotationViewItem* item = nullptr;
  for (Vyk::AnnotationViewItem* candidate : s.controller->GetViewItems())
    if (!item)
      item = qobject_cast<Vyk::StampAnnotationViewItem*>(candidate);
  ASSERT_TRUE(item);
  auto stamp = std::static_pointer_cast<Vyk::StampAnnotation>(item->GetAnnotation());
  stamp->SetRotate(30);
  item->SetBorderRect(stamp->GetBoundingRect());
  item->SetSelected(true);
  auto* frame = item->GetStampPrediction();
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->GetPaintState(), Vyk::RotatableShapeAnnotationPrediction::Resting);
  EXPECT_TRUE(item->PreviewDrawsHandles());

  Vyk::PointAUS p[4];
  stamp->GetOrigRectPoints(p[0], p[1], p[2], p[3]);
  const QRectF box = item->GetRect();
  // The scene drawn one unit a pixel around the stamp.
  const QRectF area = item->mapRectToScene(box).adjusted(-10, -10, 10, 10);
  QImage image(area.size().toSize(), QImage::Format_ARGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    s.scene.render(&painter, QRectF(QPointF(), area.size()), area);
  }
  auto pixel = [&](const QPointF& itemPoint) {
    const QPointF at = item->mapToScene(itemPoint) - area.topLeft();
    return image.pixelColor(int(at.x()), int(at.y()));
  };
  auto isHandleBlue = [](const QColor& c) { return c.blue() > 200 && c.red() < 60 && c.green() < 60; };
  for (const Vyk::PointAUS& corner : p) {
    const QPointF at = item->MapFromUserSpace(corner);
    EXPECT_TRUE(isHandleBlue(pixel(at))) << at.x() << "," << at.y() << " " << pixel(at).name().toStdString();
    EXPECT_GE(item->HandleAt(at), 0) << at.x() << "," << at.y();
    EXPECT_TRUE(item->contains(at));
  }
  // The box's corners lie off the turned stamp: no handle there any more.
  for (const QPointF& corner : {box.topLeft(), box.topRight(), box.bottomRight(), box.bottomLeft()}) {
    EXPECT_FALSE(isHandleBlue(pixel(corner))) << corner.x() << "," << corner.y();
    EXPECT_EQ(item->HandleAt(corner), -1);
    EXPECT_FALSE(item->contains(corner));
    // Nor does its shown preview: the scene finds neither there.
    const QList<QGraphicsItem*> there = s.scene.items(item->mapToScene(corner));
    EXPECT_FALSE(there.contains(frame));
    EXPECT_FALSE(there.contains(item));
  }
  EXPECT_TRUE(frame->contains(frame->mapFromItem(item, box.center())));
  // At rest the item's own frame is not drawn: the preview's lies on the stamp.
  EXPECT_EQ(item->GetFrameColor(), QColor(Qt::transparent));

  // The stamp's own corner that lies lowest right (largest x + y), dragged
  // outwards, stretches it.
  QPointF grabbed = item->MapFromUserSpace(p[0]);
  for (const Vyk::PointAUS& corner : p) {
    const QPointF at = item->MapFromUserSpace(corner);
    if (at.x() + at.y() > grabbed.x() + grabbed.y())
      grabbed = at;
  }
  QSignalSpy resized(item, &Vyk::AnnotationViewItem::BoundingRectChanged);
  // Pulled away from the centre along the stamp's own diagonal, by half of it.
  const QPointF start = item->mapToScene(grabbed);
  const QPointF pull = (grabbed - box.center()) / 2;
  AppTest::KnobMouse(s.scene, QEvent::GraphicsSceneMousePress, start, start);
  EXPECT_EQ(s.scene.mouseGrabberItem(), frame) << "the shown preview takes the press on its handle";
  AppTest::KnobMouse(s.scene, QEvent::GraphicsSceneMouseMove, start + pull / 2, start);
  AppTest::KnobMouse(s.scene, QEvent::GraphicsSceneMouseMove, start + pull, start + pull / 2);
  AppTest::KnobMouse(s.scene, QEvent::GraphicsSceneMouseRelease, start + pull, start + pull);
  ASSERT_EQ(resized.count(), 1);
  // The stamp grows by a quarter about its opposite corner, which stays:
  // the request is the box round its turned corners so stretched.
  const Vyk::RectAUS asked = resized.at(0).at(2).value<Vyk::RectAUS>();
  QPointF opposite = grabbed;
  for (const Vyk::PointAUS& corner : p) {
    const QPointF at = item->MapFromUserSpace(corner);
    if (at.x() + at.y() < opposite.x() + opposite.y())
      opposite = at;
  }
  QPolygonF grown;
  for (const Vyk::PointAUS& corner : p)
    grown << opposite + (item->MapFromUserSpace(corner) - opposite) * 1.25;
  const Vyk::RectAUS expected = item->MapRectToUserSpace(grown.boundingRect());
  EXPECT_NEAR(asked.x, expected.x, 0.5);
  EXPECT_NEAR(asked.y, expected.y, 0.5);
  EXPECT_NEAR(asked.width, expected.width, 0.5);
  EXPECT_NEAR(asked.height, expected.height, 0.5);
  Vyk::SetUIScaleFactor(uiScale);
}

// The rotation knob: one degree per pointer step by the step's direction,
// only the knob hit, kept at its screen size by the zoom, and presses left
// to the page under the placing tools.
#include "app/Annotations/AnnotationRotationPredictionToolItem.h"
#include "app/Common/UIHelpers.h"
#include "tests/app/FakeDocView.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace Vyk = Brevanteclor::Vyk;
using Knob = Vyk::AnnotationRotationPredictionToolItem;

namespace {

struct KnobScene {
  QGraphicsScene scene;
  QGraphicsRectItem* page = scene.addRect(0, 0, 600, 800);
  Knob* knob = new Knob(page, page);
  AppTest::FakeDocView view;
  double uiScale = Vyk::GetUIScaleFactor();

  KnobScene() {
    Vyk::SetUIScaleFactor(1);
    knob->SetScale(1);
    knob->setPos(100, 100);
    knob->SetView(&view);
  }
  ~KnobScene() { Vyk::SetUIScaleFactor(uiScale); }
  void Mouse(QEvent::Type type, const QPointF& scenePos, const QPointF& lastScenePos = QPointF()) {
    QGraphicsSceneMouseEvent event(type);
    event.setScenePos(scenePos);
    event.setLastScenePos(lastScenePos.isNull() ? scenePos : lastScenePos);
    event.setButton(Qt::LeftButton);
    event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton));
    QApplication::sendEvent(&scene, &event);
  }
  QPointF KnobCentre() const { return knob->mapToScene(QPointF(4, 4)); }
};

} // namespace

TEST(AnnotationRotationPredictionToolItem, EachPointerStepTurnsByItsDirection) {
  const struct {
    qreal dx, dy;
    Knob::RotationChangeValue change;
  } steps[] = {
      {0, 0, Knob::RotationIncrease},     {3, 0, Knob::RotationIncrease},      {0, 3, Knob::RotationIncrease},
      {2, 2, Knob::RotationIncrease},     {-2, -2, Knob::RotationDecrease},    {3, -0.5, Knob::RotationIncrease},
      {0.5, -3, Knob::RotationDecrease},  {3, -3, Knob::RotationNone},         {0, -3, Knob::RotationDecrease},
      {-0.5, 3, Knob::RotationIncrease},  {-3, 0.5, Knob::RotationDecrease},   {-3, 3, Knob::RotationNone},
      {-3, 0, Knob::RotationDecrease},    {1, -1, Knob::RotationNone},         {0.99, -1, Knob::RotationDecrease},
  };
  KnobScene k;
  k.view.mode = Vyk::InteractionMode{1, 0, 0, false};
  const QPointF at = k.KnobCentre();
  // Each step is one move of a drag that the knob holds; a step that turns
  // nothing gets no signal.
  for (const auto& s : steps) {
    k.Mouse(QEvent::GraphicsSceneMousePress, at);
    ASSERT_EQ(k.scene.mouseGrabberItem(), k.knob);
    QSignalSpy turned(k.knob, &Knob::ChangeRotation);
    k.Mouse(QEvent::GraphicsSceneMouseMove, at + QPointF(s.dx, s.dy), at);
    if (s.change == Knob::RotationNone) {
      EXPECT_EQ(turned.count(), 0) << s.dx << "," << s.dy;
    } else {
      ASSERT_EQ(turned.count(), 1) << s.dx << "," << s.dy;
      EXPECT_EQ(turned.at(0).at(0).value<Knob::RotationChangeValue>(), s.change) << s.dx << "," << s.dy;
    }
    k.Mouse(QEvent::GraphicsSceneMouseRelease, at);
  }
}

TEST(AnnotationRotationPredictionToolItem, OnlyTheKnobIsHitAndItKeepsItsScreenSize) {
  KnobScene k;
  EXPECT_EQ(k.knob->boundingRect(), QRectF(0, 0, 8, 24));
  EXPECT_TRUE(k.knob->contains(QPointF(4, 4)));
  // The stem below the knob is not hit.
  EXPECT_FALSE(k.knob->contains(QPointF(4, 16)));
  EXPECT_FALSE(k.scene.items(k.knob->mapToScene(QPointF(4, 16))).contains(k.knob));
  k.knob->SetScale(2);
  EXPECT_EQ(k.knob->boundingRect(), QRectF(0, 0, 4, 12));
  EXPECT_EQ(k.knob->shape().boundingRect(), QRectF(0, 0, 4, 4));
  // A zoom of nothing changes nothing.
  k.knob->SetScale(0);
  EXPECT_EQ(k.knob->boundingRect(), QRectF(0, 0, 4, 12));
  EXPECT_EQ(k.knob->shape().boundingRect(), QRectF(0, 0, 4, 4));
  // Under a fractional interface scale the hit square is as wide as the
  // knob and as high as its whole pixels.
  Vyk::SetUIScaleFactor(1.1);
  k.knob->SetScale(1);
  EXPECT_EQ(k.knob->boundingRect(), QRectF(0, 0, 8.8, 24 * 1.1));
  EXPECT_EQ(k.knob->shape().boundingRect(), QRectF(0, 0, 8.8, 9));
  EXPECT_TRUE(k.knob->flags() & QGraphicsItem::ItemIsSelectable);
  EXPECT_TRUE(k.knob->acceptHoverEvents());
}

TEST(AnnotationRotationPredictionToolItem, ADragTurnsAndItsReleaseCommitsUnlessAPlacingToolIsChosen) {
  KnobScene k;
  QSignalSpy pressed(k.knob, &Knob::Pressed);
  QSignalSpy turned(k.knob, &Knob::ChangeRotation);
  QSignalSpy committed(k.knob, &Knob::RotationCommited);
  const QPointF at = k.KnobCentre();

  // The ordinary selection: the press says so, moves turn, the release commits.
  k.view.mode = Vyk::InteractionMode{1, 0, 0, false};
  k.Mouse(QEvent::GraphicsSceneMousePress, at);
  EXPECT_EQ(pressed.count(), 1);
  k.Mouse(QEvent::GraphicsSceneMouseMove, at + QPointF(3, 0), at);
  // A diagonal step right and up turns nothing.
  k.Mouse(QEvent::GraphicsSceneMouseMove, at + QPointF(6, -3), at + QPointF(3, 0));
  k.Mouse(QEvent::GraphicsSceneMouseMove, at + QPointF(6, -6), at + QPointF(6, -3));
  ASSERT_EQ(turned.count(), 2);
  EXPECT_EQ(turned.at(0).at(0).value<Knob::RotationChangeValue>(), Knob::RotationIncrease);
  EXPECT_EQ(turned.at(1).at(0).value<Knob::RotationChangeValue>(), Knob::RotationDecrease);
  k.Mouse(QEvent::GraphicsSceneMouseRelease, at);
  EXPECT_EQ(committed.count(), 1);

  // The hand: no Pressed, but the drag is still the knob's.
  k.view.mode = Vyk::InteractionMode{2, 0, 0, false};
  k.Mouse(QEvent::GraphicsSceneMousePress, at);
  EXPECT_EQ(pressed.count(), 1);
  k.Mouse(QEvent::GraphicsSceneMouseMove, at + QPointF(0, 2), at);
  ASSERT_EQ(turned.count(), 3);
  EXPECT_EQ(turned.at(2).at(0).value<Knob::RotationChangeValue>(), Knob::RotationIncrease);
  k.Mouse(QEvent::GraphicsSceneMouseRelease, at);
  EXPECT_EQ(committed.count(), 2);

  // The highlight tool: presses and releases go to the page.
  k.view.mode = Vyk::InteractionMode{3, 0, 5, false};
  k.Mouse(QEvent::GraphicsSceneMousePress, at);
  EXPECT_EQ(k.scene.mouseGrabberItem(), nullptr);
  k.Mouse(QEvent::GraphicsSceneMouseRelease, at);
  EXPECT_EQ(pressed.count(), 1);
  EXPECT_EQ(committed.count(), 2);
}

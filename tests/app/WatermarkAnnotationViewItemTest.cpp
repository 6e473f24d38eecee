// A watermark's item: drawn and hit only within its true, turned outline,
// and its moves, resizes and turns asked for its whole group by signals of
// its own.
#include "app/Annotations/WatermarkAnnotationViewItem.h"
#include "app/Annotations/AddTextWatermarkAnnotationCommand.h"
#include "app/Annotations/AnnotationController.h"
#include "app/Annotations/AnnotationViewPrediciton.h"
#include "app/Common/UIHelpers.h"
#include "app/Views/BasicPageItem.h"
#include "app/Wrappers/PdfDocument.h"
#include "app/Wrappers/PdfSysFont.h"
#include "tests/app/AnnotationTestSupport.h"
#include "tests/app/RotationKnobSupport.h"
#include "tests/app/UndoStackCommandCount.h"
#include <QMap>

#include <QApplication>
#include <QGraphicsSceneMouseEvent>
#include <QSignalSpy>
#include <cmath>
#include <gtest/gtest.h>

namespace Vyk = Brevanteclor::Vyk;

namespace {

// DejaVu Sans as the watermark dialog offers it: an installed font.
std::shared_ptr<const Vyk::PdfFont> WatermarkItemSans(Vyk::PdfDocument& document) {
  QMap<QString, Vyk::PdfSysFont::ConstPtr> installed;
  document.GetSystemFonts(installed, nullptr);
  return installed.value("Deja Vu Sans");
}

struct WatermarkItemSession {
  AppTest::EditingSession s{AppTest::CorpusCopy("004-pdflatex-4-pages/pdflatex-4-pages.pdf")};
  QString name;
  QVector<Vyk::WatermarkAnnotationViewItem*> items;

  // A text watermark turned 45 degrees on pages 1 and 2.
  const double uiScale = Vyk::GetUIScaleFactor();

  WatermarkItemSession() {
    AppTest::StartPdfLibrary();
    // Handles of a size, as on a screen.
    Vyk::SetUIScaleFactor(1);
    s.ShowPages(2);
    auto* add = new Vyk::AddTextWatermarkAnnotationCommand(
        nullptr, "DRAFT", Qt::AlignHCenter, 1.0, WatermarkItemSans(*s.document), 48, QColor(255, 0, 0),
        L"00000000-0000-4000-8000-000000000020", 0.5, 45, Vyk::AddWatermarkDialog::Anchor(2), 0.1, 1, 2,
        s.controller.get());
    if (!s.controller->ExecuteCommand(add))
      return;
    name = QString::fromStdWString(L"00000000-0000-4000-8000-000000000020");
    for (const Vyk::AnnotationPtr& member : s.document->GetAnnotationGroup(name))
      items << qobject_cast<Vyk::WatermarkAnnotationViewItem*>(s.controller->FindAnnotationViewItem(member));
  }
  ~WatermarkItemSession() { Vyk::SetUIScaleFactor(uiScale); }
  Vyk::WatermarkAnnotationPtr Model(int i) const { return items[i]->GetWatermark(); }

  // Through the scene, which finds the item by its shape.
  void Mouse(QEvent::Type type, const QPointF& scenePos) {
    QGraphicsSceneMouseEvent event(type);
    event.setScenePos(scenePos);
    event.setButton(Qt::LeftButton);
    event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton));
    QApplication::sendEvent(&s.scene, &event);
  }
  void Drag(const QPointF& from, const QPointF& to) {
    Mouse(QEvent::GraphicsSceneMousePress, from);
    Mouse(QEvent::GraphicsSceneMouseMove, (from + to) / 2);
    Mouse(QEvent::GraphicsSceneMouseMove, to);
    Mouse(QEvent::GraphicsSceneMouseRelease, to);
  }
};

// Inside or outside the watermark's own rectangle by more than a pixel
// every way (points on the edge may fall either side of the path).
int Side(const Vyk::WatermarkAnnotationViewItem* item, const QPointF& p) {
  int inside = 0;
  for (const QPointF& d : {QPointF(0, 0), QPointF(1, 0), QPointF(-1, 0), QPointF(0, 1), QPointF(0, -1)})
    inside += item->GetWatermark()->IsInOrigRect(item->MapToUserSpace(p + d)) ? 1 : 0;
  return inside == 5 ? 1 : inside == 0 ? 0 : -1;
}

} // namespace

TEST(WatermarkAnnotationViewItem, TheOutlineIsTheTurnedRectangleAndOnlyItIsHit) {
  WatermarkItemSession w;
  ASSERT_EQ(w.items.size(), 2);
  Vyk::WatermarkAnnotationViewItem* item = w.items[0];
  ASSERT_TRUE(item);
  // The outline goes round the four true corners: p3, p4, p2, p1.
  Vyk::PointAUS p1, p2, p3, p4;
  item->GetWatermark()->GetOrigRectPoints(p1, p2, p3, p4);
  const QPainterPath& outline = item->GetOutline();
  ASSERT_EQ(outline.elementCount(), 5);
  const Vyk::PointAUS round[] = {p3, p4, p2, p1};
  for (int i = 0; i < 4; ++i) {
    const QPointF expected = item->MapFromUserSpace(round[i]);
    EXPECT_NEAR(outline.elementAt(i).x, expected.x(), 1e-6) << i;
    EXPECT_NEAR(outline.elementAt(i).y, expected.y(), 1e-6) << i;
  }
  // Its own x axis runs at 45 degrees on the page.
  EXPECT_NEAR(std::fabs(std::atan2(p2.y - p1.y, p2.x - p1.x) * 180 / M_PI), 45, 0.5);
  // The turned outline touches the item's rectangle but leaves its corners.
  const QRectF rect = item->GetRect();
  EXPECT_NEAR(outline.boundingRect().width(), rect.width(), 1.5);
  EXPECT_NEAR(outline.boundingRect().height(), rect.height(), 1.5);

  // Over a grid of the rectangle the item answers where the watermark is.
  int outside = 0, inside = 0;
  QPointF offPoint;
  for (int i = 1; i < 10; ++i)
    for (int j = 1; j < 10; ++j) {
      const QPointF p(rect.x() + rect.width() * i / 10, rect.y() + rect.height() * j / 10);
      const int side = Side(item, p);
      if (side < 0)
        continue;
      EXPECT_EQ(item->contains(p), side == 1) << p.x() << "," << p.y();
      if (side == 0) {
        ++outside;
        offPoint = p;
      } else {
        ++inside;
      }
    }
  EXPECT_GT(outside, 10);
  EXPECT_GT(inside, 5);

  // A click inside the bounding box but off the turned outline selects
  // nothing; one on the watermark selects it.
  // (Adding selected the first member.)
  w.s.controller->SelectItems({});
  ASSERT_FALSE(item->IsSelected());
  QSignalSpy clicked(item, &Vyk::AnnotationViewItem::Clicked);
  EXPECT_FALSE(w.s.scene.items(item->mapToScene(offPoint)).contains(item));
  w.Mouse(QEvent::GraphicsSceneMousePress, item->mapToScene(offPoint));
  w.Mouse(QEvent::GraphicsSceneMouseRelease, item->mapToScene(offPoint));
  EXPECT_FALSE(item->IsSelected());
  EXPECT_EQ(clicked.count(), 0);
  const QPointF centre = item->mapToScene(rect.center());
  ASSERT_EQ(Side(item, rect.center()), 1);
  w.Mouse(QEvent::GraphicsSceneMousePress, centre);
  w.Mouse(QEvent::GraphicsSceneMouseRelease, centre);
  EXPECT_TRUE(item->IsSelected());
  // Selected, its corner handles lie on its own turned corners and answer
  // there; the box's empty corners still miss it.
  for (const Vyk::PointAUS& corner : {p1, p2, p3, p4}) {
    const QPointF at = item->MapFromUserSpace(corner);
    EXPECT_TRUE(item->contains(at)) << at.x() << "," << at.y();
    EXPECT_GE(item->HandleAt(at), 0) << at.x() << "," << at.y();
  }
  EXPECT_FALSE(item->contains(rect.topLeft()));
  EXPECT_EQ(item->HandleAt(rect.topLeft()), -1);
  // Above it, its rotation knob is what a press finds first.
  QGraphicsItem* knob = item->GetPrediction()->GetRotationHandle();
  ASSERT_TRUE(knob && knob->isVisible());
  ASSERT_FALSE(w.s.scene.items(item->mapToScene(item->GetRotationHandleCenter())).isEmpty());
  EXPECT_EQ(w.s.scene.items(item->mapToScene(item->GetRotationHandleCenter())).first(), knob);
}

TEST(WatermarkAnnotationViewItem, MovesResizesAndTurnsAskForTheWholeGroup) {
  WatermarkItemSession w;
  ASSERT_EQ(w.items.size(), 2);
  Vyk::WatermarkAnnotationViewItem* item = w.items[0];
  ASSERT_TRUE(item && w.items[1]);
  ASSERT_TRUE(item->IsSelected());
  const QPointF centre = item->mapToScene(item->GetRect().center());
  const int steps = CommandCount(w.s.stack);

  // A body drag: the watermark's own signal, not the plain item's move.
  QSignalSpy moved(item, &Vyk::WatermarkAnnotationViewItem::WatermarkItemMoved);
  QSignalSpy plainMoved(item, &Vyk::AnnotationViewItem::ItemMoved);
  const Vyk::RectAUS before[] = {w.Model(0)->GetBoundingRect(), w.Model(1)->GetBoundingRect()};
  w.Drag(centre, centre + QPointF(20, 10));
  ASSERT_EQ(moved.count(), 1);
  EXPECT_EQ(plainMoved.count(), 0);
  EXPECT_EQ(moved.at(0).at(0).toUInt(), 1u);
  EXPECT_EQ(moved.at(0).at(1).value<Vyk::WatermarkAnnotationViewItem*>(), item);
  EXPECT_EQ(CommandCount(w.s.stack), steps + 1);
  for (int i = 0; i < 2; ++i) {
    EXPECT_NEAR(w.Model(i)->GetBoundingRect().x, before[i].x + 20 / Vyk::BasicPageItem::GetPixelsPerPoint(), 1e-6) << i;
    EXPECT_NEAR(w.Model(i)->GetBoundingRect().y, before[i].y + 10 / Vyk::BasicPageItem::GetPixelsPerPoint(), 1e-6) << i;
  }
  // The outline follows the placed item.
  Vyk::PointAUS p1, p2, p3, p4;
  w.Model(0)->GetOrigRectPoints(p1, p2, p3, p4);
  EXPECT_NEAR(item->GetOutline().elementAt(3).x, item->MapFromUserSpace(p1).x(), 1e-6);

  // A turn by the rotation handle: the change of angle, added to each.
  QSignalSpy turned(item, &Vyk::WatermarkAnnotationViewItem::ChangeRotationRequestEmit);
  QSignalSpy plainTurned(item, &Vyk::AnnotationViewItem::ChangeRotationRequestEmit);
  const qreal angles[] = {w.Model(0)->GetRotate(), w.Model(1)->GetRotate()};
  AppTest::TurnKnob(w.s.scene, item, AppTest::KnobSteps(90));
  ASSERT_EQ(turned.count(), 1);
  EXPECT_EQ(plainTurned.count(), 0);
  EXPECT_NEAR(turned.at(0).at(1).toDouble(), 90, 1e-9);
  for (int i = 0; i < 2; ++i)
    EXPECT_NEAR(w.Model(i)->GetRotate(), std::fmod(angles[i] + 90, 360), 0.01) << i;
  w.s.stack.Undo();
  for (int i = 0; i < 2; ++i)
    EXPECT_NEAR(w.Model(i)->GetRotate(), angles[i], 0.01) << i;

  // A corner drag: one new rectangle for every member.
  QSignalSpy resized(item, &Vyk::WatermarkAnnotationViewItem::WatermarkBoundingRectChanged);
  QSignalSpy plainResized(item, &Vyk::AnnotationViewItem::BoundingRectChanged);
  // Taken by the handle on its own lowest corner and pulled outwards, away
  // from its centre.
  w.Model(0)->GetOrigRectPoints(p1, p2, p3, p4);
  QPointF lowest = item->MapFromUserSpace(p1);
  for (const Vyk::PointAUS& c : {p2, p3, p4})
    if (item->MapFromUserSpace(c).y() > lowest.y())
      lowest = item->MapFromUserSpace(c);
  const QPointF outwards = lowest - item->GetRect().center();
  const QPointF corner = item->mapToScene(lowest);
  const double widthBefore = w.Model(0)->GetBoundingRect().width;
  w.Drag(corner, corner + outwards * (30 / std::hypot(outwards.x(), outwards.y())));
  ASSERT_EQ(resized.count(), 1);
  EXPECT_EQ(plainResized.count(), 0);
  const Vyk::RectAUS asked = resized.at(0).at(2).value<Vyk::RectAUS>();
  EXPECT_GT(asked.width, widthBefore + 5) << "pulled outwards, it grows";
  // Every member takes that rectangle, to the last bit of its round trip
  // through the file's numbers.
  EXPECT_EQ(w.Model(0)->GetBoundingRect(), w.Model(1)->GetBoundingRect());
  for (int i = 0; i < 2; ++i) {
    const Vyk::RectAUS taken = w.Model(i)->GetBoundingRect();
    EXPECT_NEAR(taken.x, asked.x, 1e-9) << i;
    EXPECT_NEAR(taken.y, asked.y, 1e-9) << i;
    EXPECT_NEAR(taken.width, asked.width, 1e-9) << i;
    EXPECT_NEAR(taken.height, asked.height, 1e-9) << i;
  }
}

// The rectangle set from two page corners in either order is the one the
// watermark then has on the page.
TEST(WatermarkAnnotationViewItem, SetRectAltTakesCornersInAnyOrder) {
  WatermarkItemSession w;
  ASSERT_EQ(w.items.size(), 2);
  const Vyk::RectAUS r = w.Model(0)->GetBoundingRect();
  struct Case {
    const char* what;
    Vyk::RectAltAUS corners;
    Vyk::RectAUS expected;
  };
  const Case cases[] = {
      {"in order, moved", Vyk::RectAltAUS(r.x + 10, r.y + 5, r.x + 10 + r.width, r.y + 5 + r.height),
       Vyk::RectAUS::Make(r.x + 10, r.y + 5, r.width, r.height)},
      {"reversed, smaller", Vyk::RectAltAUS(r.x + r.width / 2, r.y + r.height / 2, r.x, r.y),
       Vyk::RectAUS::Make(r.x, r.y, r.width / 2, r.height / 2)},
      {"mixed corners", Vyk::RectAltAUS(r.x + r.width, r.y, r.x, r.y + r.height), r},
  };
  for (const Case& c : cases) {
    w.Model(0)->SetRectAlt(c.corners);
    const Vyk::RectAUS now = w.Model(0)->GetBoundingRect();
    EXPECT_NEAR(now.x, c.expected.x, 1e-3) << c.what;
    EXPECT_NEAR(now.y, c.expected.y, 1e-3) << c.what;
    EXPECT_NEAR(now.width, c.expected.width, 1e-3) << c.what;
    EXPECT_NEAR(now.height, c.expected.height, 1e-3) << c.what;
  }
}

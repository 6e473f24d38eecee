// Several annotations dragged as one group on the scene: the members'
// outlines move together and stay on the page, the release asks for one move
// of every member by the same offset (in points at any zoom), a Ctrl-click
// takes a member out, and a member taken out gets its outline back on it.
#include "app/Annotations/AnnotationGroupItem.h"
#include "app/Annotations/AnnotationController.h"
#include "app/Annotations/AnnotationGroupPrediction.h"
#include "app/Annotations/AnnotationViewItem.h"
#include "app/Annotations/AnnotationViewPrediciton.h"
#include "tests/app/AnnotationTestSupport.h"
#include "tests/app/UndoStackCommandCount.h"

#include <QGraphicsRectItem>
#include <QGraphicsSceneMouseEvent>
#include <QJsonArray>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace Vyk = Brevanteclor::Vyk;

namespace GroupItemTests {

class AnnotationGroupItemTest : public ::testing::Test {
protected:
  void SetUp() override {
    AppTest::StartPdfLibrary();
    qRegisterMetaType<Vyk::OffsetAUS>();
    qRegisterMetaType<Vyk::AnnotationViewItem*>("AnnotationViewItem*");
    m_session.reset(new AppTest::EditingSession(AppTest::FileCopy(AppTest::AnnotationKindsFixture())));
    m_session->ShowPages(1);
    for (Vyk::AnnotationViewItem* item : m_session->controller->GetViewItems()) {
      const int type = item->GetAnnotation()->GetType();
      if (type == Vyk::ANNOTATION_POLYGON && !m_a)
        m_a = item;
      if (type == Vyk::ANNOTATION_STAMP && !m_b)
        m_b = item;
    }
    ASSERT_TRUE(m_a && m_b);
    ASSERT_TRUE(m_a->GetPrediction() && m_b->GetPrediction());
    m_page = m_a->GetPageItem();
    m_group = new Vyk::AnnotationGroupItem(m_page, m_page);
    m_group->AddItem(m_a);
    m_group->AddItem(m_b);
  }
  void TearDown() override {
    if (m_group) {
      for (Vyk::AnnotationViewItem* item : m_group->GetItems())
        m_group->RemoveItem(item);
      delete m_group;
    }
    m_session.reset();
  }

  void Send(QEvent::Type type, const QPointF& scene, const QPointF& last, Qt::MouseButton button,
            Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QGraphicsSceneMouseEvent event(type);
    event.setScenePos(scene);
    event.setLastScenePos(last);
    event.setPos(m_group->mapFromScene(scene));
    event.setLastPos(m_group->mapFromScene(last));
    event.setButton(button);
    event.setButtons(buttons);
    event.setModifiers(modifiers);
    m_session->scene.sendEvent(m_group, &event);
  }
  // A left-button drag from a point by steps of (dx, dy), scene units.
  void Drag(const QPointF& from, qreal dx, qreal dy, int steps, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    Send(QEvent::GraphicsSceneMousePress, from, from, Qt::LeftButton, Qt::LeftButton, modifiers);
    QPointF at = from;
    for (int i = 0; i < steps; ++i) {
      const QPointF next = at + QPointF(dx, dy);
      Send(QEvent::GraphicsSceneMouseMove, next, at, Qt::NoButton, Qt::LeftButton, modifiers);
      at = next;
    }
    Send(QEvent::GraphicsSceneMouseRelease, at, at, Qt::LeftButton, Qt::NoButton, modifiers);
  }
  QPointF MemberScenePoint(Vyk::AnnotationViewItem* item) const { return item->mapToScene(item->GetRect().center()); }
  // The group's preview group, its one child that is no member.
  QGraphicsItem* Outlines() const {
    for (QGraphicsItem* child : m_group->childItems())
      if (dynamic_cast<Vyk::AnnotationGroupPrediction*>(child))
        return child;
    return nullptr;
  }

  std::unique_ptr<AppTest::EditingSession> m_session;
  Vyk::AnnotationViewItem* m_a = nullptr;
  Vyk::AnnotationViewItem* m_b = nullptr;
  QGraphicsItem* m_page = nullptr;
  Vyk::AnnotationGroupItem* m_group = nullptr;
};

TEST_F(AnnotationGroupItemTest, ADragMovesEveryMemberByOneOffsetInPointsAtEveryZoom) {
  struct Case {
    qreal zoom;
    Vyk::OffsetAUS expected;
  };
  // The outlines' boxes reach past their items (pen and handles): measured by
  // the corner of its box, an outline would read a drag where none was made,
  // and every member would move by that margin besides the drag.
  for (Vyk::AnnotationViewItem* item : {m_a, m_b}) {
    const Vyk::AnnotationViewPrediciton* outline = item->GetPrediction();
    EXPECT_NE(outline->mapToItem(item, outline->boundingRect().topLeft()), item->GetRect().topLeft());
  }
  // Six pointer steps of (5, 4) scene units: 30 x 24 points at zoom 1, half
  // of that at zoom 2.
  for (const Case& c : {Case{1.0, Vyk::OffsetAUS(30, 24)}, Case{2.0, Vyk::OffsetAUS(15, 12)}}) {
    SCOPED_TRACE(c.zoom);
    m_page->setScale(c.zoom);
    QSignalSpy moved(m_group, &Vyk::AnnotationGroupItem::GroupMoved);
    const QPointF start = MemberScenePoint(m_a);
    const QPointF aBefore = m_a->scenePos(), bBefore = m_b->scenePos();
    Drag(start, 5, 4, 6);
    ASSERT_EQ(moved.count(), 1);
    const auto offset = moved[0][1].value<Vyk::OffsetAUS>();
    EXPECT_NEAR(offset.dx, c.expected.dx, 1e-6);
    EXPECT_NEAR(offset.dy, c.expected.dy, 1e-6);
    EXPECT_EQ(m_a->scenePos(), aBefore) << "members stay until the controller moves them";
    EXPECT_EQ(m_b->scenePos(), bBefore);
    EXPECT_FALSE(Outlines()->isVisible()) << "outlines hidden after the release";
    EXPECT_TRUE(Outlines()->transform().isIdentity());
  }
  m_page->setScale(1.0);
}

TEST_F(AnnotationGroupItemTest, TheControllerMovesBothMembersInOneStepAndTheyKeepTheirDistance) {
  Vyk::AnnotationController* controller = m_session->controller.get();
  QObject::connect(m_group, &Vyk::AnnotationGroupItem::GroupMoved, controller,
                   &Vyk::AnnotationController::ProcessGroupMoveRequest);
  const Vyk::RectAUS a0 = m_a->GetAnnotation()->GetBoundingRect(), b0 = m_b->GetAnnotation()->GetBoundingRect();
  Drag(MemberScenePoint(m_a), 5, 5, 4);
  ASSERT_EQ(CommandCount(m_session->stack), 1);
  const Vyk::RectAUS a1 = m_a->GetAnnotation()->GetBoundingRect(), b1 = m_b->GetAnnotation()->GetBoundingRect();
  EXPECT_NEAR(a1.x - a0.x, 20, 0.05);
  EXPECT_NEAR(a1.y - a0.y, 20, 0.05);
  EXPECT_NEAR(b1.x - b0.x, 20, 0.05);
  EXPECT_NEAR(b1.y - b0.y, 20, 0.05);
  // Saved, the polygon's vertices and its rectangle moved alike (other
  // readers fit the appearance into the rectangle): 20 right, 20 down.
  const QString saved = m_session->Save("group-moved.pdf");
  EXPECT_TRUE(AppTest::QpdfCheck(saved));
  bool found = false;
  for (const QJsonObject& a : AppTest::QpdfAnnots(saved, 1)) {
    if (a.value("/Subtype").toString() != "/Polygon")
      continue;
    found = true;
    const QJsonArray v = a.value("/Vertices").toArray(), r = a.value("/Rect").toArray();
    // Written back as a closed ring: the first vertex again at the end.
    ASSERT_EQ(v.size(), 8);
    EXPECT_NEAR(v[0].toDouble(), 420, 0.05);
    EXPECT_NEAR(v[1].toDouble(), 80, 0.05);
    EXPECT_EQ(v[6], v[0]);
    EXPECT_EQ(v[7], v[1]);
    ASSERT_EQ(r.size(), 4);
    EXPECT_NEAR(std::min(r[0].toDouble(), r[2].toDouble()), 415, 0.05);
    EXPECT_NEAR(std::min(r[1].toDouble(), r[3].toDouble()), 75, 0.05);
  }
  EXPECT_TRUE(found);
}

TEST_F(AnnotationGroupItemTest, TheOutlinesStopAtThePageEdgeWhileTheOtherWayStillMoves) {
  QSignalSpy moved(m_group, &Vyk::AnnotationGroupItem::GroupMoved);
  const QRectF page = m_page->boundingRect();
  const QRectF outlines = Outlines()->mapRectToItem(m_page, Outlines()->boundingRect());
  // Far up: the outline goes no more than one step past the page top.
  Drag(MemberScenePoint(m_a), 0, -10, 200);
  ASSERT_EQ(moved.count(), 1);
  const auto up = moved[0][1].value<Vyk::OffsetAUS>();
  EXPECT_LT(up.dy, 0);
  EXPECT_GE(outlines.top() + up.dy, page.top() - 10 - 1e-6);
  EXPECT_LE(outlines.top() + up.dy, page.top() + 1e-6);
  // Each drag starts from the members' place (they did not move): down, the
  // whole steps count.
  Drag(MemberScenePoint(m_a), 0, 7, 3);
  ASSERT_EQ(moved.count(), 2);
  EXPECT_NEAR(moved[1][1].value<Vyk::OffsetAUS>().dy, 21, 1e-6);
}

TEST_F(AnnotationGroupItemTest, CtrlClickOnAMemberTakesItOutAndOnEmptySpaceDoesNothing) {
  QSignalSpy clicked(m_group, &Vyk::AnnotationGroupItem::ItemClickedWithCtrlOn);
  QSignalSpy moved(m_group, &Vyk::AnnotationGroupItem::GroupMoved);
  Drag(MemberScenePoint(m_b), 0, 0, 0, Qt::ControlModifier);
  ASSERT_EQ(clicked.count(), 1);
  EXPECT_EQ(clicked[0][0].value<Vyk::AnnotationViewItem*>(), m_b);
  // A point inside the members' united area but on neither member.
  QPointF empty;
  bool found = false;
  const QRectF area = m_group->mapRectToScene(m_group->childrenBoundingRect());
  for (qreal y = area.top(); y < area.bottom() && !found; y += 3)
    for (qreal x = area.left(); x < area.right() && !found; x += 3)
      if (!m_group->ItemAt(m_group->mapFromScene(QPointF(x, y)))) {
        empty = QPointF(x, y);
        found = true;
      }
  ASSERT_TRUE(found);
  Drag(empty, 0, 0, 0, Qt::ControlModifier);
  EXPECT_EQ(clicked.count(), 1);
  // A plain press and release at one place: nothing, outlines stay hidden.
  Drag(MemberScenePoint(m_a), 0, 0, 0);
  EXPECT_EQ(moved.count(), 0);
  EXPECT_FALSE(Outlines()->isVisible());
  // A Ctrl-drag of a pointer step or more is a move.
  Drag(MemberScenePoint(m_a), 2, 0, 2, Qt::ControlModifier);
  EXPECT_EQ(moved.count(), 1);
  EXPECT_EQ(clicked.count(), 1);
}

TEST_F(AnnotationGroupItemTest, AMemberTakenOutAfterADragGetsItsOutlineBackAndAnEmptyGroupAsksNothing) {
  // Leave the outlines dragged: a press and moves, no release yet.
  const QPointF start = MemberScenePoint(m_a);
  Send(QEvent::GraphicsSceneMousePress, start, start, Qt::LeftButton, Qt::LeftButton);
  Send(QEvent::GraphicsSceneMouseMove, start + QPointF(40, 30), start, Qt::NoButton, Qt::LeftButton);
  EXPECT_TRUE(Outlines()->isVisible());
  EXPECT_EQ(m_group->shape().boundingRect().isEmpty(), false);
  for (Vyk::AnnotationViewItem* item : {m_a, m_b}) {
    const QPointF scene = item->scenePos();
    m_group->RemoveItem(item);
    EXPECT_EQ(item->parentItem(), m_page);
    EXPECT_EQ(item->scenePos(), scene) << "the member keeps its place";
    Vyk::AnnotationViewPrediciton* prediction = item->GetPrediction();
    // A shape's preview goes back beside its item, an icon's into it.
    EXPECT_EQ(prediction->parentItem(), item->IsPredictionSibling() ? item->parentItem() : item);
    EXPECT_EQ(prediction->mapToItem(item, QPointF(0, 0)), QPointF(0, 0)) << "the outline sits on its item";
    EXPECT_FALSE(prediction->isVisible());
  }
  EXPECT_TRUE(m_group->GetItems().isEmpty());
  // What is not a member stays where it is; a member without a preview
  // comes out all the same.
  Vyk::AnnotationViewItem* other = nullptr;
  for (Vyk::AnnotationViewItem* item : m_session->controller->GetViewItems())
    if (item != m_a && item != m_b && item->GetPageItem() == m_page)
      other = item;
  ASSERT_TRUE(other);
  // (on a layer of its own: taken out, it would land on the group's parent)
  QGraphicsItem* otherParent = other->parentItem();
  auto* layer = new QGraphicsRectItem(m_page);
  other->setParentItem(layer);
  const QPointF otherAt = other->scenePos();
  m_group->RemoveItem(other);
  EXPECT_EQ(other->parentItem(), layer);
  EXPECT_EQ(other->scenePos(), otherAt);
  other->setParentItem(otherParent);
  delete layer;
  m_group->AddItem(m_a);
  m_a->DeletePrediction();
  m_group->RemoveItem(m_a);
  EXPECT_EQ(m_a->parentItem(), m_page);
  EXPECT_TRUE(m_group->GetItems().isEmpty());
  QSignalSpy moved(m_group, &Vyk::AnnotationGroupItem::GroupMoved);
  Send(QEvent::GraphicsSceneMouseRelease, start + QPointF(40, 30), start + QPointF(40, 30), Qt::LeftButton,
       Qt::NoButton);
  EXPECT_EQ(moved.count(), 0);
}

} // namespace GroupItemTests

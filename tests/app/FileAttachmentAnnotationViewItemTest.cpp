// A file attachment's icon on the page moves only when it is selected and
// dragged with the left button alone: its outline follows the pointer and
// stops at the page's edges, and a drag shorter than a pixel moves nothing.
#include "app/Annotations/FileAttachment/FileAttachmentAnnotationViewItem.h"
#include "app/Annotations/AnnotationController.h"
#include "app/Annotations/AnnotationViewPrediciton.h"
#include "app/Annotations/FileAttachment/FileAttachmentAnnotationPrediction.h"
#include "app/Common/UIHelpers.h"
#include "app/Views/BasicPageItem.h"
#include "tests/app/AnnotationItemDragFixture.h"
#include "tests/app/AnnotationTestSupport.h"

#include <QCursor>
#include <QGraphicsItem>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <cmath>
#include <gtest/gtest.h>

namespace Vyk = Brevanteclor::Vyk;

namespace FileAttachmentItemTests {

class FileAttachmentAnnotationViewItemTest
    : public AppTest::AnnotationItemDragFixture<Vyk::FileAttachmentAnnotationViewItem> {
protected:
  void SetUp() override {
    AppTest::StartPdfLibrary();
    Vyk::SetUIScaleFactor(1);
    qRegisterMetaType<Vyk::OffsetAUS>();
    qRegisterMetaType<Vyk::AnnotationViewItem*>("AnnotationViewItem*");
    m_kind = Vyk::ANNOTATION_FILE_ATTACHMENT;
    m_session.reset(new AppTest::EditingSession(AppTest::AnnotationKindsFixture()));
    m_session->ShowPages(1);
    Find();
  }
};

TEST_F(FileAttachmentAnnotationViewItemTest, OnlyASelectedIconDraggedWithTheLeftButtonMoves) {
  QSignalSpy moved(m_item, &Vyk::AnnotationViewItem::ItemMoved);
  const Vyk::RectAUS before = m_item->GetAnnotation()->GetBoundingRect();
  struct Case {
    const char* name;
    bool selected;
    Qt::MouseButton button;
    Qt::MouseButtons held;
    QPointF step;
  } still[] = {{"not selected", false, Qt::LeftButton, Qt::LeftButton, QPointF(25, 35)},
               {"right button", true, Qt::RightButton, Qt::RightButton, QPointF(25, 35)},
               {"left with middle held", true, Qt::LeftButton, Qt::LeftButton | Qt::MiddleButton, QPointF(25, 35)},
               {"under a pixel", true, Qt::LeftButton, Qt::LeftButton, QPointF(0.6, 0.6)}};
  for (const Case& c : still) {
    SCOPED_TRACE(c.name);
    m_item->SetSelected(c.selected);
    Drag(Centre(), Centre() + c.step, c.button, c.held);
    EXPECT_EQ(moved.count(), 0);
    EXPECT_FALSE(m_item->GetPrediction()->isVisible());
    if (!c.selected || c.button != Qt::LeftButton || c.held != Qt::LeftButton) {
      EXPECT_FALSE(m_outlineShown);
    }
  }
  EXPECT_EQ(m_item->GetAnnotation()->GetBoundingRect().x, before.x);
  EXPECT_EQ(m_item->GetAnnotation()->GetBoundingRect().y, before.y);

  m_item->SetSelected(true);
  Drag(Centre(), Centre() + QPointF(0, 5));
  EXPECT_TRUE(m_outlineShown);
  EXPECT_EQ(m_cursorWhilePressed, Qt::SizeAllCursor);
  EXPECT_EQ(m_item->cursor().shape(), Qt::ArrowCursor);
  EXPECT_FALSE(m_item->GetPrediction()->isVisible());
  ASSERT_EQ(moved.count(), 1);
  EXPECT_NEAR(m_item->GetAnnotation()->GetBoundingRect().x, before.x, 1e-9);
  EXPECT_NEAR(m_item->GetAnnotation()->GetBoundingRect().y, before.y + 5, 1e-6);

  // Past the top-left corner the icon stops on the page's edges.
  const QRectF page = m_item->GetPageItem()->boundingRect();
  Drag(Centre(), Centre() + QPointF(-2000, -2000));
  ASSERT_EQ(moved.count(), 2);
  EXPECT_NEAR(m_item->GetAnnotation()->GetBoundingRect().x, page.left(), 1e-6);
  EXPECT_NEAR(m_item->GetAnnotation()->GetBoundingRect().y, page.top(), 1e-6);
}

// The outline follows each step of the pointer: run past the bottom edge and
// back by 10 pixels, the icon lands 10 pixels above that edge.
TEST_F(FileAttachmentAnnotationViewItemTest, TheOutlineStopsAtTheEdgeAndTurnsBackWithThePointer) {
  QSignalSpy moved(m_item, &Vyk::AnnotationViewItem::ItemMoved);
  m_item->SetSelected(true);
  const QRectF page = m_item->GetPageItem()->boundingRect();
  const Vyk::RectAUS before = m_item->GetAnnotation()->GetBoundingRect();
  const QPointF from = Centre();
  const QPointF out = from + QPointF(0, 5000);
  const QPointF back = out + QPointF(0, -10);
  Send(QEvent::GraphicsSceneMousePress, from, from, Qt::LeftButton, Qt::LeftButton);
  Send(QEvent::GraphicsSceneMouseMove, out, from, Qt::NoButton, Qt::LeftButton);
  const QRectF atEdge = m_item->mapRectToParent(m_item->GetPrediction()->GetPath().boundingRect());
  EXPECT_TRUE(m_item->GetPrediction()->isVisible());
  Send(QEvent::GraphicsSceneMouseMove, back, out, Qt::NoButton, Qt::LeftButton);
  const QRectF turned = m_item->mapRectToParent(m_item->GetPrediction()->GetPath().boundingRect());
  Send(QEvent::GraphicsSceneMouseRelease, back, back, Qt::LeftButton, Qt::NoButton);
  EXPECT_NEAR(atEdge.bottom(), page.bottom(), 1e-6) << "the outline stopped at the edge";
  EXPECT_NEAR(atEdge.top() - turned.top(), 10, 1e-6);
  EXPECT_FALSE(m_item->GetPrediction()->isVisible());
  ASSERT_EQ(moved.count(), 1);
  const Vyk::RectAUS after = m_item->GetAnnotation()->GetBoundingRect();
  EXPECT_NEAR(after.x, before.x, 1e-9);
  EXPECT_NEAR((after.y + after.height) * Vyk::BasicPageItem::GetPixelsPerPoint(), page.bottom() - 10, 1e-6);
}

// Once a drag has moved the icon, its outline lies on the icon again with
// nothing of the drag left over, so the next drag's outline starts on the
// icon and stops on the page's edge where the icon does. Placing the icon is
// a slot of the kind's own.
TEST_F(FileAttachmentAnnotationViewItemTest, AfterAMoveTheOutlineLiesOnTheIconAgain) {
  EXPECT_GE(m_item->metaObject()->indexOfSlot("SetBorderRect(RectAUS)"), m_item->metaObject()->methodOffset());
  QSignalSpy moved(m_item, &Vyk::AnnotationViewItem::ItemMoved);
  m_item->SetSelected(true);
  Vyk::AnnotationViewPrediciton* preview = m_item->GetPrediction();
  for (const QPointF& step : {QPointF(12, 7), QPointF(-30, 4), QPointF(0.4, 0.3)}) {
    SCOPED_TRACE(step.x());
    Drag(Centre(), Centre() + step);
    EXPECT_FALSE(preview->isVisible());
    EXPECT_TRUE(preview->transform().isIdentity());
    const QRectF outline = preview->mapRectToParent(preview->GetOutline().boundingRect());
    const QRectF icon = m_item->GetRect();
    EXPECT_NEAR(outline.left(), icon.left(), 1e-6);
    EXPECT_NEAR(outline.top(), icon.top(), 1e-6);
    EXPECT_NEAR(outline.width(), icon.width(), 1e-6);
    EXPECT_NEAR(outline.height(), icon.height(), 1e-6);
  }
  EXPECT_EQ(moved.count(), 2) << "the last drag was under a pixel";
}

// Turning the page turns the icon back about its top-left corner, so that
// it reads upright on screen; turning the page back undoes it.
TEST_F(FileAttachmentAnnotationViewItemTest, TheIconKeepsUprightWhileThePageTurns) {
  QGraphicsItem* page = m_item->GetPageItem();
  ASSERT_TRUE(page);
  const QPointF corner = m_item->GetRect().topLeft();
  for (qreal angle : {90.0, 180.0, 270.0, 0.0}) {
    SCOPED_TRACE(angle);
    page->setRotation(angle);
    // The view's page item tells its items through rotationChanged; the
    // test's page is a plain item.
    if (!page->toGraphicsObject())
      m_item->UpdateTotalRotation();
    QTransform upright;
    upright.translate(corner.x(), corner.y());
    upright.rotate(-angle);
    upright.translate(-corner.x(), -corner.y());
    const QTransform shown = m_item->transform();
    for (const QPointF& p : {corner, corner + QPointF(10, 0), corner + QPointF(0, 10)}) {
      EXPECT_NEAR(shown.map(p).x(), upright.map(p).x(), 1e-6);
      EXPECT_NEAR(shown.map(p).y(), upright.map(p).y(), 1e-6);
    }
  }
  EXPECT_NEAR(m_item->transform().m11(), 1, 1e-9);
  EXPECT_NEAR(m_item->transform().m12(), 0, 1e-9);
}

// On a page turned a quarter the icon is turned back upright, so its own
// axes are not the page's: the outline is clamped by the pointer's step on
// the page, and stops at the page's top when dragged to the right on screen.
TEST_F(FileAttachmentAnnotationViewItemTest, OnATurnedPageTheOutlineStopsAtThePagesEdge) {
  QGraphicsItem* page = m_item->GetPageItem();
  ASSERT_TRUE(page);
  page->setRotation(90);
  if (!page->toGraphicsObject())
    m_item->UpdateTotalRotation();
  m_item->SetSelected(true);
  QSignalSpy moved(m_item, &Vyk::AnnotationViewItem::ItemMoved);
  const QRectF bounds = page->boundingRect();
  const Vyk::RectAUS before = m_item->GetAnnotation()->GetBoundingRect();
  const QPointF from = Centre();
  // Right on screen is up the page turned clockwise.
  const QPointF to = from + QPointF(5000, 0);
  Send(QEvent::GraphicsSceneMousePress, from, from, Qt::LeftButton, Qt::LeftButton);
  Send(QEvent::GraphicsSceneMouseMove, to, from, Qt::NoButton, Qt::LeftButton);
  const QRectF shown = m_item->mapRectToParent(m_item->GetPrediction()->GetPath().boundingRect());
  Send(QEvent::GraphicsSceneMouseRelease, to, to, Qt::LeftButton, Qt::NoButton);
  EXPECT_NEAR(shown.top(), bounds.top(), 1e-6) << "the outline stops at the page's top";
  EXPECT_TRUE(bounds.adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(shown));
  ASSERT_EQ(moved.count(), 1);
  // The icon, upright about its rectangle's corner, lands where the outline
  // was: at the page's top, its place across the page kept.
  const QRectF landed = m_item->mapRectToParent(m_item->GetRect());
  EXPECT_NEAR(landed.top(), bounds.top(), 1.0);
  EXPECT_NEAR(landed.left(), shown.left(), 1.0);
  EXPECT_NEAR(m_item->GetAnnotation()->GetBoundingRect().x, before.x, 1e-6);
}

// The preview lies on the icon's rectangle from the start and draws it as a
// blue dashed cosmetic outline, clipped a pixel beyond the rectangle.
TEST_F(FileAttachmentAnnotationViewItemTest, ThePreviewIsADashedBlueRectangleOnTheIcon) {
  auto* preview = qobject_cast<Vyk::FileAttachmentAnnotationPrediction*>(m_item->GetPrediction());
  ASSERT_TRUE(preview);
  EXPECT_EQ(preview->parentItem(), m_item);
  EXPECT_FALSE(preview->isVisible());
  EXPECT_EQ(preview->boundingRect(), m_item->GetRect());
  {
    Vyk::FileAttachmentAnnotationPrediction fresh(
        std::dynamic_pointer_cast<Vyk::FileAttachmentAnnotation>(m_item->GetAnnotation()), m_item);
    EXPECT_EQ(fresh.boundingRect(), m_item->GetRect());
  }
  preview->SetBoundingRect(QRectF(5, 6, 30, 20));
  EXPECT_EQ(preview->boundingRect(), QRectF(5, 6, 30, 20));
  QImage image(60, 50, QImage::Format_ARGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    preview->paint(&painter, nullptr, nullptr);
  }
  int blueOnTop = 0;
  for (int x = 6; x < 35; ++x)
    blueOnTop += QColor(image.pixel(x, 6)).blue() > 200 && QColor(image.pixel(x, 6)).red() < 100 ? 1 : 0;
  EXPECT_GT(blueOnTop, 5);
  EXPECT_LT(blueOnTop, 29) << "dashed, not solid";
  for (const QPoint& off : {QPoint(3, 3), QPoint(38, 15), QPoint(15, 29), QPoint(20, 15)})
    EXPECT_EQ(QColor(image.pixel(off)), QColor(Qt::white)) << off.x() << "," << off.y();
  preview->SetBoundingRect(m_item->mapRectToItem(preview, m_item->GetRect()));
}

// An icon made on a page the view has already turned reads upright at once.
TEST_F(FileAttachmentAnnotationViewItemTest, AnIconMadeOnATurnedPageIsUprightAtOnce) {
  QGraphicsItem* page = m_item->GetPageItem();
  ASSERT_TRUE(page);
  page->setRotation(90);
  const auto attachment = std::dynamic_pointer_cast<Vyk::FileAttachmentAnnotation>(m_item->GetAnnotation());
  ASSERT_TRUE(attachment);
  Vyk::FileAttachmentAnnotationViewItem fresh(attachment, page, nullptr);
  const QPointF corner = fresh.GetRect().topLeft();
  QTransform upright;
  upright.translate(corner.x(), corner.y());
  upright.rotate(-90);
  upright.translate(-corner.x(), -corner.y());
  for (const QPointF& p : {corner, corner + QPointF(10, 0), corner + QPointF(0, 10)}) {
    EXPECT_NEAR(fresh.transform().map(p).x(), upright.map(p).x(), 1e-6);
    EXPECT_NEAR(fresh.transform().map(p).y(), upright.map(p).y(), 1e-6);
  }
  page->setRotation(0);
}

} // namespace FileAttachmentItemTests

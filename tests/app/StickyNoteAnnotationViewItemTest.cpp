// Sticky notes on the page: the factory gives them their item; a note's icon
// moves only when it is selected and dragged with the left button alone, its
// outline stopping at the page edge; the icon name (any UTF-8 name) and the
// open flag reach the file.
#include "app/Annotations/StickyNote/StickyNoteAnnotationViewItem.h"
#include "app/Annotations/StickyNote/StickyNoteAnnotationPrediction.h"
#include "app/Annotations/AnnotationController.h"
#include "app/Annotations/AnnotationKinds.h"
#include "app/Annotations/AnnotationViewPrediciton.h"
#include "app/Annotations/FileAttachment/FileAttachmentAnnotation.h"
#include "app/Annotations/StickyNote/StickyNoteAnnotation.h"
#include "common/Errors.h"
#include "pdf/dal/annotations/FileAttachment.h"
#include "tests/app/AnnotationItemDragFixture.h"
#include "tests/app/AnnotationTestSupport.h"
#include "tests/app/UndoStackCommandCount.h"

#include <QCursor>
#include <cmath>
#include <QImage>
#include <QPainter>
#include <QGraphicsItem>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QJsonObject>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace Brevanteclor {
namespace Vyk {

// The typed model the item was made with, which the item does not offer.
struct StickyNoteAnnotationViewItemProbe {
  static StickyNoteAnnotationPtr Note(const StickyNoteAnnotationViewItem& item) { return item.annotation; }
  // The cached pictures, to give each state one that shows where it lands.
  static QVector<QImage>& Pictures(StickyNoteAnnotationViewItem& item) { return item.backgroundImages; }
};

} // namespace Vyk
} // namespace Brevanteclor

namespace Vyk = Brevanteclor::Vyk;

namespace StickyNoteItemTests {

using Vyk::StickyNoteAnnotationViewItemProbe;

const char* const kCrazyOnes = "021-pdfa/crazyones-pdfa.pdf";

class StickyNoteAnnotationViewItemTest : public AppTest::AnnotationItemDragFixture<Vyk::StickyNoteAnnotationViewItem> {
protected:
  void SetUp() override {
    Place(kCrazyOnes, Vyk::ANNOTATION_TYPE_FOR_ADDING::StickyNote, Vyk::ANNOTATION_STICKY_NOTE,
          Vyk::PointAUS(200, 300));
  }
};

TEST_F(StickyNoteAnnotationViewItemTest, OnlyASelectedNoteDraggedWithTheLeftButtonMoves) {
  QSignalSpy moved(m_item, &Vyk::AnnotationViewItem::ItemMoved);
  const Vyk::RectAUS before = m_item->GetAnnotation()->GetBoundingRect();
  struct Case {
    const char* name;
    bool selected;
    Qt::MouseButton button;
    Qt::MouseButtons held;
  } still[] = {{"not selected", false, Qt::LeftButton, Qt::LeftButton},
               {"right button", true, Qt::RightButton, Qt::RightButton},
               {"left with middle held", true, Qt::LeftButton, Qt::LeftButton | Qt::MiddleButton}};
  for (const Case& c : still) {
    SCOPED_TRACE(c.name);
    m_item->SetSelected(c.selected);
    Drag(Centre(), Centre() + QPointF(25, 35), c.button, c.held);
    EXPECT_FALSE(m_outlineShown);
    EXPECT_EQ(moved.count(), 0);
  }
  EXPECT_EQ(m_item->GetAnnotation()->GetBoundingRect().x, before.x);

  m_item->SetSelected(true);
  Drag(Centre(), Centre() + QPointF(0, 5));
  EXPECT_TRUE(m_outlineShown);
  EXPECT_EQ(m_cursorWhilePressed, Qt::SizeAllCursor);
  EXPECT_EQ(m_item->cursor().shape(), Qt::ArrowCursor);
  ASSERT_EQ(moved.count(), 1);
  // Only y changes.
  EXPECT_NEAR(m_item->GetAnnotation()->GetBoundingRect().x, before.x, 1e-9);
  EXPECT_NEAR(m_item->GetAnnotation()->GetBoundingRect().y, before.y + 5, 1e-6);

  // Towards the top-left corner the note stops at the page's edges.
  const QRectF page = m_item->GetPageItem()->boundingRect();
  Drag(Centre(), Centre() + QPointF(-2000, -2000));
  ASSERT_EQ(moved.count(), 2);
  EXPECT_NEAR(m_item->GetAnnotation()->GetBoundingRect().x, page.left(), 1e-6);
  EXPECT_NEAR(m_item->GetAnnotation()->GetBoundingRect().y, page.top(), 1e-6);
  EXPECT_EQ(CommandCount(m_session->stack), 3) << "the add and two moves";
}

// The outline follows each step of the pointer, stopped at the page's edge:
// a pointer that runs past the top edge and comes back 10 pixels brings the
// note 10 pixels under the edge, not back to where the pointer was pressed.
// After every release the outline lies, untransformed, on the icon at its
// new place, so the next drag starts from the icon and stops at the page's
// edges; the icon and its outline take hover.
TEST_F(StickyNoteAnnotationViewItemTest, AfterAMoveTheOutlineLiesOnTheIconAgain) {
  EXPECT_GE(m_item->metaObject()->indexOfSlot("SetBorderRect(RectAUS)"), m_item->metaObject()->methodOffset());
  Vyk::AnnotationViewPrediciton* preview = m_item->GetPrediction();
  ASSERT_TRUE(preview);
  EXPECT_TRUE(m_item->acceptHoverEvents());
  EXPECT_TRUE(preview->acceptHoverEvents());
  QSignalSpy moved(m_item, &Vyk::AnnotationViewItem::ItemMoved);
  m_item->SetSelected(true);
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

TEST_F(StickyNoteAnnotationViewItemTest, AfterRunningIntoTheEdgeTheOutlineTurnsBackWithThePointer) {
  QSignalSpy moved(m_item, &Vyk::AnnotationViewItem::ItemMoved);
  m_item->SetSelected(true);
  const Vyk::RectAUS before = m_item->GetAnnotation()->GetBoundingRect();
  const QRectF page = m_item->GetPageItem()->boundingRect();
  const QPointF from = Centre();
  const QPointF out = from + QPointF(0, -2000);
  const QPointF back = out + QPointF(0, 10);
  Send(QEvent::GraphicsSceneMousePress, from, from, Qt::LeftButton, Qt::LeftButton);
  Send(QEvent::GraphicsSceneMouseMove, out, from, Qt::NoButton, Qt::LeftButton);
  const QRectF atEdge = m_item->mapRectToParent(m_item->GetPrediction()->GetPath().boundingRect());
  Send(QEvent::GraphicsSceneMouseMove, back, out, Qt::NoButton, Qt::LeftButton);
  const QRectF turned = m_item->mapRectToParent(m_item->GetPrediction()->GetPath().boundingRect());
  Send(QEvent::GraphicsSceneMouseRelease, back, back, Qt::LeftButton, Qt::NoButton);
  EXPECT_NEAR(atEdge.top(), page.top(), 1e-6) << "the outline stopped at the edge";
  EXPECT_NEAR(turned.top() - atEdge.top(), 10, 1e-6);
  EXPECT_FALSE(m_item->GetPrediction()->isVisible());
  ASSERT_EQ(moved.count(), 1);
  EXPECT_NEAR(m_item->GetAnnotation()->GetBoundingRect().x, before.x, 1e-9);
  EXPECT_NEAR(m_item->GetAnnotation()->GetBoundingRect().y, page.top() + 10, 1e-6);
}

// On a page turned a quarter the icon is turned back upright, so its own
// axes are not the page's: the outline is clamped by the pointer's step on
// the page, and stops at the page's top when dragged to the right on screen.
TEST_F(StickyNoteAnnotationViewItemTest, OnATurnedPageTheOutlineStopsAtThePagesEdge) {
  QGraphicsItem* page = m_item->GetPageItem();
  ASSERT_TRUE(page);
  page->setRotation(90);
  // The view's page item tells its items through rotationChanged; the
  // test's page is a plain item.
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
TEST_F(StickyNoteAnnotationViewItemTest, ThePreviewIsADashedBlueRectangleOnTheIcon) {
  auto* preview = qobject_cast<Vyk::StickyNoteAnnotationPrediction*>(m_item->GetPrediction());
  ASSERT_TRUE(preview);
  EXPECT_EQ(preview->parentItem(), m_item);
  EXPECT_FALSE(preview->isVisible());
  EXPECT_EQ(preview->boundingRect(), m_item->GetRect());
  {
    Vyk::StickyNoteAnnotationPrediction fresh(std::dynamic_pointer_cast<Vyk::StickyNoteAnnotation>(m_item->GetAnnotation()), m_item);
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

// An icon made on a page the view has already turned reads upright at once:
// it is turned back by the page's turn about its rectangle's corner.
TEST_F(StickyNoteAnnotationViewItemTest, AnIconMadeOnATurnedPageIsUprightAtOnce) {
  QGraphicsItem* page = m_item->GetPageItem();
  ASSERT_TRUE(page);
  page->setRotation(90);
  const auto note = std::dynamic_pointer_cast<Vyk::StickyNoteAnnotation>(m_item->GetAnnotation());
  ASSERT_TRUE(note);
  Vyk::StickyNoteAnnotationViewItem fresh(note, page, nullptr);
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

// An attachment model is only ever made over a library attachment: the
// library refuses one over the note's dictionary, the kind factory gives no
// attachment model for the note, and the note's icon stays as it was.
TEST_F(StickyNoteAnnotationViewItemTest, NoAttachmentModelIsMadeOverANote) {
  const Vyk::AnnotationPtr note = m_item->GetAnnotation();
  const QString before = StickyNoteAnnotationViewItemProbe::Note(*m_item)->GetIconType();
  // The note's model is a class of its own to Qt too.
  EXPECT_STREQ(StickyNoteAnnotationViewItemProbe::Note(*m_item)->metaObject()->className(),
               "Brevanteclor::Vyk::StickyNoteAnnotation");
  const auto& library = note->GetDALAnnotation();
  EXPECT_THROW(std::make_shared<Brevanteclor::MUZ::DAL::FileAttachment>(
                   library->GetDictionary(), library->GetPageDictionary(), library->GetCore()),
               Brevanteclor::KOB::Errors);
  EXPECT_EQ(Vyk::CreateKindModel(16, library, note->GetDocument(), note->GetPdfPage()), nullptr);
  EXPECT_EQ(StickyNoteAnnotationViewItemProbe::Note(*m_item)->GetIconType(), before);
}

TEST_F(StickyNoteAnnotationViewItemTest, TheIconNameAndOpenFlagReachTheFile) {
  Vyk::StickyNoteAnnotationPtr note = StickyNoteAnnotationViewItemProbe::Note(*m_item);
  const QString name = QString::fromUtf8("Kom\xc3\xa9ntar");
  note->SetIconType(name);
  EXPECT_EQ(note->GetIconType(), name);
  EXPECT_FALSE(note->IsOpen());
  note->SetIsOpen(true);
  EXPECT_TRUE(note->IsOpen());
  note->SetIsOpen(true);
  EXPECT_TRUE(note->IsOpen());
  const QString path = m_session->Save("note-icon.pdf");
  bool found = false;
  for (const QJsonObject& a : AppTest::QpdfAnnots(path, 1))
    if (a.value("/Subtype").toString() == "/Text") {
      found = true;
      // qpdf reads the name's bytes as UTF-8.
      EXPECT_EQ(a.value("/Name").toString(), "/" + name);
      EXPECT_TRUE(a.value("/Open").toBool());
    }
  EXPECT_TRUE(found);
  EXPECT_TRUE(AppTest::QpdfCheck(path));
}

} // namespace StickyNoteItemTests

namespace StickyNoteItemTests {

// The item painted at zoom 1 into a transparent picture of its rectangle.
QImage PaintedIcon(Vyk::AnnotationViewItem* item) {
  const QRectF rect = item->GetRect();
  QImage out(rect.size().toSize() + QSize(2, 2), QImage::Format_ARGB32_Premultiplied);
  out.fill(Qt::transparent);
  QPainter painter(&out);
  painter.translate(-rect.topLeft() + QPointF(1, 1));
  item->paint(&painter, nullptr, nullptr);
  return out;
}

// The pixels anything was painted on.
QRect Inked(const QImage& image) {
  QRect inked;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) > 0)
        inked |= QRect(x, y, 1, 1);
  return inked;
}

// A note paints the picture of the pointer's state where its artwork lies
// (for a look stored in the file, its rectangle), then the frame, which only
// a selected note shows. A note whose icon is drawn beyond its Rect is
// checked against the page in AnnotationViewItemTest.CachedImagesShowWhatThePageDraws.
TEST_F(StickyNoteAnnotationViewItemTest, TheStatesPictureIsPaintedWhereItsArtworkLies) {
  m_item->SetSelected(false);
  QVector<QImage>& pictures = StickyNoteAnnotationViewItemProbe::Pictures(*m_item);
  ASSERT_EQ(pictures.size(), 3);
  ASSERT_FALSE(pictures[0].isNull());
  ASSERT_EQ(m_item->GetImageRect(), m_item->GetRect());
  const QRect rect = m_item->GetRect().toAlignedRect().translated(1, 1);
  // Fully opaque pictures show where they land.
  const struct {
    int state;
    QColor colour;
  } cases[] = {{0, Qt::red}, {1, Qt::green}, {2, Qt::blue}};
  for (const auto& c : cases) {
    QImage solid(pictures[0].size(), QImage::Format_ARGB32_Premultiplied);
    solid.fill(c.colour);
    pictures[c.state] = solid;
  }
  EXPECT_EQ(Inked(PaintedIcon(m_item)), rect);
  EXPECT_EQ(QColor(PaintedIcon(m_item).pixel(rect.center())), QColor(Qt::red));
  QGraphicsSceneHoverEvent enter(QEvent::GraphicsSceneHoverEnter);
  m_session->scene.sendEvent(m_item, &enter);
  ASSERT_EQ(m_item->GetState(), 1);
  EXPECT_EQ(QColor(PaintedIcon(m_item).pixel(rect.center())), QColor(Qt::green));
  QGraphicsSceneHoverEvent leave(QEvent::GraphicsSceneHoverLeave);
  m_session->scene.sendEvent(m_item, &leave);
  EXPECT_EQ(QColor(PaintedIcon(m_item).pixel(rect.center())), QColor(Qt::red));
  // Only the state's own picture is painted: without one, nothing.
  pictures[1] = QImage();
  m_session->scene.sendEvent(m_item, &enter);
  EXPECT_TRUE(Inked(PaintedIcon(m_item)).isEmpty());
  m_session->scene.sendEvent(m_item, &leave);
  EXPECT_EQ(QColor(PaintedIcon(m_item).pixel(rect.center())), QColor(Qt::red));
  // Selected, the frame is drawn round the picture.
  m_item->SetSelected(true);
  const QRect framed = Inked(PaintedIcon(m_item));
  EXPECT_TRUE(framed.contains(rect));
  EXPECT_GT(framed.width(), rect.width());
}

} // namespace StickyNoteItemTests

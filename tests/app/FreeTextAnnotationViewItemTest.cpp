// Free-text boxes on the page: the factory gives them their item; a box is
// hit on its rectangle only; it moves only when selected and dragged with
// the left button alone, its outline showing the text box and the callout
// line and stopping at the page edge; the callout moves with the box into
// the saved file.
#include "app/Annotations/FreeText/FreeTextAnnotationViewItem.h"
#include "app/Annotations/AnnotationController.h"
#include "app/Annotations/AnnotationViewPrediciton.h"
#include "app/Annotations/FreeText/FreeTextAnnotation.h"
#include "app/Views/BasicPageItem.h"
#include "app/Wrappers/PdfDocument.h"
#include "pdf/dal/annotations/FreeText.h"
#include "tests/app/AnnotationItemDragFixture.h"
#include "tests/app/AnnotationTestSupport.h"
#include "tests/app/UndoStackCommandCount.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <cmath>
#include <gtest/gtest.h>
#include <type_traits>

namespace Vyk = Brevanteclor::Vyk;

namespace FreeTextItemTests {

const char* const kCrazyOnes = "021-pdfa/crazyones-pdfa.pdf";

class FreeTextAnnotationViewItemTest : public AppTest::AnnotationItemDragFixture<Vyk::FreeTextAnnotationViewItem> {
protected:
  void SetUp() override {
    m_viewPageItems = true;
    // A 20-point square whose lower-left corner is the click.
    Place(kCrazyOnes, Vyk::ANNOTATION_TYPE_FOR_ADDING::FreeText, Vyk::ANNOTATION_FREE_TEXT, Vyk::PointAUS(100, 200));
  }
  Vyk::FreeTextAnnotationPtr Model() const {
    return std::static_pointer_cast<Vyk::FreeTextAnnotation>(m_item->GetAnnotation());
  }
  // The controller builds the box's item again: its new outline reads the
  // model afresh.
  void Rebuild() {
    const Vyk::AnnotationPtr model = m_item->GetAnnotation();
    m_session->controller->RemoveAnnotationViewItem(model);
    m_item = qobject_cast<Vyk::FreeTextAnnotationViewItem*>(m_session->controller->AddAnnotationViewItem(model, -1));
    ASSERT_TRUE(m_item);
  }
  // The outline as it paints now, in scene pixels around the page.
  QImage PaintedOutline() {
    QGraphicsItem* outline = m_item->GetPrediction();
    const QRectF area = m_item->GetPageItem()->sceneBoundingRect().adjusted(-20, -20, 20, 20).toAlignedRect();
    m_origin = area.topLeft();
    QImage image(area.size().toSize(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.translate(-m_origin);
    painter.setTransform(outline->transform() * QTransform::fromTranslate(outline->pos().x(), outline->pos().y()) *
                             m_item->sceneTransform(),
                         true);
    outline->paint(&painter, nullptr, nullptr);
    return image;
  }
  static int BluePixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        count += image.pixelColor(x, y) == QColor(Qt::blue);
    return count;
  }
  // Whether the outline put a pixel within two of a scene point (the dashes
  // leave gaps of two).
  bool BlueNear(const QImage& image, const QPointF& scene) const {
    const QPoint at = (scene - m_origin).toPoint();
    for (int y = at.y() - 2; y <= at.y() + 2; ++y)
      for (int x = at.x() - 2; x <= at.x() + 2; ++x)
        if (image.valid(x, y) && image.pixelColor(x, y) == QColor(Qt::blue))
          return true;
    return false;
  }
  // Press, one move, the outline painted then, release.
  QImage DragAndPaint(const QPointF& from, const QPointF& to, Qt::MouseButton button = Qt::LeftButton,
                      Qt::MouseButtons held = Qt::LeftButton) {
    Send(QEvent::GraphicsSceneMousePress, from, from, button, held);
    m_cursorWhilePressed = m_item->cursor().shape();
    Send(QEvent::GraphicsSceneMouseMove, to, from, Qt::NoButton, held);
    const QImage painted = PaintedOutline();
    Send(QEvent::GraphicsSceneMouseRelease, to, to, button, Qt::NoButton);
    return painted;
  }
  // A point of the page (in points) where the item shows it, in the scene.
  QPointF Scene(const Vyk::PointAUS& p) const { return m_item->mapToScene(m_item->MapFromUserSpace(p)); }

  QPointF m_origin;
};

TEST_F(FreeTextAnnotationViewItemTest, OnlyTheRectangleIsHitAndHoveringGivesTheArrow) {
  const QRectF rect = m_item->GetRect();
  EXPECT_TRUE(m_item->shape().contains(rect.center()));
  const QPointF inMargin = rect.topLeft() - QPointF(m_item->GetMargin() / 2, m_item->GetMargin() / 2);
  EXPECT_TRUE(m_item->boundingRect().contains(inMargin));
  EXPECT_FALSE(m_item->shape().contains(inMargin));
  EXPECT_FALSE(m_item->contains(inMargin));

  m_item->setCursor(Qt::SizeAllCursor);
  QGraphicsSceneHoverEvent hover(QEvent::GraphicsSceneHoverMove);
  hover.setPos(rect.center());
  hover.setScenePos(m_item->mapToScene(rect.center()));
  m_session->scene.sendEvent(m_item, &hover);
  EXPECT_EQ(m_item->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(FreeTextAnnotationViewItemTest, DragsThatAreNoMoveMoveNothing) {
  const Vyk::RectAUS before = m_item->GetAnnotation()->GetBoundingRect();
  QSignalSpy moved(m_item, &Vyk::AnnotationViewItem::ItemMoved);
  struct Case {
    const char* name;
    bool selected;
    Qt::MouseButton button;
    Qt::MouseButtons held;
  } cases[] = {{"not selected", false, Qt::LeftButton, Qt::LeftButton},
               {"right button", true, Qt::RightButton, Qt::RightButton},
               {"left with right held", true, Qt::LeftButton, Qt::LeftButton | Qt::RightButton}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_item->SetSelected(c.selected);
    EXPECT_EQ(BluePixels(DragAndPaint(Centre(), Centre() + QPointF(30, 40), c.button, c.held)), 0)
        << "no outline drawn";
    EXPECT_EQ(moved.count(), 0);
    EXPECT_EQ(m_item->cursor().shape(), Qt::ArrowCursor);
  }
  EXPECT_EQ(m_item->GetAnnotation()->GetBoundingRect().x, before.x);
  EXPECT_EQ(m_item->GetAnnotation()->GetBoundingRect().y, before.y);
  EXPECT_EQ(CommandCount(m_session->stack), 1) << "only the add";

  // A release within a pixel of the press is a click.
  m_item->SetSelected(true);
  QSignalSpy clicked(m_item, &Vyk::AnnotationViewItem::Clicked);
  EXPECT_GT(BluePixels(DragAndPaint(Centre(), Centre() + QPointF(0.4, 0.3))), 0) << "drawn while dragged";
  EXPECT_EQ(moved.count(), 0);
  EXPECT_EQ(clicked.count(), 1);
  EXPECT_EQ(BluePixels(PaintedOutline()), 0) << "released, the outline draws nothing";
  EXPECT_TRUE(m_item->GetPrediction()->isVisible()) << "hiding it means drawing nothing";
}

// The outline is the text box read when the item was built, carried by the
// drag; after a completed move it lies on the box's new place, and an item
// built again reads a resized box afresh.
TEST_F(FreeTextAnnotationViewItemTest, TheOutlineIsTheTextBoxAndStartsOnTheBoxsNewPlace) {
  Vyk::FreeTextAnnotationPtr model = Model();
  ASSERT_TRUE(model->GetCalloutCoordinates().isEmpty());
  m_item->SetSelected(true);
  // The frame a drag by shift paints, against the box before the drag.
  auto expectFrame = [&](const char* when, const QPointF& shift) {
    SCOPED_TRACE(when);
    const Vyk::RectAltAUS inner = model->GetInnerRect();
    ASSERT_GT(inner.x2 - inner.x1, 0);
    const QRectF box =
        QRectF(Scene(Vyk::PointAUS(inner.x1, inner.y1)), Scene(Vyk::PointAUS(inner.x2, inner.y2))).normalized();
    const QImage painted = DragAndPaint(Centre(), Centre() + shift);
    EXPECT_TRUE(BlueNear(painted, box.topLeft() + shift));
    EXPECT_TRUE(BlueNear(painted, box.bottomRight() + shift));
    // Nothing but the frame: no pixel inside it.
    EXPECT_FALSE(BlueNear(painted, box.center() + shift));
  };
  QSignalSpy moved(m_item, &Vyk::AnnotationViewItem::ItemMoved);
  expectFrame("first drag", QPointF(15, 7));
  ASSERT_EQ(moved.count(), 1);
  EXPECT_TRUE(m_item->GetPrediction()->transform().isIdentity()) << "the drag's translation dropped";
  expectFrame("after the move", QPointF(-5, 9));
  ASSERT_EQ(moved.count(), 2);

  const Vyk::RectAUS box = model->GetBoundingRect();
  model->SetBoundingRect(Vyk::RectAUS(box.x, box.y, box.width + 40, box.height + 10));
  Rebuild();
  m_item->SetSelected(true);
  expectFrame("resized and built again", QPointF(3, 4));
}

TEST_F(FreeTextAnnotationViewItemTest, TheCalloutIsOutlinedAndMovesWithTheBoxIntoTheFile) {
  Vyk::FreeTextAnnotationPtr model = Model();
  const Vyk::RectAUS box = model->GetBoundingRect();
  EXPECT_TRUE(model->GetCalloutCoordinates().isEmpty());
  const QVector<Vyk::PointAUS> callout = {Vyk::PointAUS(box.x + 2, box.y + 3), Vyk::PointAUS(box.x + 8, box.y + 9),
                                          Vyk::PointAUS(box.x + 12, box.y + 9)};
  model->SetCalloutCoordinates(callout);
  const QVector<Vyk::PointAUS> read = model->GetCalloutCoordinates();
  ASSERT_EQ(read.size(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(read[i].x, callout[i].x, 1e-6) << i;
    EXPECT_NEAR(read[i].y, callout[i].y, 1e-6) << i;
  }
  const Vyk::RectAltAUS inner = model->GetInnerRect();
  EXPECT_GT(inner.x2 - inner.x1, 0);

  // The outline reads the callout when it is built.
  Rebuild();
  m_item->SetSelected(true);
  QSignalSpy moved(m_item, &Vyk::AnnotationViewItem::ItemMoved);
  // The outline carries the callout's knee, moved with the drag (measured
  // before the item itself moves).
  const QPointF knee = Scene(callout[1]) + QPointF(30, 40);
  const QImage painted = DragAndPaint(Centre(), Centre() + QPointF(30, 40));
  EXPECT_TRUE(BlueNear(painted, knee));
  EXPECT_EQ(m_cursorWhilePressed, Qt::SizeAllCursor);
  EXPECT_EQ(m_item->cursor().shape(), Qt::ArrowCursor);
  ASSERT_EQ(moved.count(), 1);
  const QVector<Vyk::PointAUS> after = model->GetCalloutCoordinates();
  ASSERT_EQ(after.size(), 3);
  EXPECT_NEAR(after[0].x, callout[0].x + 30, 1e-6);
  EXPECT_NEAR(after[0].y, callout[0].y + 40, 1e-6);
  EXPECT_NEAR(model->GetBoundingRect().x, box.x + 30, 1e-6);
  EXPECT_NEAR(model->GetBoundingRect().y, box.y + 40, 1e-6);

  // Past the page's top edge the outline stops there.
  const QRectF page = m_item->GetPageItem()->boundingRect();
  const double top = model->GetBoundingRect().y;
  Drag(Centre(), Centre() + QPointF(0, -1000));
  ASSERT_EQ(moved.count(), 2);
  EXPECT_NEAR(moved[1][2].value<Vyk::OffsetAUS>().dy, page.top() - top, 1e-6);

  const QString path = m_session->Save("freetext-moved.pdf");
  bool found = false;
  for (const QJsonObject& a : AppTest::QpdfAnnots(path, 1))
    if (a.value("/Subtype").toString() == "/FreeText") {
      found = true;
      const QJsonArray cl = a.value("/CL").toArray();
      ASSERT_EQ(cl.size(), 6);
      // The page is upright with its crop box at the origin: x is as shown.
      EXPECT_NEAR(cl[0].toDouble(), callout[0].x + 30, 1e-3);
    }
  EXPECT_TRUE(found);
  EXPECT_TRUE(AppTest::QpdfCheck(path));
}

// A callout point at (-1, -1) is a point of the page like any other: the
// library counts the numbers of /CL, so the callout is read, and a move takes
// it along with its box. Taking -1 for a missing number would leave such a
// callout behind, pointing from where the box no longer is.
TEST_F(FreeTextAnnotationViewItemTest, ACalloutPointAtMinusOneIsReadAndMoved) {
  Vyk::FreeTextAnnotationPtr model = Model();
  const auto library = std::dynamic_pointer_cast<Brevanteclor::MUZ::DAL::FreeText>(model->GetDALAnnotation());
  ASSERT_TRUE(library);
  Brevanteclor::MUZ::DAL::CalloutCoordinates cl;
  cl.x1 = -1, cl.y1 = -1, cl.x2 = 50, cl.y2 = 300, cl.count = 2;
  {
    Vyk::PdfDocument::NativeAccess lock(model->GetDocument());
    library->SetCalloutCoordinates(cl);
  }
  const QVector<Vyk::PointAUS> before = model->GetCalloutCoordinates();
  ASSERT_EQ(before.size(), 2);
  model->Move(Vyk::OffsetAUS(10, -20));
  const QVector<Vyk::PointAUS> after = model->GetCalloutCoordinates();
  ASSERT_EQ(after.size(), 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_NEAR(after[i].x, before[i].x + 10, 1e-6) << i;
    EXPECT_NEAR(after[i].y, before[i].y - 20, 1e-6) << i;
  }
  Brevanteclor::MUZ::DAL::CalloutCoordinates moved;
  {
    Vyk::PdfDocument::NativeAccess lock(model->GetDocument());
    moved = library->GetCalloutCoordinates();
  }
  EXPECT_EQ(moved.count, 2);
  EXPECT_NEAR(moved.x1, 9, 1e-6);
  EXPECT_NEAR(moved.x2, 60, 1e-6);
}

// A callout needs a line: one point makes none (a /CL of one pair and two
// placeholders would draw a line to the page's corner), so it removes the
// callout the annotation had.
TEST_F(FreeTextAnnotationViewItemTest, ACalloutOfOnePointIsNoCallout) {
  Vyk::FreeTextAnnotationPtr model = Model();
  const Vyk::RectAUS box = model->GetBoundingRect();
  model->SetCalloutCoordinates({Vyk::PointAUS(box.x + 2, box.y + 3), Vyk::PointAUS(box.x + 8, box.y + 9)});
  ASSERT_EQ(model->GetCalloutCoordinates().size(), 2);
  model->SetCalloutCoordinates({Vyk::PointAUS(box.x + 2, box.y + 3)});
  EXPECT_TRUE(model->GetCalloutCoordinates().isEmpty());
  const QString path = m_session->Save("freetext-one-point.pdf");
  bool found = false;
  for (const QJsonObject& a : AppTest::QpdfAnnots(path, 1))
    if (a.value("/Subtype").toString() == "/FreeText") {
      found = true;
      EXPECT_FALSE(a.contains("/CL"));
    }
  EXPECT_TRUE(found);
}

// The callout's line ending is part of the drag outline: at the callout's
// first point, turned along its first segment, 2 x width + 9 long, a circle
// with radii 2 x width + 5; None adds nothing.
TEST_F(FreeTextAnnotationViewItemTest, TheCalloutsLineEndingIsOutlinedAtItsFirstPoint) {
  Vyk::FreeTextAnnotationPtr model = Model();
  const Vyk::RectAUS box = model->GetBoundingRect();
  // A horizontal first segment, rightwards from the callout's first point.
  model->SetCalloutCoordinates({Vyk::PointAUS(box.x - 30, box.y + 5), Vyk::PointAUS(box.x - 10, box.y + 5)});
  const double w = model->GetBorderLineWidth();
  const double h = (2 * w + 9) / 2;
  typedef Brevanteclor::MUZ::DAL::FreeText::LineEndingStyle Style;
  const QPointF belowRight(h, h), below(0, 2 * w + 5);
  struct Case {
    const char* name;
    Style style;
    QPointF expected; // off the callout line, in item pixels from its first point
  } cases[] = {
      {"square", Style(0), belowRight},
      {"diamond", Style(2), QPointF(0, h)},
      {"circle", Style(1), below},
      // Legs of 2w + 9 at 30 degrees to the segment, which points right.
      {"open arrow", Style(3), QPointF((2 * w + 9) * std::cos(M_PI / 6), -(2 * w + 9) * std::sin(M_PI / 6))},
      {"none", Style(5), QPointF()},
  };
  const auto dal = std::dynamic_pointer_cast<Brevanteclor::MUZ::DAL::FreeText>(model->GetDALAnnotation());
  ASSERT_TRUE(dal);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      Vyk::PdfDocument::NativeAccess lock(model->GetDocument());
      dal->SetLineEndingStyle(c.style);
    }
    EXPECT_EQ(model->GetLineEndingStyle(), Vyk::LINE_ENDING_STYLE(static_cast<int32_t>(c.style)));
    Rebuild();
    m_item->SetSelected(true);
    const QPointF first = m_item->MapFromUserSpace(Vyk::PointAUS(box.x - 30, box.y + 5));
    // A move without a step shows the outline where it rests.
    const QImage painted = DragAndPaint(Centre(), Centre());
    EXPECT_TRUE(BlueNear(painted, m_item->mapToScene(first))) << "the callout line";
    if (c.style == Style(5)) {
      EXPECT_FALSE(BlueNear(painted, m_item->mapToScene(first + belowRight)));
      EXPECT_FALSE(BlueNear(painted, m_item->mapToScene(first + below)));
    } else {
      EXPECT_TRUE(BlueNear(painted, m_item->mapToScene(first + c.expected))) << c.expected.x() << "," << c.expected.y();
    }
  }
}

// The model answers in the application's line-ending type, numbered as the
// library numbers it: a box without LE reads None, and a value outside the
// list that the library holds reaches the caller as it is.
TEST_F(FreeTextAnnotationViewItemTest, TheLineEndingIsTheLibrarysInTheApplicationsType) {
  Vyk::FreeTextAnnotationPtr model = Model();
  static_assert(std::is_same<decltype(model->GetLineEndingStyle()), Vyk::LINE_ENDING_STYLE>::value,
                "the ending is given in the application's type");
  EXPECT_EQ(model->GetLineEndingStyle(), Vyk::LINE_ENDING_NONE) << "a new box has no LE";
  const auto dal = std::dynamic_pointer_cast<Brevanteclor::MUZ::DAL::FreeText>(model->GetDALAnnotation());
  ASSERT_TRUE(dal);
  typedef Brevanteclor::MUZ::DAL::FreeText::LineEndingStyle Style;
  struct Case {
    const char* name;
    int32_t library;
    Vyk::LINE_ENDING_STYLE expected;
  } cases[] = {
      {"square", 0, Vyk::LINE_ENDING_SQUARE},
      {"circle", 1, Vyk::LINE_ENDING_CIRCLE},
      {"closed arrow", 4, Vyk::LINE_ENDING_CLOSED_ARROW},
      {"none", 5, Vyk::LINE_ENDING_NONE},
      {"butt", 6, Vyk::LINE_ENDING_BUTT},
      {"r closed arrow", 8, Vyk::LINE_ENDING_R_CLOSED_ARROW},
      {"slash", 9, Vyk::LINE_ENDING_SLASH},
      {"outside the list", 42, Vyk::LINE_ENDING_STYLE(42)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      Vyk::PdfDocument::NativeAccess lock(model->GetDocument());
      dal->SetLineEndingStyle(Style(c.library));
    }
    EXPECT_EQ(model->GetLineEndingStyle(), c.expected);
  }
}

} // namespace FreeTextItemTests

namespace FreeTextItemTests {

// Deleting a box takes its outline with it: the outline stays the box's own
// until the box itself goes, and both go together.
TEST_F(FreeTextAnnotationViewItemTest, DeletingABoxTakesItsOutlineWithIt) {
  QPointer<Vyk::FreeTextAnnotationViewItem> box(m_item);
  QPointer<Vyk::AnnotationViewPrediciton> outline(m_item->GetPrediction());
  ASSERT_TRUE(outline);
  EXPECT_EQ(outline->parentItem(), m_item);
  m_item->SetSelected(true);
  m_session->controller->OnPDFAnnotationDeleteRootRequested(m_item);
  EXPECT_EQ(CommandCount(m_session->stack), 2) << "the add and the delete";
  ASSERT_TRUE(box) << "the box is deleted later";
  EXPECT_EQ(box->GetPrediction(), outline.data());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(box);
  EXPECT_FALSE(outline);
  m_item = nullptr;
}

// A move names the page of the page item the box lies on, and the controller
// moves the box there by the outline's travel.
TEST_F(FreeTextAnnotationViewItemTest, AMoveNamesThePageOfItsPageItem) {
  const auto* page = dynamic_cast<const Vyk::BasicPageItem*>(m_item->GetPageItem());
  ASSERT_TRUE(page) << "the controller shows the box on a page item of the view's class";
  const Vyk::RectAUS before = Model()->GetBoundingRect();
  m_item->SetSelected(true);
  QSignalSpy moved(m_item, &Vyk::AnnotationViewItem::ItemMoved);
  Drag(Centre(), Centre() + QPointF(5, 6));
  ASSERT_EQ(moved.count(), 1);
  EXPECT_EQ(moved[0][0].value<quint32>(), page->GetPageNo());
  EXPECT_EQ(page->GetPageNo(), Model()->GetPageNo());
  const QPointF points = Vyk::BasicPageItem::PixelsToPoints(QPointF(5, 6));
  const Vyk::OffsetAUS offset = moved[0][2].value<Vyk::OffsetAUS>();
  EXPECT_NEAR(offset.dx, points.x(), 1e-6);
  EXPECT_NEAR(offset.dy, points.y(), 1e-6);
  EXPECT_NEAR(Model()->GetBoundingRect().x, before.x + points.x(), 1e-6);
  EXPECT_NEAR(Model()->GetBoundingRect().y, before.y + points.y(), 1e-6);
  EXPECT_EQ(CommandCount(m_session->stack), 2) << "the add and the move";
}

} // namespace FreeTextItemTests

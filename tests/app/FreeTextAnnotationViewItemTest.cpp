// Free-text boxes on the page: the factory gives them their item; a box is
// hit on its rectangle only; it moves only when selected and dragged with
// the left button alone, its outline showing the text box and the callout
// line and stopping at the page edge; the callout moves with the box into
// the saved file.
#include "app/Annotations/AnnotationController.h"
#include "app/Annotations/AnnotationViewPrediciton.h"
#include "app/Annotations/FreeText/FreeTextAnnotation.h"
#include "app/Annotations/FreeText/FreeTextAnnotationViewItem.h"
#include "tests/app/AnnotationItemDragFixture.h"
#include "tests/app/AnnotationTestSupport.h"
#include "app/Wrappers/PdfDocument.h"
#include "pdf/dal/annotations/FreeText.h"

#include <QCursor>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QJsonArray>
#include <QJsonObject>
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
    // A 20-point square whose lower-left corner is the click.
    Place(kCrazyOnes, Vyk::ANNOTATION_TYPE_FOR_ADDING::FreeText, Vyk::ANNOTATION_FREE_TEXT, Vyk::PointAUS(100, 200));
  }
  Vyk::FreeTextAnnotationPtr Model() const {
    return std::static_pointer_cast<Vyk::FreeTextAnnotation>(m_item->GetAnnotation());
  }
  // The outline a left press on the selected box lays out, in item
  // coordinates (the release at the same point is a click).
  QPainterPath OutlineAtPress() {
    m_item->SetSelected(true);
    Send(QEvent::GraphicsSceneMousePress, Centre(), Centre(), Qt::LeftButton, Qt::LeftButton);
    const QPainterPath outline = m_item->GetPrediction()->GetPath();
    Send(QEvent::GraphicsSceneMouseRelease, Centre(), Centre(), Qt::LeftButton, Qt::NoButton);
    return outline;
  }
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
    Drag(Centre(), Centre() + QPointF(30, 40), c.button, c.held);
    EXPECT_FALSE(m_outlineShown);
    EXPECT_EQ(moved.count(), 0);
    EXPECT_EQ(m_item->cursor().shape(), Qt::ArrowCursor);
  }
  EXPECT_EQ(m_item->GetAnnotation()->GetBoundingRect().x, before.x);
  EXPECT_EQ(m_item->GetAnnotation()->GetBoundingRect().y, before.y);
  EXPECT_EQ(m_session->stack.GetCount(), 1) << "only the add";

  // A release within a pixel of the press is a click.
  m_item->SetSelected(true);
  QSignalSpy clicked(m_item, &Vyk::AnnotationViewItem::Clicked);
  Drag(Centre(), Centre() + QPointF(0.4, 0.3));
  EXPECT_EQ(moved.count(), 0);
  EXPECT_EQ(clicked.count(), 1);
}

// The text box is read from the document when asked: it follows a move and
// a resize at once, and the outline a press shows is drawn on it.
TEST_F(FreeTextAnnotationViewItemTest, TheTextBoxFollowsMovesAndResizes) {
  Vyk::FreeTextAnnotationPtr model = Model();
  ASSERT_TRUE(model->GetCalloutCoordinates().isEmpty());
  const Vyk::RectAltAUS before = model->GetInnerRect();
  ASSERT_GT(before.x2 - before.x1, 0);
  ASSERT_GT(before.y2 - before.y1, 0);
  auto expectBox = [&](const char* when, double dx, double dy, double dw) {
    SCOPED_TRACE(when);
    const Vyk::RectAltAUS inner = model->GetInnerRect();
    EXPECT_NEAR(inner.x1, before.x1 + dx, 1e-6);
    EXPECT_NEAR(inner.y1, before.y1 + dy, 1e-6);
    EXPECT_NEAR(inner.x2 - inner.x1, before.x2 - before.x1 + dw, 1e-6);
    const QRectF shown = m_item->MapRectFromUserSpace(
        Vyk::RectAUS(inner.x1, inner.y1, inner.x2 - inner.x1, inner.y2 - inner.y1));
    // Without a callout the outline is the box alone.
    const QRectF outline = OutlineAtPress().boundingRect();
    EXPECT_NEAR(outline.left(), shown.left(), 1e-6);
    EXPECT_NEAR(outline.top(), shown.top(), 1e-6);
    EXPECT_NEAR(outline.width(), shown.width(), 1e-6);
    EXPECT_NEAR(outline.height(), shown.height(), 1e-6);
  };
  expectBox("read", 0, 0, 0);
  model->Move(Vyk::OffsetAUS(15, -7));
  expectBox("moved", 15, -7, 0);
  const Vyk::RectAUS box = model->GetBoundingRect();
  model->SetBoundingRect(Vyk::RectAUS(box.x, box.y, box.width + 40, box.height + 10));
  expectBox("resized", 15, -7, 40);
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

  m_item->SetSelected(true);
  QSignalSpy moved(m_item, &Vyk::AnnotationViewItem::ItemMoved);
  // The outline carries the callout's knee, moved with the drag (measured
  // before the item itself moves).
  const QPointF knee = m_item->MapFromUserSpace(callout[1]) + QPointF(30, 40);
  Drag(Centre(), Centre() + QPointF(30, 40));
  EXPECT_TRUE(m_outlineShown);
  EXPECT_EQ(m_cursorWhilePressed, Qt::SizeAllCursor);
  EXPECT_EQ(m_item->cursor().shape(), Qt::ArrowCursor);
  bool hasKnee = false;
  for (int i = 0; i < m_outlineWhileDragged.elementCount(); ++i)
    hasKnee = hasKnee || QLineF(QPointF(m_outlineWhileDragged.elementAt(i)), knee).length() < 1e-6;
  EXPECT_TRUE(hasKnee) << [&] {
    std::string out = "knee " + std::to_string(knee.x()) + "," + std::to_string(knee.y()) + ":";
    for (int i = 0; i < m_outlineWhileDragged.elementCount(); ++i)
      out += " " + std::to_string(m_outlineWhileDragged.elementAt(i).x) + "," +
             std::to_string(m_outlineWhileDragged.elementAt(i).y);
    return out;
  }();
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
// first point, turned along its first segment, 2 x width + 9 long; None adds
// nothing.
TEST_F(FreeTextAnnotationViewItemTest, TheCalloutsLineEndingIsOutlinedAtItsFirstPoint) {
  Vyk::FreeTextAnnotationPtr model = Model();
  const Vyk::RectAUS box = model->GetBoundingRect();
  // A horizontal first segment, leftwards from the callout's first point.
  model->SetCalloutCoordinates({Vyk::PointAUS(box.x - 30, box.y + 5), Vyk::PointAUS(box.x - 10, box.y + 5)});
  const QPointF first = m_item->MapFromUserSpace(Vyk::PointAUS(box.x - 30, box.y + 5));
  const double w = model->GetBorderLineWidth();
  const double h = (2 * w + 9) / 2;
  typedef Brevanteclor::MUZ::DAL::FreeText::LineEndingStyle Style;
  struct Case {
    const char* name;
    Style style;
    QPointF expected; // a point the ending puts on the outline
    int extraElements;
  } cases[] = {
      {"none", Style(5), QPointF(), 0},
      {"square", Style(0), first + QPointF(h, h), 5},
      {"diamond", Style(2), first + QPointF(0, h), 5},
      // Legs of 2w + 9 at 30 degrees to the segment, which points right.
      {"open arrow", Style(3), first + QPointF((2 * w + 9) * std::cos(M_PI / 6), -(2 * w + 9) * std::sin(M_PI / 6)), 3},
  };
  const auto dal = std::dynamic_pointer_cast<Brevanteclor::MUZ::DAL::FreeText>(model->GetDALAnnotation());
  ASSERT_TRUE(dal);
  int plain = -1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      Vyk::PdfDocument::NativeAccess lock(model->GetDocument());
      dal->SetLineEndingStyle(c.style);
    }
    EXPECT_EQ(model->GetLineEndingStyle(), Vyk::LINE_ENDING_STYLE(static_cast<int32_t>(c.style)));
    const QPainterPath outline = OutlineAtPress();
    if (plain < 0)
      plain = outline.elementCount();
    EXPECT_EQ(outline.elementCount(), plain + c.extraElements);
    if (c.extraElements == 0)
      continue;
    bool found = false;
    for (int i = 0; i < outline.elementCount(); ++i)
      found = found || QLineF(QPointF(outline.elementAt(i)), c.expected).length() < 1e-6;
    EXPECT_TRUE(found) << c.expected.x() << "," << c.expected.y();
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

// Carets on the page: the factory gives them their item; a caret moves only
// when it is selected and dragged with the left button alone, its outline
// stopping at the page edge; a press and release in one place is a click;
// the paragraph symbol and the inner rectangle reach the file and come back.
#include "app/Annotations/AnnotationController.h"
#include "app/Annotations/AnnotationViewPrediciton.h"
#include "app/Annotations/Caret/CaretAnnotation.h"
#include "app/Annotations/Caret/CaretAnnotationPrediction.h"
#include "app/Annotations/Caret/CaretAnnotationViewItem.h"
#include "app/Annotations/SpannedRect.h"
#include "app/Common/ErrorTexts.h"
#include "app/Views/BasicPageItem.h"
#include "common/Errors.h"
#include "pdf/dal/annotations/Caret.h"
#include "tests/app/AnnotationItemDragFixture.h"
#include "tests/app/AnnotationTestSupport.h"
#include "tests/app/UndoStackCommandCount.h"

#include <QCursor>
#include <QGraphicsSceneMouseEvent>
#include <QJsonArray>
#include <QJsonObject>
#include <QPainter>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace Vyk = Brevanteclor::Vyk;

namespace CaretItemTests {

const char* const kCrazyOnes = "021-pdfa/crazyones-pdfa.pdf";

class CaretAnnotationViewItemTest : public AppTest::AnnotationItemDragFixture<Vyk::CaretAnnotationViewItem> {
protected:
  void SetUp() override {
    m_viewPageItems = true;
    // A 20-point square centred on the click.
    Place(kCrazyOnes, Vyk::ANNOTATION_TYPE_FOR_ADDING::Caret, Vyk::ANNOTATION_CARET, Vyk::PointAUS(100, 100));
  }
};

TEST_F(CaretAnnotationViewItemTest, DragsThatAreNoMoveMoveNothing) {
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
    // A left press on a selected caret shows the move cursor, whatever else is held.
    EXPECT_EQ(m_cursorWhilePressed, c.selected && c.button == Qt::LeftButton ? Qt::SizeAllCursor : Qt::ArrowCursor);
    EXPECT_FALSE(m_outlineShown);
    EXPECT_EQ(moved.count(), 0);
    EXPECT_EQ(m_item->cursor().shape(), Qt::ArrowCursor);
  }
  const Vyk::RectAUS after = m_item->GetAnnotation()->GetBoundingRect();
  EXPECT_EQ(after.x, before.x);
  EXPECT_EQ(after.y, before.y);
  EXPECT_EQ(CommandCount(m_session->stack), 1) << "only the add";
}

TEST_F(CaretAnnotationViewItemTest, ASelectedCaretMovesByTheDragAndItsOutlineComesBack) {
  // The move command places the caret through its slot.
  EXPECT_GE(m_item->metaObject()->indexOfSlot("SetBorderRect(RectAUS)"), m_item->metaObject()->methodOffset());
  m_item->SetSelected(true);
  const Vyk::RectAUS before = m_item->GetAnnotation()->GetBoundingRect();
  EXPECT_NEAR(before.x, 90, 1e-6);
  EXPECT_NEAR(before.y, 90, 1e-6);
  QSignalSpy moved(m_item, &Vyk::AnnotationViewItem::ItemMoved);
  Drag(Centre(), Centre() + QPointF(30, 40));
  EXPECT_TRUE(m_outlineShown);
  EXPECT_EQ(m_cursorWhilePressed, Qt::SizeAllCursor);
  EXPECT_EQ(m_item->cursor().shape(), Qt::ArrowCursor);
  EXPECT_FALSE(m_item->GetPrediction()->isVisible());
  ASSERT_EQ(moved.count(), 1);
  const Vyk::OffsetAUS offset = moved[0][2].value<Vyk::OffsetAUS>();
  EXPECT_NEAR(offset.dx, 30, 1e-6);
  EXPECT_NEAR(offset.dy, 40, 1e-6);
  const Vyk::RectAUS after = m_item->GetAnnotation()->GetBoundingRect();
  EXPECT_NEAR(after.x, 120, 1e-6);
  EXPECT_NEAR(after.y, 130, 1e-6);
  EXPECT_NEAR(after.width, before.width, 1e-6);
  // The next outline starts on the caret's new place: the drag's
  // translation stays in the preview's transform, and its rectangle was set
  // back by it, so that it shows on the item's rectangle again.
  Vyk::AnnotationViewPrediciton* preview = m_item->GetPrediction();
  EXPECT_EQ(preview->mapRectToParent(preview->boundingRect()), m_item->GetRect());
  EXPECT_EQ(preview->transform(), QTransform::fromTranslate(30, 40));
  EXPECT_EQ(preview->boundingRect().topLeft(), QPointF(-30, -40));
  EXPECT_NEAR(m_item->pos().x(), 120, 1e-6);

  // Past the page's left and top edges the outline stops at them.
  const QRectF page = m_item->GetPageItem()->boundingRect();
  Drag(Centre(), Centre() + QPointF(-500, -500));
  ASSERT_EQ(moved.count(), 2);
  const Vyk::OffsetAUS stopped = moved[1][2].value<Vyk::OffsetAUS>();
  EXPECT_NEAR(stopped.dx, page.left() - 120, 1e-6);
  EXPECT_NEAR(stopped.dy, page.top() - 130, 1e-6);
  EXPECT_NEAR(m_item->GetAnnotation()->GetBoundingRect().x, page.left(), 1e-6);
  EXPECT_NEAR(m_item->GetAnnotation()->GetBoundingRect().y, page.top(), 1e-6);
  EXPECT_EQ(preview->mapRectToParent(preview->boundingRect()), m_item->GetRect()) << "after a second drag too";

  const QString path = m_session->Save("caret-moved.pdf");
  const QVector<QJsonObject> annots = AppTest::QpdfAnnots(path, 1);
  bool found = false;
  for (const QJsonObject& a : annots)
    if (a.value("/Subtype").toString() == "/Caret") {
      found = true;
      const QJsonArray rect = a.value("/Rect").toArray();
      ASSERT_EQ(rect.size(), 4);
      EXPECT_NEAR(rect[0].toDouble(), page.left(), 1e-3);
      EXPECT_NEAR(rect[3].toDouble(), page.height() + page.top(), 1e-3);
    }
  EXPECT_TRUE(found);

  // Past the right and bottom edges its right and bottom edges stop there.
  const Vyk::RectAUS atCorner = m_item->GetAnnotation()->GetBoundingRect();
  Drag(Centre(), Centre() + QPointF(5000, 5000));
  ASSERT_EQ(moved.count(), 3);
  const Vyk::OffsetAUS far = moved[2][2].value<Vyk::OffsetAUS>();
  EXPECT_NEAR(far.dx, page.right() - (atCorner.x + atCorner.width), 1e-6);
  EXPECT_NEAR(far.dy, page.bottom() - (atCorner.y + atCorner.height), 1e-6);
}

// The move names the page of the page item the caret is shown on, which the
// controller's move command looks up, not a number kept by the model.
TEST_F(CaretAnnotationViewItemTest, AMoveNamesThePageOfItsPageItem) {
  const auto caret = std::dynamic_pointer_cast<Vyk::CaretAnnotation>(m_item->GetAnnotation());
  ASSERT_TRUE(caret);
  ASSERT_EQ(caret->GetPageNo(), 1u);
  auto* third = new Vyk::BasicPageItem(nullptr, 3, nullptr);
  m_session->scene.addItem(third);
  Vyk::CaretAnnotationViewItem* shown = m_item;
  m_item = new Vyk::CaretAnnotationViewItem(caret, third, third);
  m_item->SetBorderRect(caret->GetBoundingRect());
  m_item->SetSelected(true);
  QSignalSpy moved(m_item, &Vyk::AnnotationViewItem::ItemMoved);
  Drag(Centre(), Centre() + QPointF(10, 10));
  m_item = shown;
  ASSERT_EQ(moved.count(), 1);
  EXPECT_EQ(moved[0][0].value<quint32>(), 3u);
}

// An item shown on no page item has no page to keep its outline on: a drag
// moves nothing, where reading that page's rectangle would read through a
// null pointer.
TEST_F(CaretAnnotationViewItemTest, AnItemOnNoPageItemDragsNowhere) {
  const auto caret = std::dynamic_pointer_cast<Vyk::CaretAnnotation>(m_item->GetAnnotation());
  ASSERT_TRUE(caret);
  Vyk::CaretAnnotationViewItem* shown = m_item;
  m_item = new Vyk::CaretAnnotationViewItem(caret, nullptr, nullptr);
  m_session->scene.addItem(m_item);
  m_item->SetBorderRect(caret->GetBoundingRect());
  m_item->SetSelected(true);
  QSignalSpy moved(m_item, &Vyk::AnnotationViewItem::ItemMoved);
  Drag(Centre(), Centre() + QPointF(30, 40));
  EXPECT_TRUE(m_outlineShown);
  EXPECT_EQ(moved.count(), 0);
  m_item = shown;
}

// The picture of the pointer's state is drawn once, and the base's frame
// over it: a half-covering picture stays half covering.
TEST_F(CaretAnnotationViewItemTest, ItsPictureIsDrawnOnceUnderTheFrame) {
  QImage picture(8, 8, QImage::Format_ARGB32_Premultiplied);
  picture.fill(QColor(255, 0, 0, 128));
  m_item->TakePicture(picture);
  m_item->SetSelected(true);
  const QRectF r = m_item->GetRect();
  ASSERT_GT(r.width(), 4);
  QImage canvas(int(r.width()) + 20, int(r.height()) + 20, QImage::Format_ARGB32_Premultiplied);
  canvas.fill(Qt::transparent);
  QPainter painter(&canvas);
  painter.translate(10, 10);
  m_item->paint(&painter, nullptr, nullptr);
  painter.end();
  const QColor centre = canvas.pixelColor(10 + int(r.center().x()), 10 + int(r.center().y()));
  EXPECT_NEAR(centre.alpha(), 128, 2);
  EXPECT_EQ(centre.red(), 255);
  // The selection frame lies round the rectangle, outside the picture.
  bool blue = false;
  for (int y = 0; y < canvas.height() && !blue; ++y)
    for (int x = 0; x < canvas.width() && !blue; ++x)
      blue = canvas.pixelColor(x, y).blue() > 128 && canvas.pixelColor(x, y).red() < 64;
  EXPECT_TRUE(blue);
}

// A caret's outline made on its item starts on the item's rectangle and is
// bounded by it; made elsewhere it starts empty.
TEST_F(CaretAnnotationViewItemTest, AnOutlineStartsOnItsCaret) {
  const auto caret = std::dynamic_pointer_cast<Vyk::CaretAnnotation>(m_item->GetAnnotation());
  ASSERT_TRUE(caret);
  EXPECT_EQ(m_item->GetPrediction()->boundingRect(), m_item->GetRect());
  EXPECT_EQ(Vyk::CaretAnnotationPrediction(caret, m_item).boundingRect(), m_item->GetRect());
  EXPECT_TRUE(Vyk::CaretAnnotationPrediction(caret, nullptr).boundingRect().isEmpty());
  EXPECT_TRUE(Vyk::CaretAnnotationPrediction(caret, m_item->parentItem()).boundingRect().isEmpty());
}

TEST_F(CaretAnnotationViewItemTest, AReleaseInThePressPlaceIsAClick) {
  m_item->SetSelected(true);
  QSignalSpy moved(m_item, &Vyk::AnnotationViewItem::ItemMoved);
  QSignalSpy clicked(m_item, &Vyk::AnnotationViewItem::Clicked);
  Drag(Centre(), Centre() + QPointF(0.4, 0.3));
  EXPECT_EQ(moved.count(), 0);
  EXPECT_EQ(clicked.count(), 1);
}

TEST_F(CaretAnnotationViewItemTest, TheParagraphSymbolAndInnerRectangleReachTheFile) {
  Vyk::CaretAnnotationPtr caret = std::dynamic_pointer_cast<Vyk::CaretAnnotation>(m_item->GetAnnotation());
  // A new caret shows the symbol through its appearance; the flag (Sy) is
  // written once it is set.
  EXPECT_FALSE(caret->GetHasParagraphSymbol());
  caret->SetHasParagraphSymbol(true);
  EXPECT_TRUE(caret->GetHasParagraphSymbol());
  caret->SetHasParagraphSymbol(false);
  EXPECT_FALSE(caret->GetHasParagraphSymbol());
  caret->SetHasParagraphSymbol(true);
  EXPECT_TRUE(caret->GetHasParagraphSymbol());
  const Vyk::RectAUS outer = caret->GetBoundingRect();
  const Vyk::RectAUS inner = caret->GetInnerRect();
  EXPECT_GT(inner.width, 0);
  EXPECT_GE(inner.x, outer.x - 1e-6);
  EXPECT_GE(inner.y, outer.y - 1e-6);
  EXPECT_LE(inner.x + inner.width, outer.x + outer.width + 1e-6);
  EXPECT_LE(inner.y + inner.height, outer.y + outer.height + 1e-6);
  // A model made without its page has no matrix to convert with: an empty
  // rectangle (the failure logged), never a read through a null page.
  Vyk::CaretAnnotation pageless(std::dynamic_pointer_cast<Brevanteclor::MUZ::DAL::Caret>(caret->GetDALAnnotation()),
                                caret->GetDocument(), nullptr, nullptr);
  const Vyk::RectAUS none = pageless.GetInnerRect();
  EXPECT_EQ(none.width, 0);
  EXPECT_EQ(none.height, 0);
  const QString path = m_session->Save("caret-symbol.pdf");
  bool found = false;
  for (const QJsonObject& a : AppTest::QpdfAnnots(path, 1))
    if (a.value("/Subtype").toString() == "/Caret") {
      found = true;
      EXPECT_EQ(a.value("/Sy").toString(), "/P");
    }
  EXPECT_TRUE(found);
  EXPECT_TRUE(AppTest::QpdfCheck(path));
}

TEST(CaretSpannedRect, UprightAndQuarterTurnedPagesConvertOthersFail) {
  typedef Vyk::PdfPage::UserSpaceMatrix M;
  auto make = [](double a, double b, double c, double d, double e, double f) {
    M m;
    m.a = a, m.b = b, m.c = c, m.d = d, m.e = e, m.f = f;
    return m;
  };
  const Brevanteclor::MUZ::RectAltUS pdf(10, 20, 30, 60);
  struct Case {
    const char* name;
    M matrix;
    double x, y, w, h;
  } cases[] = {{"upright", make(1, 0, 0, -1, 0, 792), 10, 732, 20, 40},
               {"quarter turn", make(0, 1, 1, 0, 0, 0), 20, 10, 40, 20},
               {"other quarter turn", make(0, -1, -1, 0, 612, 792), 552, 762, 40, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Vyk::RectAUS r = Vyk::SpannedRect(c.matrix, pdf);
    EXPECT_DOUBLE_EQ(r.x, c.x);
    EXPECT_DOUBLE_EQ(r.y, c.y);
    EXPECT_DOUBLE_EQ(r.width, c.w);
    EXPECT_DOUBLE_EQ(r.height, c.h);
  }
  try {
    Vyk::SpannedRect(make(1, 0.5, 0, 1, 0, 0), pdf);
    ADD_FAILURE() << "a skewed page converted";
  } catch (const Brevanteclor::KOB::Errors& errors) {
    const QString text = Vyk::ErrorsToQString(errors);
    EXPECT_NE(text.indexOf("KOB::inconsistency"), -1) << text.toStdString();
    // The four matrix values that made it fail go with the error.
    EXPECT_NE(text.indexOf("0.5"), -1) << text.toStdString();
  }
}

} // namespace CaretItemTests

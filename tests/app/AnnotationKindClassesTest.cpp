// Each annotation kind shows through its own on-page item and drag preview,
// which carry what the kind does: text markups stay on their text, shapes
// move and resize, stamps and watermarks also turn (a stamp asks for its new
// angle, a watermark for the change), and a highlight darkens the page.
#include "app/Annotations/AddTextWatermarkAnnotationCommand.h"
#include "app/Annotations/AnnotationController.h"
#include "app/Annotations/AnnotationViewItem.h"
#include "app/Annotations/AnnotationViewPrediciton.h"
#include "app/Annotations/GeometricalShapeAnnotations/Stamp/StampAnnotation.h"
#include "app/Wrappers/PdfDocument.h"
#include "app/Wrappers/PdfPage.h"
#include "app/Wrappers/PdfSysFont.h"
#include "tests/app/AnnotationTestSupport.h"
#include <QMap>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>

namespace Vyk = Brevanteclor::Vyk;

namespace {

// DejaVu Sans as the watermark dialog offers it: an installed font.
std::shared_ptr<const Vyk::PdfFont> KindClassesSans(Vyk::PdfDocument& document) {
  QMap<QString, Vyk::PdfSysFont::ConstPtr> installed;
  document.GetSystemFonts(installed, nullptr);
  return installed.value("Deja Vu Sans");
}

Vyk::AnnotationViewItem* ItemOfType(AppTest::EditingSession& s, Vyk::AnnotationType type) {
  for (Vyk::AnnotationViewItem* item : s.controller->GetViewItems())
    if (item->GetAnnotation()->GetType() == type)
      return item;
  return nullptr;
}

// The item painted over a black page, as the view paints it at zoom 1.
QImage PaintedOverBlack(Vyk::AnnotationViewItem* item) {
  const QRectF area = item->GetImageRect();
  QImage out(area.size().toSize() + QSize(2, 2), QImage::Format_ARGB32_Premultiplied);
  out.fill(Qt::black);
  QPainter painter(&out);
  painter.translate(-area.topLeft() + QPointF(1, 1));
  item->paint(&painter, nullptr, nullptr);
  return out;
}

bool AllDark(const QImage& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) > 8)
        return false;
  return true;
}

} // namespace

TEST(AnnotationKindClasses, EachTextMarkupKindHasItsOwnItemThatStaysOnItsText) {
  AppTest::StartPdfLibrary();
  AppTest::EditingSession s(AppTest::CorpusCopy("021-pdfa/crazyones-pdfa.pdf"));
  s.ShowPages(1);
  // "The Crazy Ones" spans x 72..169, y 72..85.
  const struct {
    Vyk::ANNOTATION_TYPE_FOR_ADDING tool;
    Vyk::AnnotationType kind;
    const char* itemClass;
    bool darkens;
  } cases[] = {
      {Vyk::ANNOTATION_TYPE_FOR_ADDING::Highlight, Vyk::ANNOTATION_HIGHLIGHT,
       "Brevanteclor::Vyk::HighlightAnnotationViewItem", true},
      {Vyk::ANNOTATION_TYPE_FOR_ADDING::Underline, Vyk::ANNOTATION_UNDERLINE,
       "Brevanteclor::Vyk::UnderlineAnnotationViewItem", false},
      {Vyk::ANNOTATION_TYPE_FOR_ADDING::Squiggly, Vyk::ANNOTATION_SQUIGGLY,
       "Brevanteclor::Vyk::SquigglyAnnotationViewItem", false},
      {Vyk::ANNOTATION_TYPE_FOR_ADDING::StrikeOut, Vyk::ANNOTATION_STRIKEOUT,
       "Brevanteclor::Vyk::StrikeOutAnnotationViewItem", false},
  };
  for (const auto& c : cases) {
    s.controller->SetTool(c.tool);
    s.controller->ProcessAddAnnotationRequest(1, QPointF(70, 74), QPointF(172, 83));
    Vyk::AnnotationViewItem* item = ItemOfType(s, c.kind);
    ASSERT_TRUE(item) << c.itemClass;
    EXPECT_STREQ(item->metaObject()->className(), c.itemClass);
    EXPECT_TRUE(item->inherits("Brevanteclor::Vyk::MarkupAnnotationViewItem")) << c.itemClass;
    EXPECT_FALSE(item->IsMovable()) << c.itemClass;
    EXPECT_FALSE(item->IsResizable()) << c.itemClass;
    EXPECT_FALSE(item->IsRotatable()) << c.itemClass;
    EXPECT_EQ(item->GetPrediction(), nullptr) << c.itemClass;
    // Even a direct move of the model leaves it on its text.
    const Vyk::RectAUS before = item->GetAnnotation()->GetBoundingRect();
    item->GetAnnotation()->Move(Vyk::OffsetAUS(25, 40));
    const Vyk::RectAUS after = item->GetAnnotation()->GetBoundingRect();
    EXPECT_NEAR(after.x, before.x, 1e-6) << c.itemClass;
    EXPECT_NEAR(after.y, before.y, 1e-6) << c.itemClass;
    ASSERT_FALSE(item->GetBackgroundImages()[0].isNull()) << c.itemClass;
    // Over black a highlight leaves black (it multiplies); the lines show
    // their colour. (A new annotation is selected: its frame would show.)
    item->SetSelected(false);
    EXPECT_EQ(AllDark(PaintedOverBlack(item)), c.darkens) << c.itemClass;
  }
}

TEST(AnnotationKindClasses, EachKindMovesResizesAndTurnsThroughItsOwnPreview) {
  AppTest::StartPdfLibrary();
  AppTest::EditingSession s(AppTest::AnnotationKindsFixture());
  s.ShowPages(1);
  const struct {
    Vyk::AnnotationType kind;
    const char* previewClass; // null: no preview
    // The icon carries its preview itself rather than through the common
    // drag (its own drag is tested with the icon).
    bool commonDrag;
    bool resizable, rotatable;
  } cases[] = {
      {Vyk::ANNOTATION_LINK, nullptr, false, false, false},
      {Vyk::ANNOTATION_FILE_ATTACHMENT, "Brevanteclor::Vyk::FileAttachmentAnnotationPrediction", false, false, false},
      {Vyk::ANNOTATION_LINE, "Brevanteclor::Vyk::LineAnnotationPrediction", true, true, false},
      {Vyk::ANNOTATION_POLYLINE, "Brevanteclor::Vyk::PolyLineAnnotationPrediction", true, true, false},
      {Vyk::ANNOTATION_POLYGON, "Brevanteclor::Vyk::PolygonAnnotationPrediction", true, true, false},
      {Vyk::ANNOTATION_STAMP, "Brevanteclor::Vyk::StampAnnotationPrediction", true, true, true},
  };
  for (const auto& c : cases) {
    Vyk::AnnotationViewItem* item = ItemOfType(s, c.kind);
    ASSERT_TRUE(item) << c.kind;
    Vyk::AnnotationViewPrediciton* preview = item->GetPrediction();
    if (!c.previewClass) {
      EXPECT_EQ(preview, nullptr) << c.kind;
      EXPECT_FALSE(item->IsMovable()) << c.kind;
    } else {
      ASSERT_TRUE(preview) << c.kind;
      EXPECT_STREQ(preview->metaObject()->className(), c.previewClass);
      EXPECT_EQ(item->IsMovable(), c.commonDrag) << c.kind;
      // At rest the preview lies hidden on its item's rectangle.
      EXPECT_FALSE(preview->isVisible()) << c.kind;
      EXPECT_TRUE(preview->GetPath().boundingRect().contains(item->GetRect())) << c.kind;
      // A shape's preview lies beside it in the annotation layer; an
      // icon's is its child.
      EXPECT_EQ(preview->parentItem(), c.commonDrag ? item->parentItem() : item) << c.kind;
    }
    EXPECT_EQ(item->IsResizable(), c.resizable) << c.kind;
    EXPECT_EQ(item->IsRotatable(), c.rotatable) << c.kind;
  }
  // A stamp asks for its new clockwise angle on its page: the frame's angle
  // after the turn, less the page's rotation; the stamp keeps it in [0, 360).
  Vyk::AnnotationViewItem* stamp = ItemOfType(s, Vyk::ANNOTATION_STAMP);
  const qreal mark = stamp->GetRotationMark();
  const int pageTurn = stamp->GetAnnotation()->GetPdfPage()->GetRotation().degrees;
  EXPECT_NEAR(stamp->RotationRequestValue(30), mark + 30 - pageTurn, 1e-9);
  EXPECT_NEAR(stamp->RotationRequestValue(-mark - 10), -10 - pageTurn, 1e-9);
}

TEST(AnnotationKindClasses, AWatermarkHasItsOwnItemThatAsksForTheTurnItself) {
  AppTest::StartPdfLibrary();
  AppTest::EditingSession s(AppTest::CorpusCopy("004-pdflatex-4-pages/pdflatex-4-pages.pdf"));
  s.ShowPages(2);
  ASSERT_TRUE(s.controller->ExecuteCommand(new Vyk::AddTextWatermarkAnnotationCommand(
      nullptr, "DRAFT", Qt::AlignHCenter, 1.0, KindClassesSans(*s.document), 48, QColor(255, 0, 0),
      L"00000000-0000-4000-8000-000000000019", 0.5, 45, Vyk::AddWatermarkDialog::Anchor(2), 0.1, 1, 2,
      s.controller.get())));
  Vyk::AnnotationViewItem* item = ItemOfType(s, Vyk::ANNOTATION_WATERMARK);
  ASSERT_TRUE(item);
  EXPECT_STREQ(item->metaObject()->className(), "Brevanteclor::Vyk::WatermarkAnnotationViewItem");
  EXPECT_FALSE(item->inherits("Brevanteclor::Vyk::MarkupAnnotationViewItem"));
  ASSERT_TRUE(item->GetPrediction());
  EXPECT_STREQ(item->GetPrediction()->metaObject()->className(), "Brevanteclor::Vyk::WatermarkAnnotationPrediction");
  EXPECT_TRUE(item->GetPrediction()->inherits("Brevanteclor::Vyk::GeometricalShapeAnnotationPrediction"));
  EXPECT_TRUE(item->IsMovable());
  EXPECT_TRUE(item->IsResizable());
  EXPECT_TRUE(item->IsRotatable());
  // Every member of the group adds the turn to its own angle.
  EXPECT_DOUBLE_EQ(item->RotationRequestValue(15), 15);
  EXPECT_DOUBLE_EQ(item->RotationRequestValue(-20), -20);
}

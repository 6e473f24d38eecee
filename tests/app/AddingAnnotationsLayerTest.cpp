// The adding layer: an invisible cover of the scene that only carries the
// armed tool's cursor, shown while a tool is armed and hidden after the add.
#include "app/Annotations/AddingAnnotationsLayer.h"
#include "app/Annotations/AnnotationController.h"
#include "app/SidePanels/PDFAnnotationsPanel.h"
#include "app/SidePanels/RightSidePanelToolButton.h"
#include "app/Annotations/GeometricalShapeAnnotations/Stamp/StampTypes.h"
#include "app/Common/DrawingUtilities.h"
#include "app/Common/UIHelpers.h"
#include "app/Views/BasicPageItem.h"
#include "pdf/dal/Document.h"
#include "pdf/dal/annotations/Stamp.h"
#include "tests/app/AnnotationTestSupport.h"
#include "tests/app/UndoStackCommandCount.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QToolButton>
#include <gtest/gtest.h>

namespace Vyk = Brevanteclor::Vyk;
using Panel = Vyk::PDFAnnotationsPanel;

namespace {

// Before a tool is armed the layer covers nothing, ignores hovering and has a blank cursor. No
// flags means it can be neither moved, selected nor focused.
TEST(AddingLayer, FreshLayer) {
  Vyk::AddingAnnotationsLayer layer;
  EXPECT_TRUE(layer.boundingRect().isEmpty());
  EXPECT_EQ(layer.zValue(), 3);
  EXPECT_FALSE(layer.acceptHoverEvents());
  EXPECT_EQ(layer.cursor().shape(), Qt::BlankCursor);
  EXPECT_EQ(layer.flags(), QGraphicsItem::GraphicsItemFlags());
  EXPECT_EQ(layer.acceptedMouseButtons(), QGraphicsRectItem().acceptedMouseButtons()) << "the base's default";
}

// The scene owns the layer once it is added, so nothing here deletes it. The second rectangle
// starts at (-10, 5) to show that the position is followed as well as the size.
TEST(AddingLayer, FollowsTheSceneRectangle) {
  QGraphicsScene scene;
  Vyk::AddingAnnotationsLayer* layer = new Vyk::AddingAnnotationsLayer;
  scene.addItem(layer);
  QObject::connect(&scene, &QGraphicsScene::sceneRectChanged, layer, &Vyk::AddingAnnotationsLayer::SetBoundingRect);
  scene.setSceneRect(0, 0, 612, 2000);
  EXPECT_EQ(layer->boundingRect(), QRectF(0, 0, 612, 2000));
  scene.setSceneRect(-10, 5, 300, 400);
  EXPECT_EQ(layer->boundingRect(), QRectF(-10, 5, 300, 400));
}

TEST(AddingLayer, CursorHotSpots) {
  Vyk::AddingAnnotationsLayer layer;
  QImage image(40, 30, QImage::Format_ARGB32);
  image.fill(Qt::red);
  // With the picture 30 pixels high the bottom left hot spot is y = 30, one below the last row,
  // 29.
  layer.SetCursorImage(image, Vyk::AddingAnnotationsLayer::HotSpotBottomLeft);
  EXPECT_EQ(layer.cursor().shape(), Qt::BitmapCursor);
  EXPECT_EQ(layer.cursor().hotSpot(), QPoint(0, 30));
  layer.SetCursorImage(image, Vyk::AddingAnnotationsLayer::HotSpotCentre);
  // A QCursor made without a hot spot puts it at the middle of the pixmap, so Qt's own default
  // serves as the expected centre.
  EXPECT_EQ(layer.cursor().hotSpot(), QCursor(QPixmap::fromImage(image)).hotSpot());
  EXPECT_EQ(layer.cursor().pixmap().size(), QSize(40, 30));
}

// Draws the same scene with the layer hidden and then shown, and expects identical pixels.
TEST(AddingLayer, PaintingLeavesThePixelsBelow) {
  QGraphicsScene scene(0, 0, 50, 50);
  auto* below = scene.addRect(0, 0, 50, 50, Qt::NoPen, QBrush(QColor(10, 120, 200)));
  // The layer's z value is 3, so it is painted after this rectangle and could spoil its pixels.
  below->setZValue(0);
  auto* layer = new Vyk::AddingAnnotationsLayer;
  scene.addItem(layer);
  // Without a rectangle the layer would be empty and the comparison would prove nothing.
  layer->SetBoundingRect(scene.sceneRect());
  QImage without(50, 50, QImage::Format_ARGB32), with(50, 50, QImage::Format_ARGB32);
  layer->hide();
  // A new QImage has undefined contents, so both pictures are filled before they are drawn on.
  without.fill(Qt::white);
  {
    QPainter p(&without);
    scene.render(&p);
  }
  layer->show();
  with.fill(Qt::white);
  {
    QPainter p(&with);
    scene.render(&p);
  }
  EXPECT_EQ(with, without);
}

// The stamp cursor's picture: covered pixels keep their colour at the
// opacity's alpha, clear ones stay clear, and an invalid key takes all.
TEST(AddingLayer, TranslucentPictureKeepsItsColoursAndClearPixels) {
  // The alpha is the opacity times 255, rounded and held between 0 and 255: 0.7 gives 178.5 and so
  // 179, 0.5 gives 127.5 and so 128, 1.5 stops at 255 and -1 at 0. The last row has an invalid
  // key, so even the clear pixels get 128.
  const struct {
    QColor key;
    double opacity;
    int coveredAlpha, clearAlpha;
  } cases[] = {{QColor(255, 255, 255, 0), 0.7, 179, 0},
               {QColor(255, 255, 255, 0), 1.5, 255, 0},
               {QColor(255, 255, 255, 0), -1, 0, 0},
               {QColor(), 0.5, 128, 128}};
  for (const auto& c : cases) {
    QImage image(4, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(10, 20, 30, 255));
    // Clear black beside clear white: the key is white, yet both must stay clear, so a pixel need
    // not have the key's colour to be left out.
    image.setPixel(1, 0, qRgba(0, 0, 0, 0));
    image.setPixel(2, 0, qRgba(255, 255, 255, 0));
    image.setPixel(3, 0, qRgba(200, 0, 0, 255));
    Vyk::ApplyImageOpacity(image, c.key, c.opacity);
    // The colour must survive even at opacity -1, where the pixel becomes (10, 20, 30) with alpha
    // 0. ARGB32 is not premultiplied and can hold that.
    EXPECT_EQ(image.pixel(0, 0), qRgba(10, 20, 30, c.coveredAlpha)) << c.opacity;
    EXPECT_EQ(qAlpha(image.pixel(1, 0)), c.clearAlpha) << c.opacity;
    EXPECT_EQ(qAlpha(image.pixel(2, 0)), c.clearAlpha) << c.opacity;
    EXPECT_EQ(image.pixel(3, 0), qRgba(200, 0, 0, c.coveredAlpha)) << c.opacity;
  }
}

// For the tests that work on a real document, which need the PDF library started first. The modal
// member lives as long as the test and gathers error messages, so a test can assert that there
// were none.
class AddingLayerTools : public ::testing::Test {
protected:
  void SetUp() override {
    AppTest::StartPdfLibrary();
    qputenv("USER", "tester");
  }
  AppTest::ModalAnswerer modal;
};

TEST_F(AddingLayerTools, ShownWhileAToolIsArmedAndHiddenAfterTheAdd) {
  AppTest::EditingSession s(AppTest::CorpusCopy("021-pdfa/crazyones-pdfa.pdf"));
  s.ShowPages(1);
  s.controller->AttachToScene(&s.scene);
  // Attached a second time on purpose: the count below must still find a single layer in the
  // scene.
  s.controller->AttachToScene(&s.scene);
  Vyk::AddingAnnotationsLayer* layer = s.controller->GetAddingLayer();
  ASSERT_TRUE(layer);
  int layers = 0;
  for (QGraphicsItem* item : s.scene.items())
    layers += dynamic_cast<Vyk::AddingAnnotationsLayer*>(item) ? 1 : 0;
  EXPECT_EQ(layers, 1) << "once per scene";
  EXPECT_FALSE(layer->isVisible());
  EXPECT_EQ(layer->boundingRect(), s.scene.sceneRect());
  // The test makes no connection itself, so this shows that attaching wired the layer to the
  // scene's rectangle.
  s.scene.setSceneRect(0, 0, 700, 900);
  EXPECT_EQ(layer->boundingRect(), QRectF(0, 0, 700, 900));

  Panel panel(nullptr);
  panel.SetDocument(s.document.get(), false);
  s.controller->ConnectToAnnotationsPanel(&panel);
  struct Case {
    Panel::Tool tool;
    bool shown;
  } cases[] = {{Panel::HighlightTool, true},
               {Panel::StickyNoteTool, true},
               {Panel::CaretTool, true},
               {Panel::UnderlineTool, true}};
  for (const Case& c : cases) {
    panel.GetToolButton(c.tool)->click();
    EXPECT_EQ(layer->isVisible(), c.shown) << c.tool;
    // The blank cursor of a fresh layer would leave the user without a pointer over the pages, so
    // arming must replace it.
    EXPECT_NE(layer->cursor().shape(), Qt::BlankCursor) << c.tool;
    // The same button again disarms the tool.
    panel.GetToolButton(c.tool)->click();
    EXPECT_FALSE(layer->isVisible()) << c.tool;
  }
  panel.GetToolButton(Panel::HighlightTool)->click();
  EXPECT_EQ(layer->cursor().shape(), Qt::CrossCursor);
  ASSERT_TRUE(layer->isVisible());
  // Asks for a highlight on page 1 between two points. It must put one command on the undo stack
  // and disarm the tool, which hides the layer.
  s.controller->ProcessAddAnnotationRequest(1, QPointF(50, 90), QPointF(200, 110));
  EXPECT_EQ(CommandCount(s.stack), 1);
  EXPECT_FALSE(layer->isVisible()) << "one add ends the tool";
  EXPECT_TRUE(modal.errors.isEmpty()) << modal.errors.join("\n").toStdString();
}

// The stamp tool's cursor is the chosen artwork, translucent, as large as the
// stamp will be at the page items' zoom; a zoom change draws it again.
TEST_F(AddingLayerTools, TheStampToolShowsItsArtworkAtTheZoom) {
  AppTest::EditingSession s(AppTest::CorpusCopy("021-pdfa/crazyones-pdfa.pdf"));
  s.ShowPages(1);
  s.controller->AttachToScene(&s.scene);
  Vyk::AddingAnnotationsLayer* layer = s.controller->GetAddingLayer();
  ASSERT_TRUE(layer);
  // The expected size comes from the artwork itself: the crop box of its first page in points,
  // times the pixels per point. Both sides are then multiplied by the zoom in the loop.
  const auto box = Brevanteclor::MUZ::DAL::Stamp::GetIconResDoc("Approved")->GetPage(1)->GetCropBox();
  const double k = Vyk::BasicPageItem::GetPixelsPerPoint();
  const double w = (box.x2 - box.x1) * k, h = (box.y2 - box.y1) * k;
  s.controller->SetTool(Vyk::ANNOTATION_TYPE_FOR_ADDING::Stamp);
  s.controller->SetStampType(Vyk::STAMP_APPROVED);
  // Takes both ways to a new cursor: the direct call at zoom 2 and the zoom notice at zoom 1. The
  // page item's scale is set beforehand, as that is where the zoom is read from.
  for (double zoom : {2.0, 1.0}) {
    s.pageItems[0]->setScale(zoom);
    if (zoom == 2.0)
      s.controller->AdjustAddingStampCursor();
    else
      s.controller->OnZoomChanged();
    ASSERT_TRUE(layer->isVisible()) << zoom;
    ASSERT_EQ(layer->cursor().shape(), Qt::BitmapCursor) << zoom;
    const QImage picture = layer->cursor().pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(picture.width(), qRound(w * zoom)) << zoom;
    EXPECT_EQ(picture.height(), qRound(h * zoom)) << zoom;
    // Sorts the pixels by alpha. 179 is opacity 0.7 of 255, as in the table above, so a pixel that
    // is neither clear nor 179 was not made translucent in the expected way.
    int clear = 0, translucent = 0, other = 0;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) {
        const int a = qAlpha(picture.pixel(x, y));
        (a == 0 ? clear : a == 179 ? translucent : other) += 1;
      }
    EXPECT_GT(clear, 0) << zoom;
    EXPECT_GT(translucent, 0) << zoom;
    EXPECT_EQ(other, 0) << zoom;
    // The size at zoom 1, centred on the hot spot.
    EXPECT_NEAR(s.controller->GetStampCursorRect().width(), w, 1) << zoom;
    // The rectangle does not grow with the zoom: at zoom 2 the picture is 2h high, but this stays
    // at h, to within one pixel.
    EXPECT_NEAR(s.controller->GetStampCursorRect().height(), h, 1) << zoom;
    EXPECT_NEAR(s.controller->GetStampCursorRect().center().x(), 0, 1e-9) << zoom;
  }
  // Another tool: the zoom no longer touches the cursor.
  s.controller->SetTool(Vyk::ANNOTATION_TYPE_FOR_ADDING::Highlight);
  // Set by hand as a marker: if the zoom change drew the stamp again, the shape would turn into a
  // bitmap cursor.
  layer->setCursor(Qt::CrossCursor);
  s.pageItems[0]->setScale(3);
  s.controller->OnZoomChanged();
  EXPECT_EQ(layer->cursor().shape(), Qt::CrossCursor);
}

} // namespace

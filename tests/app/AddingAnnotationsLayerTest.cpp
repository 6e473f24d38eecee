// The adding layer: an invisible cover of the scene that only carries the
// armed tool's cursor, shown while a tool is armed and hidden after the add.
#include "app/Annotations/AddingAnnotationsLayer.h"
#include "app/Annotations/AnnotationController.h"
#include "app/SidePanels/PDFAnnotationsPanel.h"
#include "tests/app/AnnotationTestSupport.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QToolButton>
#include <gtest/gtest.h>

namespace Vyk = Brevanteclor::Vyk;
using Panel = Vyk::PDFAnnotationsPanel;

namespace {

TEST(AddingLayer, FreshLayer) {
  Vyk::AddingAnnotationsLayer layer;
  EXPECT_TRUE(layer.boundingRect().isEmpty());
  EXPECT_EQ(layer.zValue(), 3);
  EXPECT_FALSE(layer.acceptHoverEvents());
  EXPECT_EQ(layer.cursor().shape(), Qt::BlankCursor);
  EXPECT_EQ(layer.flags(), QGraphicsItem::GraphicsItemFlags());
  EXPECT_EQ(layer.acceptedMouseButtons(), QGraphicsRectItem().acceptedMouseButtons()) << "the base's default";
}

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
  layer.SetCursorImage(image, Vyk::AddingAnnotationsLayer::HotSpotBottomLeft);
  EXPECT_EQ(layer.cursor().shape(), Qt::BitmapCursor);
  EXPECT_EQ(layer.cursor().hotSpot(), QPoint(0, 30));
  layer.SetCursorImage(image, Vyk::AddingAnnotationsLayer::HotSpotCentre);
  EXPECT_EQ(layer.cursor().hotSpot(), QCursor(QPixmap::fromImage(image)).hotSpot());
  EXPECT_EQ(layer.cursor().pixmap().size(), QSize(40, 30));
}

TEST(AddingLayer, PaintingLeavesThePixelsBelow) {
  QGraphicsScene scene(0, 0, 50, 50);
  auto* below = scene.addRect(0, 0, 50, 50, Qt::NoPen, QBrush(QColor(10, 120, 200)));
  below->setZValue(0);
  auto* layer = new Vyk::AddingAnnotationsLayer;
  scene.addItem(layer);
  layer->SetBoundingRect(scene.sceneRect());
  QImage without(50, 50, QImage::Format_ARGB32), with(50, 50, QImage::Format_ARGB32);
  layer->hide();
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
  s.controller->AttachToScene(&s.scene);
  Vyk::AddingAnnotationsLayer* layer = s.controller->GetAddingLayer();
  ASSERT_TRUE(layer);
  int layers = 0;
  for (QGraphicsItem* item : s.scene.items())
    layers += dynamic_cast<Vyk::AddingAnnotationsLayer*>(item) ? 1 : 0;
  EXPECT_EQ(layers, 1) << "once per scene";
  EXPECT_FALSE(layer->isVisible());
  EXPECT_EQ(layer->boundingRect(), s.scene.sceneRect());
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
    EXPECT_NE(layer->cursor().shape(), Qt::BlankCursor) << c.tool;
    // The same button again disarms the tool.
    panel.GetToolButton(c.tool)->click();
    EXPECT_FALSE(layer->isVisible()) << c.tool;
  }
  panel.GetToolButton(Panel::HighlightTool)->click();
  EXPECT_EQ(layer->cursor().shape(), Qt::CrossCursor);
  ASSERT_TRUE(layer->isVisible());
  s.controller->OnAddAnnotationRequest(1, Vyk::PointAUS(50, 90), Vyk::PointAUS(200, 110));
  EXPECT_EQ(s.stack.GetCount(), 1);
  EXPECT_FALSE(layer->isVisible()) << "one add ends the tool";
  EXPECT_TRUE(modal.errors.isEmpty()) << modal.errors.join("\n").toStdString();
}

} // namespace

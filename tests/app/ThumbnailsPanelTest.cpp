// The thumbnail strip: A4 pages as 87 x 123 pixel pictures that agree with
// pdftoppm's, clicks and keys that ask the view for a page, and nothing
// written to the document.
#include "app/SidePanels/ThumbnailsPanel.h"
#include "app/AcroForms/ThumbnailFormFieldsController.h"
#include "app/Actions/ActionId.h"
#include "app/Actions/ActionManager.h"
#include "app/Main/Renderer.h"
#include "app/PreviewPanel/ThumbnailPageFrameItem.h"
#include "app/PreviewPanel/ThumbnailPageItem.h"
#include "app/PreviewPanel/ThumbnailViewArea.h"
#include "app/PreviewPanel/ThumbnailViewMode.h"
#include "app/Views/DocumentRenderSource.h"
#include "app/Views/DocumentTabView.h"
#include "app/Views/GraphicsView.h"
#include "app/Views/LayerItem.h"
#include "app/Views/MainPagesView.h"
#include "app/Common/UIHelpers.h"
#include "app/Wrappers/PdfDocument.h"
#include "tests/app/DocumentTestSupport.h"
#include "app/Widgets/Menu.h"
#include "pdf/dal/Document.h"
#include "tests/app/AnnotationTestSupport.h"
#include "tests/tools/PixelDistance.h"

#include <QElapsedTimer>
#include <QAction>
#include <QCoreApplication>
#include <QAbstractSlider>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QPainter>
#include <QKeyEvent>
#include <QLayout>
#include <QProcess>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace Vyk = Brevanteclor::Vyk;
namespace PD = Brevanteclor::PixelDistance;

namespace {

TEST(ThumbnailsPanel, A4PagesAgreeWithPdftoppmAndJumpTheView) {
  AppTest::StartPdfLibrary();
  const QString path = AppTest::CorpusCopy("004-pdflatex-4-pages/pdflatex-4-pages.pdf");
  const QByteArray before = AppTest::ReadBytes(path);
  AppTest::EditingSession s(path);
  Vyk::ThumbnailsPanel panel;
  QVector<quint32> asked;
  QObject::connect(&panel, &Vyk::ThumbnailsPanel::CurrentPageChanged, [&](quint32 page) { asked << page; });
  panel.SetDocument(s.document.get());
  ASSERT_EQ(panel.GetCells().size(), 4);
  Vyk::ThumbnailPageItem* first = panel.GetCells()[0];
  EXPECT_EQ(first->GetRenderSize(), QSize(87, 123));
  // Shown, the strip has its cells drawn by the document's rendering thread.
  panel.resize(300, 900);
  panel.show();
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return panel.GetThumbnailViewArea()->AreVisibleCellsDrawn() && !first->GetImage().isNull(); }, 60000));
  ASSERT_EQ(first->GetImage().size(), QSize(87, 123));

  // pdftoppm at the same size; the pictures are compared by the pixel rule.
  const QString prefix = AppTest::TempPath("thumb");
  ASSERT_EQ(QProcess::execute("pdftoppm", {"-f", "1", "-l", "1", "-scale-to-x", "87", "-scale-to-y", "123",
                                           "-singlefile", path, prefix}),
            0);
  PD::Image reference, ours;
  ASSERT_TRUE(PD::Read((prefix + ".ppm").toStdString(), reference));
  const QImage rgb = first->GetImage().convertToFormat(QImage::Format_RGB888);
  ours.width = rgb.width();
  ours.height = rgb.height();
  for (int y = 0; y < rgb.height(); ++y)
    ours.rgb.insert(ours.rgb.end(), rgb.constScanLine(y), rgb.constScanLine(y) + 3 * rgb.width());
  const PD::Result result = PD::Compare(reference, ours);
  EXPECT_TRUE(result.sameSize);
  // The page has text to compare, not two blank pictures.
  EXPECT_GT(result.ink, 300u) << PD::ToJson(result);
  EXPECT_LT(result.PageShare(), 3.0) << PD::ToJson(result);

  // A left click on a cell asks the view for the page; a right click picks
  // nothing. The keys move only the current frame; Return (not the keypad's
  // Enter) asks for the page under it.
  auto click = [](QGraphicsItem* cell, Qt::MouseButton button) {
    const QPointF at = cell->boundingRect().center();
    QGraphicsSceneMouseEvent down(QEvent::GraphicsSceneMousePress);
    down.setButton(button);
    down.setButtons(button);
    down.setPos(at);
    down.setScenePos(cell->mapToScene(at));
    cell->scene()->sendEvent(cell, &down);
    EXPECT_TRUE(down.isAccepted());
    QGraphicsSceneMouseEvent up(QEvent::GraphicsSceneMouseRelease);
    up.setButton(button);
    up.setPos(at);
    up.setScenePos(cell->mapToScene(at));
    cell->scene()->sendEvent(cell, &up);
  };
  // Cells take the pointer once the strip is on screen.
  ASSERT_TRUE(AppTest::PollEvents([&]() { return panel.GetCells()[2]->isVisible(); }));
  ASSERT_TRUE(panel.GetCells()[1]->scene());
  click(panel.GetCells()[1], Qt::RightButton);
  EXPECT_TRUE(asked.isEmpty());
  click(panel.GetCells()[2], Qt::LeftButton);
  EXPECT_EQ(panel.GetSelectedPage(), 3u);
  Vyk::ThumbnailViewArea* strip = panel.GetThumbnailViewArea();
  EXPECT_EQ(strip->GetCurrentPage(), 3u);
  auto press = [&](int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(strip, &event);
  };
  press(Qt::Key_Down);
  EXPECT_EQ(strip->GetCurrentPage(), 4u);
  EXPECT_EQ(panel.GetSelectedPage(), 3u);
  press(Qt::Key_Down);  // the last page stops it
  EXPECT_EQ(strip->GetCurrentPage(), 4u);
  press(Qt::Key_Home, Qt::ShiftModifier);  // a modifier moves nothing
  press(Qt::Key_Left);
  EXPECT_EQ(strip->GetCurrentPage(), 4u);
  press(Qt::Key_Home);
  press(Qt::Key_Up);  // the first page stops it
  EXPECT_EQ(strip->GetCurrentPage(), 1u);
  press(Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(panel.GetSelectedPage(), 3u);
  press(Qt::Key_Return, Qt::ControlModifier);  // Return selects whatever the modifiers
  EXPECT_EQ(panel.GetSelectedPage(), 1u);
  press(Qt::Key_End);
  press(Qt::Key_Return);
  EXPECT_EQ(asked, QVector<quint32>({3, 1, 4}));
  // The view's page is selected without asking the view again.
  panel.OnCurrentPageChanged(2);
  EXPECT_EQ(panel.GetSelectedPage(), 2u);
  EXPECT_EQ(strip->GetCurrentPage(), 2u);
  panel.OnCurrentPageChanged(9);
  EXPECT_EQ(panel.GetSelectedPage(), 2u);
  EXPECT_EQ(asked.size(), 3);
  EXPECT_FALSE(s.document->GetDALDocument()->IsModified());
  EXPECT_EQ(AppTest::ReadBytes(path), before);
}

// Cells in sight are queued on the document's rendering thread by the strip;
// the picture it brings back is the one drawn at once, and laying the strip
// out again queues nothing more. Scrolling the strip leaves the document's
// page alone.
TEST(ThumbnailsPanel, CellsAreDrawnByTheRenderingThread) {
  AppTest::StartPdfLibrary();
  AppTest::EditingSession s(AppTest::CorpusCopy("004-pdflatex-4-pages/pdflatex-4-pages.pdf"));
  Vyk::Renderer* renderer = s.document->GetRenderer();
  ASSERT_TRUE(renderer);
  Vyk::ThumbnailsPanel panel;
  panel.resize(200, 400);
  const int before = renderer->GetRenderedCount();
  panel.SetDocument(s.document.get());
  ASSERT_EQ(panel.GetCells().size(), 4);
  Vyk::ThumbnailViewArea* strip = panel.GetThumbnailViewArea();
  panel.show();
  Vyk::ThumbnailPageItem* second = panel.GetCells()[1];
  ASSERT_TRUE(QTest::qWaitFor([&] { return strip->AreVisibleCellsDrawn() && renderer->IsIdle(); }, 60000));
  ASSERT_TRUE(strip->GetVisiblePages().contains(2));
  ASSERT_EQ(second->GetImage().size(), QSize(87, 123));
  // The cells in sight and the one just below them, each drawn once.
  const int drawn = renderer->GetRenderedCount() - before;
  EXPECT_EQ(drawn, strip->GetVisiblePages().size() + strip->GetPredictedPages().size());
  // A job the layout queues is on the renderer before the call returns, and
  // counted before the renderer is idle again. Idle, the pictures it sent are
  // already posted: once they are taken in and it is still idle, nothing
  // more was asked for.
  strip->UpdateVisiblePages(0, true);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        const bool idle = renderer->IsIdle();
        QCoreApplication::processEvents();
        return idle && renderer->IsIdle();
      },
      60000));
  EXPECT_EQ(renderer->GetRenderedCount() - before, drawn);
  const QImage threaded = second->GetImage().convertToFormat(QImage::Format_RGB888);

  // The same page drawn at once, on this thread, at the cell's size.
  Vyk::DocumentRenderSource source(s.document.get());
  QImage direct(second->GetRenderSize(), QImage::Format_RGB888);
  direct.fill(Qt::white);
  source.RenderPageNow(2, direct);
  const QImage image = direct.convertToFormat(QImage::Format_RGB888);
  PD::Image a, b;
  for (auto pair : {std::make_pair(&a, &threaded), std::make_pair(&b, &image)}) {
    pair.first->width = pair.second->width();
    pair.first->height = pair.second->height();
    for (int y = 0; y < pair.second->height(); ++y)
      pair.first->rgb.insert(pair.first->rgb.end(), pair.second->constScanLine(y),
                             pair.second->constScanLine(y) + 3 * pair.second->width());
  }
  const PD::Result result = PD::Compare(a, b);
  EXPECT_TRUE(result.sameSize);
  EXPECT_GT(result.ink, 300u) << PD::ToJson(result);
  EXPECT_LT(result.PageShare(), 3.0) << PD::ToJson(result);
  // The strip scrolls to the last page; the document's page stays.
  const quint32 page = s.document->GetRenderer() ? strip->GetSource()->GetCurrentPageNo() : 0;
  strip->GoToPage(4, false);
  EXPECT_TRUE(strip->GetVisiblePages().contains(4));
  EXPECT_EQ(strip->GetSelectedPage(), 1u);
  EXPECT_EQ(strip->GetSource()->GetCurrentPageNo(), page);
}

// The ladder of zoom steps: in takes the next step up, out the next one down,
// and a factor between steps goes to its neighbour; the ends stay, and a
// factor beyond them is first brought to the end.
TEST(ThumbnailViewArea, ZoomStepsClimbTheLadderAndStopAtItsEnds) {
  AppTest::StartPdfLibrary();
  AppTest::EditingSession s(AppTest::CorpusCopy("004-pdflatex-4-pages/pdflatex-4-pages.pdf"));
  Vyk::ThumbnailsPanel panel;
  panel.SetDocument(s.document.get());
  Vyk::ThumbnailViewArea* strip = panel.GetThumbnailViewArea();
  ASSERT_TRUE(strip);
  EXPECT_EQ(strip->GetZoomFactors(), QVector<double>({0.35, 0.4, 0.5, 0.65, 0.8, 1.0, 1.25, 1.5, 2.0, 2.5, 3.0}));
  struct Case {
    double current;
    bool zoomIn;
    double expected;
  };
  const Case cases[] = {{1.0, true, 1.25},  {1.0, false, 0.8}, {3.0, true, 3.0},   {0.35, false, 0.35},
                        {0.35, true, 0.4},  {3.0, false, 2.5}, {1.1, true, 1.25},  {1.1, false, 1.0},
                        {0.1, true, 0.4},   {5.0, false, 2.5}, {2.5, true, 3.0},   {0.4, false, 0.35}};
  for (const Case& c : cases) {
    strip->SetZoomFactor(c.current);
    if (c.zoomIn)
      strip->OnRequestZoomIn();
    else
      strip->OnRequestZoomOut();
    EXPECT_DOUBLE_EQ(strip->GetZoomFactor(), c.expected) << c.current << (c.zoomIn ? " in" : " out");
  }
}

// The panel's menu scales every cell through the steps: cells and their
// pictures grow and shrink with the zoom, one cell after another without a
// gap, and the menu's ends change nothing.
TEST(ThumbnailsPanel, MenuEnlargesAndReducesTheCells) {
  AppTest::StartPdfLibrary();
  AppTest::EditingSession s(AppTest::CorpusCopy("004-pdflatex-4-pages/pdflatex-4-pages.pdf"));
  Vyk::ThumbnailsPanel panel;
  panel.SetDocument(s.document.get());
  Vyk::ThumbnailViewArea* strip = panel.GetThumbnailViewArea();
  ASSERT_EQ(panel.GetCells().size(), 4);
  ASSERT_EQ(panel.GetMenu()->actions(), QList<QAction*>({panel.GetReduceAction(), panel.GetEnlargeAction()}));
  EXPECT_EQ(panel.GetReduceAction()->text(), "Reduce Pa&ge Thumbnails");
  EXPECT_EQ(panel.GetEnlargeAction()->text(), "En&large Page Thumbnails");
  EXPECT_DOUBLE_EQ(strip->GetZoomFactor(), 1.0);

  panel.GetEnlargeAction()->trigger();
  EXPECT_DOUBLE_EQ(strip->GetZoomFactor(), 1.25);
  Vyk::ThumbnailPageItem* second = panel.GetCells()[1];
  EXPECT_DOUBLE_EQ(second->scale(), 1.25);
  // A = 150 k - 27 pixels for the longer side.
  EXPECT_NEAR(second->GetRenderSize().height(), qRound(150 * 1.25 - 27), 1);
  EXPECT_DOUBLE_EQ(strip->GetThumbnailViewMode()->GetCellTop(2), std::ceil(150 * 1.25));
  // Shown, the strip draws the cell again at its new size.
  panel.resize(200, 600);
  panel.show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return second->GetImage().size() == second->GetRenderSize(); }, 60000));

  for (int i = 0; i < 12; ++i)
    panel.GetEnlargeAction()->trigger();
  EXPECT_DOUBLE_EQ(strip->GetZoomFactor(), 3.0);
  EXPECT_NEAR(second->GetRenderSize().height(), qRound(150 * 3.0 - 27), 1);
  for (int i = 0; i < 20; ++i)
    panel.GetReduceAction()->trigger();
  EXPECT_DOUBLE_EQ(strip->GetZoomFactor(), 0.35);
  EXPECT_NEAR(second->GetRenderSize().height(), qRound(150 * 0.35 - 27), 1);
  EXPECT_DOUBLE_EQ(strip->GetThumbnailViewMode()->GetCellTop(2), std::ceil(150 * 0.35));
  panel.GetEnlargeAction()->trigger();
  EXPECT_DOUBLE_EQ(strip->GetZoomFactor(), 0.4);
  // A new document starts at 1.0 again.
  panel.SetDocument(s.document.get());
  EXPECT_DOUBLE_EQ(panel.GetThumbnailViewArea()->GetZoomFactor(), 1.0);
  EXPECT_EQ(panel.GetCells()[1]->GetRenderSize(), QSize(87, 123));
}

// A locked view (printing, submitting) disables the whole panel until the
// lock clears; the strip keeps the view's mode.
TEST(ThumbnailsPanel, ALockedViewDisablesThePanel) {
  AppTest::StartPdfLibrary();
  AppTest::EditingSession s(AppTest::CorpusCopy("004-pdflatex-4-pages/pdflatex-4-pages.pdf"));
  Vyk::ThumbnailsPanel panel;
  panel.SetDocument(s.document.get());
  Vyk::InteractionMode locked;
  locked.mode = 2;
  locked.locked = true;
  panel.OnInteractionModeChanged(locked);
  EXPECT_FALSE(panel.isEnabled());
  EXPECT_EQ(panel.GetThumbnailViewArea()->GetInteractionMode(), locked);
  Vyk::InteractionMode selection;
  selection.mode = 1;
  panel.OnInteractionModeChanged(selection);
  EXPECT_TRUE(panel.isEnabled());
  EXPECT_EQ(panel.GetThumbnailViewArea()->GetInteractionMode(), selection);
}

// The rotate actions turn the thumbnails' pictures with the main view; the
// cells stay upright, and a new strip starts unturned without a view.
TEST(ThumbnailsPanel, TheRotateActionsTurnThePictures) {
  AppTest::StartPdfLibrary();
  AppTest::EditingSession s(AppTest::CorpusCopy("004-pdflatex-4-pages/pdflatex-4-pages.pdf"));
  Vyk::ThumbnailsPanel panel;
  panel.SetDocument(s.document.get());
  ASSERT_EQ(panel.GetCells().size(), 4);
  QAction* cw = Vyk::ActionManager::Instance()->GetAction(Vyk::ActionId::RotateClockwise);
  QAction* ccw = Vyk::ActionManager::Instance()->GetAction(Vyk::ActionId::RotateCounterclockwise);
  ASSERT_TRUE(cw && ccw);
  const QRectF upright = panel.GetCells()[0]->sceneBoundingRect();
  cw->trigger();
  for (const Vyk::ThumbnailPageItem* cell : panel.GetCells())
    EXPECT_EQ(cell->GetRotation(), 90);
  EXPECT_EQ(panel.GetCells()[0]->sceneBoundingRect(), upright);
  ccw->trigger();
  ccw->trigger();
  EXPECT_EQ(panel.GetThumbnailViewArea()->GetRotation(), 270);
  EXPECT_EQ(panel.GetCells()[3]->GetRotation(), 270);
  cw->trigger();
  EXPECT_EQ(panel.GetCells()[3]->GetRotation(), 0);
}

// A cell's picture, its frame and its number are children drawn at screen
// pixels: the picture fills its layer one to one at the picture position, the
// frame lies half a pixel outside it, the number is centred 19 pixels above
// the cell's bottom. A turn turns the picture and the frame only; a zoom
// places all three again. Drawn, the scene shows the page inside a black
// frame.
TEST(ThumbnailsPanel, TheCellsPictureFrameAndNumberAreItsOwnItems) {
  AppTest::StartPdfLibrary();
  Vyk::SetUIScaleFactor(1);
  AppTest::EditingSession s(AppTest::CorpusCopy("004-pdflatex-4-pages/pdflatex-4-pages.pdf"));
  Vyk::ThumbnailsPanel panel;
  panel.SetDocument(s.document.get());
  ASSERT_EQ(panel.GetCells().size(), 4);
  Vyk::ThumbnailPageItem* cell = panel.GetCells()[1];
  // Drawn by the strip once it is on screen.
  panel.resize(200, 400);
  panel.show();
  Vyk::ThumbnailViewArea* strip = panel.GetThumbnailViewArea();
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return strip->AreVisibleCellsDrawn() && strip->GetVisiblePages().contains(2); }, 60000));
  Vyk::LayerItem* layer = cell->GetImageLayer();
  Vyk::ThumbnailPageItem::ThumbnailPageFrameItem* frame = cell->GetFrameItem();
  QGraphicsSimpleTextItem* label = cell->GetPageNumberLabel();
  ASSERT_TRUE(layer && frame && label);
  for (QGraphicsItem* item : {static_cast<QGraphicsItem*>(layer), static_cast<QGraphicsItem*>(frame),
                              static_cast<QGraphicsItem*>(label)}) {
    EXPECT_EQ(item->parentItem(), cell);
    EXPECT_TRUE(item->flags() & QGraphicsItem::ItemIgnoresTransformations);
  }
  EXPECT_EQ(layer->boundingRect().size(), cell->GetImageSize());
  EXPECT_EQ(layer->pos(), cell->GetImagePosition());
  EXPECT_NEAR(layer->pos().y(), 4, 1e-9) << "an A4 picture sits 4 pixels below the cell's top";
  EXPECT_EQ(frame->pos(), cell->GetImagePosition());
  EXPECT_EQ(frame->GetRect(), layer->boundingRect().adjusted(-0.5, -0.5, 0.5, 0.5));
  EXPECT_EQ(label->text(), "2");
  EXPECT_EQ(label->font().family(), "Open Sans");
  EXPECT_EQ(label->font().pixelSize(), 11);
  EXPECT_NEAR(label->pos().x(), (150 - label->boundingRect().width()) / 2, 1e-9);
  EXPECT_NEAR(label->pos().y(), 131, 1e-9);

  // Drawn on the screen: the page inside a black frame.
  QGraphicsView* view = strip->GetGraphicsView();
  const QImage shot = view->viewport()->grab().toImage();
  if (!qEnvironmentVariableIsEmpty("TOVI_TEST_SHOTS"))
    shot.save(qEnvironmentVariable("TOVI_TEST_SHOTS") + "/thumbnail-cell.png");
  const QPointF at = cell->GetImagePosition();
  const QSize size = cell->GetRenderSize();
  // The screen pixel holding the cell's point (x, y).
  auto pixel = [&](double x, double y) {
    const QPointF p = view->viewportTransform().map(cell->mapToScene(QPointF(x, y)));
    return QColor(shot.pixel(int(std::floor(p.x())), int(std::floor(p.y()))));
  };
  EXPECT_EQ(pixel(at.x() + size.width() / 2, at.y() - 0.5), QColor(Qt::black)) << "the frame's top edge";
  EXPECT_EQ(pixel(at.x() - 0.5, at.y() + size.height() / 2), QColor(Qt::black)) << "the frame's left edge";
  EXPECT_EQ(pixel(at.x() + size.width() / 2, at.y() + 2), QColor(Qt::white)) << "the page's margin inside it";
  // As much ink on the screen as in the cell's picture.
  int inked = 0, inkedPicture = 0;
  const QImage picture = cell->GetImage();
  for (int y = 1; y < size.height() - 1; ++y)
    for (int x = 1; x < size.width() - 1; ++x) {
      inked += qGray(pixel(at.x() + x, at.y() + y).rgb()) < 240;
      inkedPicture += qGray(picture.pixel(x, y)) < 240;
    }
  EXPECT_GT(inkedPicture, 300);
  EXPECT_NEAR(inked, inkedPicture, inkedPicture * 0.25) << "the page's text is drawn";

  // Turned: the picture and its frame about their centres, nothing else.
  QAction* cw = Vyk::ActionManager::Instance()->GetAction(Vyk::ActionId::RotateClockwise);
  QAction* ccw = Vyk::ActionManager::Instance()->GetAction(Vyk::ActionId::RotateCounterclockwise);
  ASSERT_TRUE(cw && ccw);
  cw->trigger();
  EXPECT_EQ(layer->rotation(), 90);
  EXPECT_EQ(frame->rotation(), 90);
  EXPECT_EQ(layer->transformOriginPoint(), layer->boundingRect().center());
  EXPECT_EQ(label->rotation(), 0);
  EXPECT_EQ(cell->rotation(), 0);
  ccw->trigger();
  EXPECT_EQ(layer->rotation(), 0);

  // Zoomed: the number is placed for the new scale k at once (19 / k below,
  // its own size); the picture and its frame when the picture drawn at the
  // new size comes in.
  const QSizeF before = layer->boundingRect().size();
  panel.GetThumbnailViewArea()->SetZoomFactor(2.0);
  ASSERT_DOUBLE_EQ(cell->scale(), 2.0);
  EXPECT_NEAR(label->pos().y(), 150 - 19 / 2.0, 1e-9);
  EXPECT_NEAR(label->pos().x(), (150 - label->boundingRect().width() / 2.0) / 2, 1e-9);
  EXPECT_EQ(layer->boundingRect().size(), before);
  ASSERT_TRUE(QTest::qWaitFor([&] { return cell->GetImage().size() == cell->GetRenderSize(); }, 60000));
  EXPECT_EQ(layer->boundingRect().size(), cell->GetImageSize());
  EXPECT_EQ(layer->pos(), cell->GetImagePosition());
  EXPECT_EQ(cell->GetContentOffset(), cell->GetImagePosition());
  EXPECT_EQ(frame->GetRect(), layer->boundingRect().adjusted(-0.25, -0.25, 0.25, 0.25));
}

// A cell scrolled far out of sight gives its picture up, and its picture
// layer holds no copy of it: a long document keeps only the pictures near
// the viewport.
TEST(ThumbnailsPanel, ACellOutOfSightKeepsNoPicture) {
  AppTest::StartPdfLibrary();
  AppTest::EditingSession s(AppTest::CorpusCopy("004-pdflatex-4-pages/pdflatex-4-pages.pdf"));
  Vyk::ThumbnailsPanel panel;
  panel.resize(200, 200);
  panel.SetDocument(s.document.get());
  panel.show();
  Vyk::ThumbnailViewArea* strip = panel.GetThumbnailViewArea();
  ASSERT_EQ(panel.GetCells().size(), 4);
  Vyk::ThumbnailPageItem* first = panel.GetCells()[0];
  ASSERT_TRUE(QTest::qWaitFor([&] { return !first->GetImageLayer()->GetImage().isNull(); }, 60000));
  strip->GoToPage(4, false);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return strip->GetVisiblePages().contains(4) && strip->AreVisibleCellsDrawn(); }, 60000));
  ASSERT_FALSE(strip->GetVisiblePages().contains(1));
  ASSERT_FALSE(strip->GetPredictedPages().contains(1));
  EXPECT_TRUE(first->GetImage().isNull());
  EXPECT_TRUE(first->GetImageLayer()->GetImage().isNull());
}

// The strip's layout keeps its scroll values on a zoom, never changes the
// zoom itself, and reports its own kind.
TEST(ThumbnailsPanel, TheLayoutKeepsTheScrollOnAZoom) {
  AppTest::StartPdfLibrary();
  AppTest::EditingSession s(AppTest::CorpusCopy("004-pdflatex-4-pages/pdflatex-4-pages.pdf"));
  Vyk::ThumbnailsPanel panel;
  panel.resize(200, 300);
  panel.SetDocument(s.document.get());
  panel.show();
  Vyk::ThumbnailViewArea* strip = panel.GetThumbnailViewArea();
  Vyk::ThumbnailViewMode* mode = strip->GetThumbnailViewMode();
  EXPECT_EQ(mode->GetKind(), 2);
  strip->GoToPage(4, false);
  const int v = strip->GetScrollValue(Qt::Vertical), h = strip->GetScrollValue(Qt::Horizontal);
  ASSERT_GT(v, 0) << "the strip scrolled to the last cell";
  int kv = -1, kh = -1;
  mode->AdjustScrollForZoom(kv, kh);
  EXPECT_EQ(kv, v);
  EXPECT_EQ(kh, h);
  double zoom = 7;
  EXPECT_FALSE(mode->UpdateLayout(&zoom, true));
  EXPECT_EQ(zoom, 7);
  EXPECT_DOUBLE_EQ(mode->GetTotalHeight(), 4 * 150);
  // The scroll targets of the bar's actions: a line is 30 pixels at zoom 1.
  EXPECT_EQ(mode->GetVerticalScrollTarget(QAbstractSlider::SliderSingleStepSub), v - 30);
  EXPECT_EQ(mode->GetVerticalScrollTarget(QAbstractSlider::SliderToMaximum), strip->GetScrollMaximum(Qt::Vertical));
  int pv = -1, ph = -1;
  mode->GetScrollPositionForPage(1, pv, ph);
  EXPECT_EQ(pv, 0) << "the first cell above the viewport: scrolled to its top";
  EXPECT_EQ(ph, h);
}

// Two document tabs switched as a user switches them: a strip is kept for a
// document only when its view is busy as the user leaves it, shown again (at
// zoom 1.0, its menu working) on a return while still busy, and otherwise
// rebuilt; a document that closes takes its kept strip with it at once.
TEST(ThumbnailsPanel, AStripIsKeptOnlyWhileItsViewIsBusyAndGoesWithItsDocument) {
  AppTest::StartLibraries();
  auto tab = [](const QString& corpus) {
    auto* document = new Vyk::PdfDocument(AppTest::CorpusCopy(corpus), QString(), nullptr);
    auto view = std::make_unique<Vyk::DocumentTabView>(document, nullptr);
    view->resize(800, 600);
    view->show();
    view->InitView();
    EXPECT_TRUE(AppTest::PollEvents([&view]() { return view->IsIdle(); }));
    return view;
  };
  std::unique_ptr<Vyk::DocumentTabView> a = tab("004-pdflatex-4-pages/pdflatex-4-pages.pdf");
  std::unique_ptr<Vyk::DocumentTabView> b = tab("021-pdfa/crazyones-pdfa.pdf");
  Vyk::InteractionMode busy;
  busy.mode = 2;
  busy.locked = true;
  Vyk::InteractionMode free;
  free.mode = 2;
  Vyk::ThumbnailsPanel panel;
  panel.resize(200, 500);
  panel.show();

  a->SetCurrentPage(3);
  Vyk::InteractionMode selecting;
  selecting.mode = 1;
  a->OnRequestSetInteractionMode(selecting);
  ASSERT_EQ(a->GetInteractionMode(), selecting);
  panel.SetMainDocView(a.get());
  QPointer<Vyk::ThumbnailViewArea> first = panel.GetThumbnailViewArea();
  ASSERT_TRUE(first);
  // The strip starts with the view's mode, before any change is passed on.
  EXPECT_EQ(first->GetInteractionMode(), a->GetInteractionMode());
  EXPECT_EQ(first->GetCells().size(), 4);
  EXPECT_EQ(first->GetSelectedPage(), 3u);
  EXPECT_TRUE(panel.GetPlaceholder()->isHidden());
  // The view's page reaches the strip after the current event.
  a->SetCurrentPage(2);
  ASSERT_TRUE(AppTest::PollEvents([&]() { return first->GetSelectedPage() == 2; }));
  // The strip's choice reaches the bound view after the current event, and
  // the view moves there.
  emit panel.CurrentPageChanged(4);
  EXPECT_EQ(a->GetCurrentPageNo(), 2) << "queued";
  ASSERT_TRUE(AppTest::PollEvents([&]() { return a->GetCurrentPageNo() == 4 && a->IsIdle(); }));
  EXPECT_EQ(a->GetPagesView()->GetScrollValue(Qt::Vertical), a->GetPagesView()->GetSliderPosition(Qt::Vertical));
  ASSERT_TRUE(AppTest::PollEvents([&]() { return first->GetSelectedPage() == 4; }));
  a->SetCurrentPage(2);
  ASSERT_TRUE(AppTest::PollEvents([&]() { return first->GetSelectedPage() == 2; }));
  first->SetZoomFactor(2.0);

  // Not busy: leaving deletes the strip, coming back builds a fresh one.
  panel.SetMainDocView(b.get());
  // The view left behind no longer follows the panel.
  emit panel.CurrentPageChanged(3);
  QCoreApplication::processEvents();
  EXPECT_EQ(a->GetCurrentPageNo(), 2);
  EXPECT_FALSE(first);
  EXPECT_FALSE(panel.GetCachedStrip(a->GetDocument()));
  ASSERT_TRUE(panel.GetThumbnailViewArea());
  EXPECT_EQ(panel.GetThumbnailViewArea()->GetDocument(), b->GetDocument());
  panel.SetMainDocView(a.get());
  QPointer<Vyk::ThumbnailViewArea> second = panel.GetThumbnailViewArea();
  ASSERT_TRUE(second);
  EXPECT_DOUBLE_EQ(second->GetZoomFactor(), 1.0);
  EXPECT_EQ(second->GetSelectedPage(), 2u);

  // Busy (printing): the strip is kept and shown again on a busy return,
  // at zoom 1.0 with its selection, and the menu acts on it again.
  // The kept strip keeps its own form-field controller; the other strip
  // has its own.
  second->SetZoomFactor(2.0);
  QPointer<Vyk::ThumbnailFormFieldsController> fields = second->GetFormFieldsController();
  ASSERT_TRUE(fields);
  EXPECT_EQ(panel.GetFormFieldsController(), fields.data());
  a->OnRequestSetInteractionMode(busy);
  panel.SetMainDocView(b.get());
  ASSERT_TRUE(second);
  EXPECT_EQ(panel.GetCachedStrip(a->GetDocument()), second.data());
  EXPECT_TRUE(second->isHidden());
  ASSERT_TRUE(fields);
  ASSERT_TRUE(panel.GetFormFieldsController());
  EXPECT_NE(panel.GetFormFieldsController(), fields.data());
  panel.SetMainDocView(a.get());
  ASSERT_EQ(panel.GetThumbnailViewArea(), second.data());
  EXPECT_EQ(panel.GetFormFieldsController(), fields.data());
  EXPECT_FALSE(second->isHidden());
  EXPECT_DOUBLE_EQ(second->GetZoomFactor(), 1.0);
  EXPECT_EQ(second->GetSelectedPage(), 2u);
  panel.GetEnlargeAction()->trigger();
  EXPECT_DOUBLE_EQ(second->GetZoomFactor(), 1.25);
  // A view that became busy while another was shown has no kept strip: the
  // placeholder.
  b->OnRequestSetInteractionMode(busy);
  panel.SetMainDocView(b.get());
  EXPECT_EQ(panel.GetCachedStrip(a->GetDocument()), second.data());
  EXPECT_FALSE(panel.GetThumbnailViewArea());
  EXPECT_FALSE(panel.GetPlaceholder()->isHidden());
  b->OnRequestSetInteractionMode(free);

  // Free again on return: the kept strip goes, a fresh one is built.
  a->OnRequestSetInteractionMode(free);
  panel.SetMainDocView(a.get());
  EXPECT_FALSE(second);
  EXPECT_FALSE(fields) << "the controller goes with its strip";
  EXPECT_FALSE(panel.GetCachedStrip(a->GetDocument()));
  QPointer<Vyk::ThumbnailViewArea> third = panel.GetThumbnailViewArea();
  ASSERT_TRUE(third);

  // A document that closes takes its kept strip at once.
  a->OnRequestSetInteractionMode(busy);
  panel.SetMainDocView(b.get());
  ASSERT_EQ(panel.GetCachedStrip(a->GetDocument()), third.data());
  panel.OnDocumentClose(a->GetDocument());
  EXPECT_FALSE(third);
  EXPECT_FALSE(panel.GetCachedStrip(a->GetDocument()));
  ASSERT_TRUE(panel.GetThumbnailViewArea());
  // A tab without a view: the placeholder.
  panel.SetMainDocView(nullptr);
  EXPECT_FALSE(panel.GetThumbnailViewArea());
  EXPECT_FALSE(panel.GetPlaceholder()->isHidden());
}

// Layout warnings (a second layout set on a widget is one).
QStringList g_thumbnailLayoutWarnings;
void KeepThumbnailLayoutWarnings(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtWarningMsg && text.contains("QLayout"))
    g_thumbnailLayoutWarnings << text;
}

// The panel is laid out as every left panel: its main column, installed
// once, holds the header row and then the inner column with the placeholder
// that stands where a strip goes, without a spacing of its own at the edges.
TEST(ThumbnailsPanel, TheMainColumnHoldsTheHeaderAndThenThePlaceholder) {
  g_thumbnailLayoutWarnings.clear();
  const QtMessageHandler previous = qInstallMessageHandler(KeepThumbnailLayoutWarnings);
  std::unique_ptr<Vyk::ThumbnailsPanel> panel(new Vyk::ThumbnailsPanel);
  qInstallMessageHandler(previous);
  EXPECT_TRUE(g_thumbnailLayoutWarnings.isEmpty()) << g_thumbnailLayoutWarnings.join("; ").toStdString();
  QLayout* column = panel->layout();
  ASSERT_NE(column, nullptr);
  ASSERT_EQ(column->count(), 2);
  QLayout* header = column->itemAt(0)->layout();
  ASSERT_NE(header, nullptr) << "the header row first";
  EXPECT_EQ(header->itemAt(0)->widget(), panel->GetMenuButton());
  QLayout* inner = column->itemAt(1)->layout();
  ASSERT_NE(inner, nullptr);
  ASSERT_EQ(inner->count(), 1);
  EXPECT_EQ(inner->itemAt(0)->widget(), panel->GetPlaceholder());
  EXPECT_EQ(inner->contentsMargins(), QMargins(0, 0, 0, 0));
  EXPECT_EQ(inner->spacing(), Vyk::UIScaled(10));
}

} // namespace

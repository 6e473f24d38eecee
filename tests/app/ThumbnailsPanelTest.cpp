// The thumbnail strip: A4 pages as 87 x 123 pixel pictures that agree with
// pdftoppm's, clicks and keys that ask the view for a page, and nothing
// written to the document.
#include "app/SidePanels/ThumbnailsPanel.h"
#include "app/Actions/ActionId.h"
#include "app/Actions/ActionManager.h"
#include "app/Main/Renderer.h"
#include "app/PreviewPanel/ThumbnailPageItem.h"
#include "app/PreviewPanel/ThumbnailViewArea.h"
#include "app/Widgets/Menu.h"
#include "pdf/dal/Document.h"
#include "tests/app/AnnotationTestSupport.h"
#include "tests/tools/PixelDistance.h"

#include <QElapsedTimer>
#include <QAction>
#include <QCoreApplication>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QProcess>
#include <QSignalSpy>
#include <cmath>
#include <gtest/gtest.h>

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
  QObject::connect(&panel, &Vyk::ThumbnailsPanel::PageClicked, [&](quint32 page) { asked << page; });
  panel.SetDocument(s.document.get());
  ASSERT_EQ(panel.GetCells().size(), 4);
  Vyk::ThumbnailPageItem* first = panel.GetCells()[0];
  EXPECT_EQ(first->GetRenderSize(), QSize(87, 123));
  first->Render();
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

  // A click asks the view for the page. The keys move only the current
  // frame; Return asks for the page under it.
  panel.GetCells()[2]->Clicked(3);
  EXPECT_EQ(panel.GetSelectedPage(), 3u);
  Vyk::ThumbnailViewArea* strip = panel.GetThumbnailViewArea();
  auto press = [&](int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(panel.GetView(), &event);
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
  EXPECT_FALSE(s.document->GetNativeDocument()->IsModified());
  EXPECT_EQ(AppTest::ReadBytes(path), before);
}

// Cells ask the document's rendering thread; the picture it brings back is
// the one drawn at once, and a second request for the same size queues
// nothing more.
TEST(ThumbnailsPanel, CellsAreDrawnByTheRenderingThread) {
  AppTest::StartPdfLibrary();
  AppTest::EditingSession s(AppTest::CorpusCopy("004-pdflatex-4-pages/pdflatex-4-pages.pdf"));
  Vyk::Renderer* renderer = s.document->GetRenderer();
  ASSERT_TRUE(renderer);
  Vyk::ThumbnailsPanel panel;
  panel.SetDocument(s.document.get());
  ASSERT_EQ(panel.GetCells().size(), 4);
  Vyk::ThumbnailPageItem* second = panel.GetCells()[1];
  QSignalSpy rendered(renderer, &Vyk::Renderer::PageRendered);
  const int before = renderer->GetRenderedCount();
  second->RequestImage();
  second->RequestImage();
  EXPECT_TRUE(second->GetImage().isNull());
  // The thread may report before the wait begins, which would then wait for
  // a second report.
  QElapsedTimer clock;
  clock.start();
  while (rendered.isEmpty() && clock.elapsed() < 60000)
    rendered.wait(100);
  ASSERT_FALSE(rendered.isEmpty());
  QCoreApplication::processEvents();
  ASSERT_EQ(second->GetImage().size(), QSize(87, 123));
  EXPECT_EQ(renderer->GetRenderedCount(), before + 1);
  const QImage threaded = second->GetImage().convertToFormat(QImage::Format_RGB888);

  Vyk::ThumbnailPageItem direct(s.document.get(), 2);
  direct.Render();
  const QImage drawn = direct.GetImage().convertToFormat(QImage::Format_RGB888);
  PD::Image a, b;
  for (auto pair : {std::make_pair(&a, &threaded), std::make_pair(&b, &drawn)}) {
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
  // A picture of another size is not taken.
  second->SetImage(QImage(10, 10, QImage::Format_RGB888));
  EXPECT_EQ(second->GetImage().size(), QSize(87, 123));
}

// The ladder of zoom steps: in takes the next step up, out the next one down,
// and a factor between steps goes to its neighbour; the ends stay.
TEST(ThumbnailViewArea, ZoomStepsClimbTheLadderAndStopAtItsEnds) {
  const QVector<double> steps = Vyk::ThumbnailViewArea().GetZoomFactors();
  EXPECT_EQ(steps, QVector<double>({0.35, 0.4, 0.5, 0.65, 0.8, 1.0, 1.25, 1.5, 2.0, 2.5, 3.0}));
  struct Case {
    double current;
    bool zoomIn;
    double expected;
  };
  const Case cases[] = {{1.0, true, 1.25},  {1.0, false, 0.8}, {3.0, true, 3.0},   {0.35, false, 0.35},
                        {0.35, true, 0.4},  {3.0, false, 2.5}, {1.1, true, 1.25},  {1.1, false, 1.0},
                        {0.1, true, 0.35},  {5.0, false, 3.0}, {2.5, true, 3.0},   {0.4, false, 0.35}};
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(Vyk::ThumbnailViewArea::NextZoomStep(steps, c.current, c.zoomIn), c.expected)
        << c.current << (c.zoomIn ? " in" : " out");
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
  EXPECT_DOUBLE_EQ(second->sceneBoundingRect().top(), std::ceil(150 * 1.25));
  second->Render();
  EXPECT_EQ(second->GetImage().size(), second->GetRenderSize());

  for (int i = 0; i < 12; ++i)
    panel.GetEnlargeAction()->trigger();
  EXPECT_DOUBLE_EQ(strip->GetZoomFactor(), 3.0);
  EXPECT_NEAR(second->GetRenderSize().height(), qRound(150 * 3.0 - 27), 1);
  for (int i = 0; i < 20; ++i)
    panel.GetReduceAction()->trigger();
  EXPECT_DOUBLE_EQ(strip->GetZoomFactor(), 0.35);
  EXPECT_NEAR(second->GetRenderSize().height(), qRound(150 * 0.35 - 27), 1);
  EXPECT_DOUBLE_EQ(second->sceneBoundingRect().top(), std::ceil(150 * 0.35));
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
  Vyk::ThumbnailsPanel panel;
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

} // namespace

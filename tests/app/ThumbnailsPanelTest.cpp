// The thumbnail strip: A4 pages as 87 x 123 pixel pictures that agree with
// pdftoppm's, clicks and keys that ask the view for a page, and nothing
// written to the document.
#include "app/SidePanels/ThumbnailsPanel.h"
#include "app/Main/Renderer.h"
#include "app/PreviewPanel/ThumbnailPageItem.h"
#include "pdf/dal/Document.h"
#include "tests/app/AnnotationTestSupport.h"
#include "tests/tools/PixelDistance.h"

#include <QCoreApplication>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QProcess>
#include <QSignalSpy>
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

  // A click asks the view for the page; the keys move on from there.
  panel.GetCells()[2]->Clicked(3);
  EXPECT_EQ(panel.GetSelectedPage(), 3u);
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  QCoreApplication::sendEvent(panel.GetView(), &down);
  QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
  QCoreApplication::sendEvent(panel.GetView(), &end);
  QCoreApplication::sendEvent(panel.GetView(), &down);
  EXPECT_EQ(asked, QVector<quint32>({3, 4}));
  panel.OnCurrentPageChanged(2);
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
  ASSERT_TRUE(rendered.wait(60000));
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

} // namespace

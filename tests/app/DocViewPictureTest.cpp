// What a document view shows, against pdftoppm: the pages of a real file
// drawn by our renderer through the fake rendering thread, the view grabbed
// offscreen, and the visible part of page 1 compared with pdftoppm's page at
// the item's size (100 % and 50 %). The grabs are kept in the build folder.
#include "app/Common/UIHelpers.h"
#include "app/Views/BasicPageItem.h"
#include "app/Views/GraphicsView.h"
#include "pdf/dal/rendering/PageImage.h"
#include "tests/app/ViewTestDocView.h"
#include "tests/pdf/dal/DocumentTestSupport.h"
#include "tests/tools/PixelDistance.h"

#include <QDir>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using namespace Brevanteclor;
using namespace Brevanteclor::Vyk;

// Page sizes as shown: the crop box, turned by /Rotate.
QVector<QSizeF> ShownSizes(const MUZ::DAL::Document& document) {
  QVector<QSizeF> sizes;
  for (const MUZ::DAL::Page::Ptr& page : document.GetPages()) {
    const auto box = page->GetCropBox();
    const int rotate = ((page->GetRotate() % 360) + 360) % 360;
    if (rotate == 90 || rotate == 270)
      sizes.append(QSizeF(box.GetHeight(), box.GetWidth()));
    else
      sizes.append(QSizeF(box.GetWidth(), box.GetHeight()));
  }
  return sizes;
}

void WritePpm(const QImage& image, const std::string& path) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << rgb.width() << " " << rgb.height() << "\n255\n";
  for (int y = 0; y < rgb.height(); ++y)
    out.write(reinterpret_cast<const char*>(rgb.constScanLine(y)), rgb.width() * 3);
}

class DocViewPicture : public ::testing::TestWithParam<double> {
protected:
  void SetUp() override {
    // The test program's screen: 96 dpi, no device scaling.
    ASSERT_EQ(GetScreenDpi(), 96);
    ASSERT_EQ(GetDevicePixelRatio(), 1);
    m_content = GetContentScaleFactor();
    m_ui = GetUIScaleFactor();
    SetContentScaleFactor(1);
    SetUIScaleFactor(1);
  }
  void TearDown() override {
    SetContentScaleFactor(m_content);
    SetUIScaleFactor(m_ui);
  }
  double m_content = 1;
  double m_ui = 1;
};

TEST_P(DocViewPicture, VisiblePageMatchesPdftoppm) {
  const double zoom = GetParam();
  const std::string file = std::string(TOVI_CORPUS_DIR) + "/sample-files/004-pdflatex-4-pages/pdflatex-4-pages.pdf";
  MUZ::DAL::Document::Ptr document = MUZ::DocumentTestSupport::OpenDocumentFile(file, 0);
  FakeRenderSource source(ShownSizes(*document));
  source.SetDrawFunction([&](quint32 pageNo, QImage& image) {
    MUZ::DAL::Core::AutoLock lock(document->GetCore());
    MUZ::DAL::Rendering::PageImage page;
    page.Render(*document->GetPage(pageNo), 96 * zoom, MUZ::DAL::Rendering::PageImage::RGB);
    const QImage drawn(page.GetPixels().data(), int(page.GetWidth()), int(page.GetHeight()), int(page.GetWidth()) * 3,
                       QImage::Format_RGB888);
    QPainter painter(&image);
    painter.drawImage(QRect(QPoint(0, 0), image.size()), drawn);
  });
  AppTest::TestDocView view(&source);
  view.resize(1000, 800);
  view.show();
  QApplication::processEvents();
  view.SetLayout(1);
  view.InitView();
  view.OnZoomToScale(zoom);
  source.FinishAll();
  QApplication::processEvents();
  ASSERT_TRUE(view.GetPageItem(1)->HasImage());

  // Beside the test binaries: a run started in the source tree must not leave
  // its pictures there. Each run has its own folder, so that runs at once
  // never read each other's pictures; a failing run's pictures are kept.
  const QString pictures = QString(TOVI_BIN_DIR) + "/../docview-picture";
  QDir().mkpath(pictures);
  QTemporaryDir run(pictures + "/run-XXXXXX");
  ASSERT_TRUE(run.isValid());
  struct KeepOnFailure {
    QTemporaryDir& run;
    ~KeepOnFailure() { run.setAutoRemove(!::testing::Test::HasFailure()); }
  } keep{run};
  const QString dir = run.path();
  const QString tag = QString::number(int(zoom * 100));
  // The graphics view: scene coordinates are its pixels.
  const QImage grab = view.GetGraphicsView()->grab().toImage();
  grab.save(dir + "/view-" + tag + ".png");
  // The part of page 1 inside the viewport, in view pixels.
  const QRectF page = view.GetPageItem(1)->sceneBoundingRect();
  const QRect shown = page.toAlignedRect().intersected(QRect(QPoint(0, 0), view.GetViewportSize().toSize()));
  ASSERT_GT(shown.width(), 100);
  ASSERT_GT(shown.height(), 100);
  const QRect inner = shown.adjusted(1, 1, -1, -1);
  WritePpm(grab.copy(inner), (dir + "/ours-" + tag + ".ppm").toStdString());

  const std::string peer = (dir + "/peer-" + tag).toStdString();
  const QSize itemSize = view.GetPageItem(1)->GetPixelSize();
  ASSERT_EQ(MUZ::AdpTestSupport::Run("pdftoppm -f 1 -l 1 -singlefile -scale-to-x " + std::to_string(itemSize.width()) +
                                     " -scale-to-y " + std::to_string(itemSize.height()) + " '" + file + "' '" + peer +
                                     "'"),
            0);
  const QImage peerPage(QString::fromStdString(peer + ".ppm"));
  ASSERT_FALSE(peerPage.isNull());
  const QPoint offset = inner.topLeft() - page.topLeft().toPoint();
  WritePpm(peerPage.copy(QRect(offset, inner.size())), peer + "-crop.ppm");

  // The renderer's own picture of the same part: the view must show what the
  // renderer draws, in place, so it may differ from pdftoppm only as much as
  // the renderer does.
  QImage direct(itemSize, QImage::Format_RGB32);
  direct.fill(Qt::white);
  {
    MUZ::DAL::Core::AutoLock lock(document->GetCore());
    MUZ::DAL::Rendering::PageImage rendered;
    rendered.Render(*document->GetPage(1), 96 * zoom, MUZ::DAL::Rendering::PageImage::RGB);
    const QImage drawn(rendered.GetPixels().data(), int(rendered.GetWidth()), int(rendered.GetHeight()),
                       int(rendered.GetWidth()) * 3, QImage::Format_RGB888);
    QPainter painter(&direct);
    painter.drawImage(QRect(QPoint(0, 0), itemSize), drawn);
  }
  WritePpm(direct.copy(QRect(offset, inner.size())), (dir + "/direct-" + tag + ".ppm").toStdString());

  PixelDistance::Image ours, theirs, renderer;
  ASSERT_TRUE(PixelDistance::Read((dir + "/ours-" + tag + ".ppm").toStdString(), ours));
  ASSERT_TRUE(PixelDistance::Read(peer + "-crop.ppm", theirs));
  ASSERT_TRUE(PixelDistance::Read((dir + "/direct-" + tag + ".ppm").toStdString(), renderer));
  const PixelDistance::Result onScreen = PixelDistance::Compare(ours, theirs);
  const PixelDistance::Result baseline = PixelDistance::Compare(renderer, theirs);
  const PixelDistance::Result placed = PixelDistance::Compare(ours, renderer);
  ASSERT_TRUE(onScreen.sameSize);
  EXPECT_LE(onScreen.PageShare(), baseline.PageShare() + 0.5)
      << PixelDistance::ToJson(onScreen) << " renderer " << PixelDistance::ToJson(baseline);
  EXPECT_LE(onScreen.InkShare(), baseline.InkShare() + 5) << PixelDistance::ToJson(onScreen);
  EXPECT_LT(placed.PageShare(), 0.5) << PixelDistance::ToJson(placed);
}

INSTANTIATE_TEST_SUITE_P(Zooms, DocViewPicture, ::testing::Values(1.0, 0.5));

} // namespace

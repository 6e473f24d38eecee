#include "app/Widgets/SvgPicture.h"
#include "tests/app/FunctionThread.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <cstdlib>

namespace Vyk = Brevanteclor::Vyk;

namespace {

// A drawing with soft edges (a circle), a half-transparent fill over an
// opaque one and a stroke: what a cached picture must keep as drawn.
const char kDrawing[] = "<svg xmlns='http://www.w3.org/2000/svg' width='24' height='24'>"
                        "<rect x='2' y='2' width='20' height='20' fill='#1060c0'/>"
                        "<circle cx='12' cy='12' r='7' fill='#ffcc00' fill-opacity='0.5'/>"
                        "<path d='M3 21 L21 3' stroke='#202020' stroke-width='1.5'/></svg>";

struct SvgPictureFixture : ::testing::Test {
  QTemporaryDir dir;
  QString path;
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    path = dir.path() + "/Drawing.svg";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kDrawing);
    QPixmapCache::clear();
  }
  static QImage Canvas(const QSize& size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(240, 240, 240));
    return image;
  }
  QImage Direct(const QSize& size, const QRect& target) const {
    QImage image = Canvas(size);
    QPainter painter(&image);
    QSvgRenderer renderer(path);
    renderer.render(&painter, QRectF(target));
    return image;
  }
  QImage Through(const QSize& size, const QRect& target, qreal scale = 1.0, qreal opacity = 1.0) const {
    QImage image = Canvas(size);
    QPainter painter(&image);
    painter.scale(scale, scale);
    painter.setOpacity(opacity);
    Vyk::SvgPicture::Draw(painter, path, target);
    return image;
  }
};

// Canvases and the places on them the drawing is drawn at.
const struct Placement {
  QSize canvas;
  QRect target;
} kPlacements[] = {{{32, 32}, {0, 0, 24, 24}}, {{40, 30}, {5, 3, 32, 24}}, {{16, 16}, {2, 2, 12, 12}}};

// The largest difference of one channel between two pictures of one size.
int MaxChannelDistance(const QImage& a, const QImage& b) {
  int worst = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                        std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
    }
  return worst;
}

TEST_F(SvgPictureFixture, APictureFromTheCacheLooksAsTheDrawingItselfAtEverySizeAndPlace) {
  for (const Placement& c : kPlacements) {
    const QImage direct = Direct(c.canvas, c.target);
    const QImage first = Through(c.canvas, c.target);
    const QImage again = Through(c.canvas, c.target);
    // Blending the drawing's layers beforehand may round an edge by a step.
    EXPECT_LE(MaxChannelDistance(direct, first), 2) << c.target.x() << "," << c.target.width();
    EXPECT_EQ(first, again) << "the kept picture is the one drawn the first time";
    EXPECT_NE(first, Canvas(c.canvas)) << "something was drawn";
  }
}

TEST_F(SvgPictureFixture, UnderAScaleOrAFadeTheDrawingIsRenderedItself) {
  // What a picture drawn beforehand would draw differently: scaled pixels,
  // a fade over the whole instead of over each shape.
  QImage scaled = Canvas({48, 48});
  {
    QPainter painter(&scaled);
    painter.scale(2, 2);
    QSvgRenderer(path).render(&painter, QRectF(0, 0, 24, 24));
  }
  EXPECT_EQ(Through({48, 48}, {0, 0, 24, 24}, 2.0), scaled);
  QImage faded = Canvas({24, 24});
  {
    QPainter painter(&faded);
    painter.setOpacity(0.5);
    QSvgRenderer(path).render(&painter, QRectF(0, 0, 24, 24));
  }
  EXPECT_EQ(Through({24, 24}, {0, 0, 24, 24}, 1.0, 0.5), faded);
}

TEST_F(SvgPictureFixture, AMissingOrBrokenFileDrawsNothingAndAnEmptyTargetDrawsAsTheRendererDoes) {
  const QImage blank = Canvas({24, 24});
  QFile broken(dir.path() + "/Broken.svg");
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("<svg xmlns='http://www.w3.org/2000/svg'><rect");
  broken.close();
  for (const QString& name : {dir.path() + "/Missing.svg", broken.fileName(), QString()}) {
    QImage image = Canvas({24, 24});
    QPainter painter(&image);
    Vyk::SvgPicture::Draw(painter, name, QRect(0, 0, 24, 24));
    painter.end();
    EXPECT_EQ(image, blank) << name.toStdString();
  }
  // The renderer draws into an empty target at the drawing's own size; so
  // does the picture, never cached.
  EXPECT_EQ(Through({24, 24}, QRect(4, 4, 0, 0)), Direct({24, 24}, QRect(4, 4, 0, 0)));
}

TEST_F(SvgPictureFixture, AnotherThreadDrawsTheDrawingDirectly) {
  // Qt's pixmap cache belongs to the interface's thread: elsewhere the
  // drawing is rendered without it, and the same.
  const QImage direct = Direct({24, 24}, {0, 0, 24, 24});
  QImage drawn;
  QThread* thread = new AppTest::FunctionThread([&]() { drawn = Through({24, 24}, {0, 0, 24, 24}); });
  thread->start();
  ASSERT_TRUE(thread->wait(10000));
  delete thread;
  EXPECT_EQ(drawn, direct);
}

TEST_F(SvgPictureFixture, ADrawingPreparedAheadIsThePictureDrawWouldHaveDrawn) {
  for (const Placement& c : kPlacements) {
    QPixmapCache::clear();
    const QImage drawn = Through(c.canvas, c.target);
    QPixmapCache::clear();
    Vyk::SvgPicture::Prepare(path, c.target.size());
    Vyk::SvgPicture::FinishPreparing();
    EXPECT_EQ(Through(c.canvas, c.target), drawn) << c.target.x() << "," << c.target.width();
  }
}

TEST_F(SvgPictureFixture, APreparedPictureIsTakenAtItsSizeOnlyAndUnderTheSameHints) {
  const QImage drawn = Through({32, 32}, {0, 0, 24, 24});
  QPixmapCache::clear();
  Vyk::SvgPicture::Prepare(path, QSize(24, 24));
  Vyk::SvgPicture::FinishPreparing();
  // With the file gone only what was prepared can be drawn.
  ASSERT_TRUE(QFile::remove(path));
  // A painter with other hints, and another size, are left to the file.
  QImage hinted = Canvas({32, 32});
  {
    QPainter painter(&hinted);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    Vyk::SvgPicture::Draw(painter, path, QRect(0, 0, 24, 24));
  }
  EXPECT_EQ(hinted, Canvas({32, 32}));
  EXPECT_EQ(Through({32, 32}, {0, 0, 20, 20}), Canvas({32, 32}));
  // The same size under the same hints is the prepared picture.
  EXPECT_EQ(Through({32, 32}, {0, 0, 24, 24}), drawn);
}

TEST_F(SvgPictureFixture, WhatCannotBePreparedIsLeftToDraw) {
  // Asked from another thread, for no file or for an empty or outsized
  // picture, nothing is prepared: with the file gone Draw finds nothing.
  QThread* thread = new AppTest::FunctionThread([&]() { Vyk::SvgPicture::Prepare(path, QSize(24, 24)); });
  thread->start();
  ASSERT_TRUE(thread->wait(10000));
  delete thread;
  Vyk::SvgPicture::Prepare(QString(), QSize(24, 24));
  Vyk::SvgPicture::Prepare(path, QSize(0, 24));
  Vyk::SvgPicture::Prepare(path, QSize(5000, 24));
  Vyk::SvgPicture::Prepare(dir.path() + "/Missing.svg", QSize(24, 24));
  Vyk::SvgPicture::FinishPreparing();
  ASSERT_TRUE(QFile::remove(path));
  EXPECT_EQ(Through({24, 24}, {0, 0, 24, 24}), Canvas({24, 24}));
  QImage missing = Canvas({24, 24});
  {
    QPainter painter(&missing);
    Vyk::SvgPicture::Draw(painter, dir.path() + "/Missing.svg", QRect(0, 0, 24, 24));
  }
  EXPECT_EQ(missing, Canvas({24, 24}));
}

} // namespace

#include "app/Widgets/SvgPicture.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QSvgRenderer>
#include <QThread>
#include <cmath>

namespace Brevanteclor {
namespace Vyk {

namespace {

void Render(QPainter& painter, const QString& path, const QRectF& target) {
  QSvgRenderer renderer(path);
  if (renderer.isValid())
    renderer.render(&painter, target);
}

// Whether a picture drawn beforehand lands on the same pixels as the drawing
// itself: whole-pixel moves only, full opacity, ordinary composition.
bool Cacheable(const QPainter& painter, const QRect& target) {
  if (target.isEmpty() || !QCoreApplication::instance() ||
      QThread::currentThread() != QCoreApplication::instance()->thread())
    return false;
  const QTransform& t = painter.deviceTransform();
  if (t.type() > QTransform::TxTranslate || t.dx() != std::floor(t.dx()) || t.dy() != std::floor(t.dy()))
    return false;
  return painter.opacity() == 1.0 && painter.compositionMode() == QPainter::CompositionMode_SourceOver;
}

} // namespace

void SvgPicture::Draw(QPainter& painter, const QString& path, const QRect& target) {
  if (path.isEmpty())
    return;
  if (!Cacheable(painter, target)) {
    Render(painter, path, target);
    return;
  }
  const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
  const QSize pixels(static_cast<int>(std::lround(target.width() * ratio)),
                     static_cast<int>(std::lround(target.height() * ratio)));
  if (pixels.isEmpty() || pixels.width() > 4096 || pixels.height() > 4096) {
    Render(painter, path, target);
    return;
  }
  const QString key = QStringLiteral("Vyk.SvgPicture:%1x%2:%3").arg(pixels.width()).arg(pixels.height()).arg(path);
  QPixmap picture;
  if (!QPixmapCache::find(key, &picture)) {
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
      return;
    picture = QPixmap(pixels);
    picture.fill(Qt::transparent);
    {
      QPainter inside(&picture);
      inside.setRenderHints(painter.renderHints());
      renderer.render(&inside, QRectF(QPointF(0, 0), QSizeF(pixels)));
    }
    picture.setDevicePixelRatio(ratio);
    QPixmapCache::insert(key, picture);
  }
  painter.drawPixmap(target.topLeft(), picture);
}

} // namespace Vyk
} // namespace Brevanteclor

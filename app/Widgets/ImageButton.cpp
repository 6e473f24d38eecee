/*
 * Paints either the state pictures found for a theme or the single picture set by the owner, which
 * takes precedence while it is not null.
 */
#include "app/Widgets/ImageButton.h"

#include <QPainter>

namespace Brevanteclor {
namespace Vyk {

ImageButton::ImageButton(const QString& basePath, QWidget* parent) : PictureStateButton(basePath, QString(), parent) {
  setAttribute(Qt::WA_LayoutUsesWidgetRect);
  SetUITheme(GetCurrentUITheme());
}

void ImageButton::SetUITheme(UITheme theme) {
  if (!m_basePath.isEmpty())
    m_images.Resolve(theme, m_basePath);
  update();
}

void ImageButton::SetImage(const QString& path) {
  m_basePath = path;
  // With an empty path a later theme change skips the lookup too, so the old pictures stay.
  if (!path.isEmpty())
    m_images.Resolve(GetCurrentUITheme(), path);
  update();
}

void ImageButton::SetPicture(const QPixmap& picture) {
  m_picture = picture;
  update();
}

void ImageButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (m_picture.isNull()) {
    m_images.Draw(painter, CurrentPicture(), PictureRect());
    return;
  }
  // A 40x20 picture in a 30x30 button is scaled to 30x15 and drawn at (0, 7).
  const QSize size = m_picture.size().scaled(this->size(), Qt::KeepAspectRatio);
  const QRect target(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawPixmap(target, m_picture, m_picture.rect());
}

} // namespace Vyk
} // namespace Brevanteclor

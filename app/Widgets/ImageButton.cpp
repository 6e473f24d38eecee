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
  if (!path.isEmpty())
    m_images.Resolve(GetCurrentUITheme(), path);
  update();
}

void ImageButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  m_images.Draw(painter, CurrentPicture(), QRect(0, 0, width(), height()));
}

} // namespace Vyk
} // namespace Brevanteclor

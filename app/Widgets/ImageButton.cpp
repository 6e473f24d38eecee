#include "app/Widgets/ImageButton.h"

#include <QMenu>
#include <QPainter>

namespace Brevanteclor {
namespace Vyk {

ImageButton::ImageButton(const QString& basePath, QWidget* parent) : QPushButton(QString(), parent), m_basePath(basePath) {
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

void ImageButton::mousePressEvent(QMouseEvent* event) {
  m_pressed = true;
  QAbstractButton::mousePressEvent(event);
  repaint();
  // A menu runs inside the press; once it has closed the pointer may be
  // anywhere, so the button shows its resting picture.
  if (menu()) {
    m_pressed = false;
    m_hovered = false;
    repaint();
  }
}

void ImageButton::mouseReleaseEvent(QMouseEvent* event) {
  m_pressed = false;
  QAbstractButton::mouseReleaseEvent(event);
  repaint();
}

void ImageButton::enterEvent(QEvent* event) {
  m_hovered = true;
  QPushButton::enterEvent(event);
  repaint();
}

void ImageButton::leaveEvent(QEvent* event) {
  m_hovered = false;
  QPushButton::leaveEvent(event);
  repaint();
}

void ImageButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  m_images.Draw(painter, m_images.Choose(*this, m_hovered, m_pressed), QRect(0, 0, width(), height()));
}

} // namespace Vyk
} // namespace Brevanteclor

#include "app/Widgets/PictureStateButton.h"

#include "app/Widgets/SvgPicture.h"

#include <QEvent>
#include <QMenu>

namespace Brevanteclor {
namespace Vyk {

PictureStateButton::PictureStateButton(const QString& basePath, const QString& text, QWidget* parent)
    : QPushButton(text, parent), m_basePath(basePath) {}

bool PictureStateButton::event(QEvent* event) {
  if (event->type() == QEvent::Show && m_images.IsSvg()) {
    SvgPicture::PrepareScaled(CurrentPicture(), PictureRect().size(), devicePixelRatioF());
  }
  return QPushButton::event(event);
}

void PictureStateButton::mousePressEvent(QMouseEvent* event) {
  m_pressed = true;
  QPushButton::mousePressEvent(event);
  repaint();
  if (menu()) {
    m_pressed = false;
    m_hovered = false;
    repaint();
  }
}

void PictureStateButton::mouseReleaseEvent(QMouseEvent* event) {
  m_pressed = false;
  QPushButton::mouseReleaseEvent(event);
  repaint();
}

void PictureStateButton::enterEvent(QEvent* event) {
  m_hovered = true;
  QPushButton::enterEvent(event);
  repaint();
}

void PictureStateButton::leaveEvent(QEvent* event) {
  m_hovered = false;
  QPushButton::leaveEvent(event);
  repaint();
}

} // namespace Vyk
} // namespace Brevanteclor

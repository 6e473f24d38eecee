#include "app/Widgets/MainToolBarToolButtonButton.h"

#include "app/Widgets/SvgPicture.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

namespace Brevanteclor {
namespace Vyk {

MainToolBar::ToolButton::Button::Button(const QString& iconPath, QWidget* parent)
    : QPushButton(parent), m_iconPath(iconPath) {
  setAttribute(Qt::WA_LayoutUsesWidgetRect);
  setFocusPolicy(Qt::NoFocus);
  setFixedSize(UIScaled(32), UIScaled(32));
  // The picture is drawn by the button over its face, filling it: a picture
  // label per tool cost a widget, a style sheet and a polish of its own.
  SetUITheme(GetCurrentUITheme());
}

QSize MainToolBar::ToolButton::Button::sizeHint() const {
  return m_iconPath.isEmpty() ? QPushButton::sizeHint() : QSize(UIScaled(32), UIScaled(32));
}

void MainToolBar::ToolButton::Button::SetUITheme(UITheme theme) {
  m_hoverImage = GetThemedImagePath(theme, ImageState::Hover, ":/Images/MainToolBar/ToolButton.svg");
  m_pressedImage = GetThemedImagePath(theme, ImageState::Pressed, ":/Images/MainToolBar/ToolButton.svg");
  if (!m_iconPath.isEmpty()) {
    m_enabledImage = GetThemedImagePath(theme, ImageState::Enabled, m_iconPath);
    m_disabledImage = GetThemedImagePath(theme, ImageState::Disabled, m_iconPath);
  }
  update();
}

void MainToolBar::ToolButton::Button::SetHovered(bool hovered) {
  m_hovered = hovered;
  update();
}

void MainToolBar::ToolButton::Button::SetPressed(bool pressed) {
  m_pressed = pressed;
  update();
}

void MainToolBar::ToolButton::Button::mousePressEvent(QMouseEvent* event) { event->ignore(); }
void MainToolBar::ToolButton::Button::mouseReleaseEvent(QMouseEvent* event) { event->ignore(); }
void MainToolBar::ToolButton::Button::enterEvent(QEvent*) {}
void MainToolBar::ToolButton::Button::leaveEvent(QEvent*) {}

bool MainToolBar::ToolButton::Button::event(QEvent* event) {
  // The picture is drawn ahead on the worker as the window first shows it.
  if (event->type() == QEvent::Show)
    SvgPicture::PrepareScaled(isEnabled() ? m_enabledImage : m_disabledImage, size(), devicePixelRatioF());
  return QPushButton::event(event);
}

void MainToolBar::ToolButton::Button::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // A disabled tool shows its picture only, never a face.
  if (isEnabled()) {
    QString face;
    if (m_hovered && !m_pressed)
      face = m_hoverImage;
    else if (isChecked() || m_pressed)
      face = m_pressedImage;
    if (!face.isEmpty())
      SvgPicture::Draw(painter, face, rect());
  }
  const QString picture = isEnabled() ? m_enabledImage : m_disabledImage;
  if (!picture.isEmpty())
    SvgPicture::Draw(painter, picture, QRect(0, 0, width(), height()));
}

} // namespace Vyk
} // namespace Brevanteclor

#include "app/Widgets/MainToolBarToolButtonButton.h"

#include "app/Widgets/ImageLabel.h"
#include "app/Widgets/SvgPicture.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>

namespace Brevanteclor {
namespace Vyk {

MainToolBar::ToolButton::Button::Button(const QString& iconPath, QWidget* parent) : QPushButton(parent) {
  setAttribute(Qt::WA_LayoutUsesWidgetRect);
  setFocusPolicy(Qt::NoFocus);
  setFixedSize(UIScaled(32), UIScaled(32));
  if (!iconPath.isEmpty()) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_image = new ImageLabel(iconPath, UIScaled(32), UIScaled(32), this);
    // The tool takes the mouse, not the picture.
    m_image->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(m_image, 0, Qt::AlignCenter);
  }
  SetUITheme(GetCurrentUITheme());
}

QSize MainToolBar::ToolButton::Button::sizeHint() const {
  return layout() ? layout()->sizeHint() : QPushButton::sizeHint();
}

void MainToolBar::ToolButton::Button::SetUITheme(UITheme theme) {
  m_hoverImage = GetThemedImagePath(theme, ImageState::Hover, ":/Images/MainToolBar/ToolButton.svg");
  m_pressedImage = GetThemedImagePath(theme, ImageState::Pressed, ":/Images/MainToolBar/ToolButton.svg");
  if (m_image)
    m_image->SetUITheme(theme);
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

void MainToolBar::ToolButton::Button::paintEvent(QPaintEvent*) {
  if (!isEnabled())
    return;
  QString face;
  if (m_hovered && !m_pressed)
    face = m_hoverImage;
  else if (isChecked() || m_pressed)
    face = m_pressedImage;
  if (face.isEmpty())
    return;
  QPainter painter(this);
  SvgPicture::Draw(painter, face, rect());
}

} // namespace Vyk
} // namespace Brevanteclor

#pragma once
// The icon part of a main-toolbar tool: the tool's picture over a hover or
// pressed face.
#include "app/Widgets/MainToolBarToolButton.h"
#include "app/Widgets/UIThemedWidget.h"

#include <QPushButton>

namespace Brevanteclor {
namespace Vyk {

class ImageLabel;

class MainToolBar::ToolButton::Button : public QPushButton, public virtual UIThemedWidget {
  Q_OBJECT
  Q_INTERFACES(Brevanteclor::Vyk::UIThemedWidget)
public:
  Button(const QString& iconPath, QWidget* parent);
  QSize sizeHint() const override;
  void SetUITheme(UITheme theme) override;
  void SetHovered(bool hovered);
  void SetPressed(bool pressed);
  bool IsPressed() const { return m_pressed; }
  ImageLabel* GetImage() const { return m_image; }

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  bool m_hovered = false;
  bool m_pressed = false;
  QString m_hoverImage;
  QString m_pressedImage;
  ImageLabel* m_image = nullptr;
};

} // namespace Vyk
} // namespace Brevanteclor

#pragma once
// The icon part of a main-toolbar tool: the tool's picture over a hover or
// pressed face.
#include "app/Widgets/MainToolBarToolButton.h"
#include "app/Widgets/UIThemedWidget.h"

#include <QPushButton>

namespace Brevanteclor {
namespace Vyk {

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
  // The tool's picture, enabled and disabled, for the current theme.
  QString GetEnabledImagePath() const { return m_enabledImage; }
  QString GetDisabledImagePath() const { return m_disabledImage; }

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEvent* event) override;
  void leaveEvent(QEvent* event) override;
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  bool m_hovered = false;
  bool m_pressed = false;
  QString m_hoverImage;
  QString m_pressedImage;
  QString m_iconPath;
  QString m_enabledImage;
  QString m_disabledImage;
};

} // namespace Vyk
} // namespace Brevanteclor

#pragma once
// The kit's push button: transparent, with a one-unit frame whose colour tells
// its state (kind 0 standard teal, kind 1 primary green).
#include "app/Widgets/UIThemedWidget.h"

#include <QPushButton>

namespace Brevanteclor {
namespace Vyk {

class Button : public QPushButton, public virtual UIThemedWidget {
  Q_OBJECT
  Q_INTERFACES(Brevanteclor::Vyk::UIThemedWidget)
public:
  enum Kind : int { Standard = 0, Primary = 1 };
  Button(const QString& text, QWidget* parent, int kind = Standard, bool outline = true);
  void SetUITheme(UITheme theme) override;
  // The frame colour for the button's present state.
  QColor GetFrameColor() const;
  bool IsMouseOver() const { return m_mouseOver; }
  bool IsPressed() const { return m_pressed; }

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  int m_kind;
  bool m_outline;
  bool m_mouseOver = false;
  bool m_pressed = false;
  UITheme m_theme = Dark;
};

} // namespace Vyk
} // namespace Brevanteclor

/*
 * Draws a text button whose frame is painted by hand while the style sheet supplies only the text.
 * The mouse handlers keep the hover and held flags and ask for a repaint; paintEvent then has
 * GetFrameColor turn flags, focus and checked state into one colour.
 */
#include "app/Widgets/Button.h"

#include "app/Widgets/ThemeStyle.h"
#include "app/Widgets/WidgetFrames.h"

namespace Brevanteclor {
namespace Vyk {

// A kind other than Primary is taken as Standard.
Button::Button(const QString& text, QWidget* parent, int kind, bool outline)
    : QPushButton(text, parent), m_kind(kind == Primary ? Primary : Standard), m_outline(outline) {
  setAttribute(Qt::WA_LayoutUsesWidgetRect);
  SetUITheme(GetCurrentUITheme());
}

void Button::SetUITheme(UITheme theme) {
  m_theme = theme;
  // Both %1 marks are filled by the one arg call. The border is none because the frame is drawn in
  // paintEvent.
  setStyleSheet(QString("QPushButton{\tbackground-color: transparent;\tborder: none;\tfont-size: %1px;\tcolor: " +
                        RoleColor(theme, 15) +
                        ";}QPushButton:disabled{\tbackground-color: transparent;\tborder: none;\tfont-size: "
                        "%1px;\tcolor: " +
                        RoleColor(theme, 16) + ";}")
                    .arg(UIScaled(11)));
  update();
}

// The first matching state wins: disabled, hovered but not held, checked or held, focused, idle. A
// checked button under the pointer therefore shows the hover colour. Without an outline only the
// disabled and idle frames vanish; the others still show.
QColor Button::GetFrameColor() const {
  const bool primary = m_kind == Primary;
  if (!isEnabled()) {
    if (!m_outline)
      return Qt::transparent;
    return primary ? GetThemeColor(m_theme, 4) : QColor(128, 128, 128, 102);
  }
  if (m_mouseOver && !m_pressed)
    return GetThemeColor(m_theme, primary ? 5 : 1);
  if (isChecked() || m_pressed)
    return GetThemeColor(m_theme, primary ? 3 : 0);
  if (hasFocus())
    return GetThemeColor(m_theme, primary ? 5 : 1);
  if (!m_outline)
    return Qt::transparent;
  return primary ? GetThemeColor(m_theme, 4) : QColor(128, 128, 128);
}

void Button::mousePressEvent(QMouseEvent* event) {
  // Set before the base handler, which may open the menu and return only once it has closed.
  m_pressed = true;
  QPushButton::mousePressEvent(event);
  update();
  if (menu()) {
    // The menu ran while the press was handled.
    m_pressed = false;
    // The release and the leave may have gone to the menu, so both flags are cleared here;
    // otherwise the button would go on looking held.
    m_mouseOver = false;
    update();
  }
}

void Button::mouseReleaseEvent(QMouseEvent* event) {
  m_pressed = false;
  QPushButton::mouseReleaseEvent(event);
  update();
}

void Button::enterEvent(QEvent* event) {
  m_mouseOver = true;
  QPushButton::enterEvent(event);
  update();
}

void Button::leaveEvent(QEvent* event) {
  m_mouseOver = false;
  QPushButton::leaveEvent(event);
  update();
}

void Button::paintEvent(QPaintEvent* event) {
  DrawWidgetFrame(this, GetFrameColor(), 1);
  // With no text the base painting is skipped, so only the frame appears.
  if (!text().isEmpty())
    QPushButton::paintEvent(event);
}

} // namespace Vyk
} // namespace Brevanteclor

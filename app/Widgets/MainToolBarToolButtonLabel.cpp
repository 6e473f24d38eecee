/*
 * Draws a tool's caption in a colour that follows its state. Each setter stores its flag and calls
 * SetUITheme, which asks TextRole for the colour role and rebuilds the palette only if the theme
 * or role changed. An enabled change alone recolours nothing here; the tool calls SetUITheme after
 * it.
 */
#include "app/Widgets/MainToolBarToolButtonLabel.h"

#include <QMouseEvent>

namespace Brevanteclor {
namespace Vyk {

MainToolBar::ToolButton::Label::Label(const QString& text, QWidget* parent) : QLabel(parent) {
  setAutoFillBackground(true);
  setFocusPolicy(Qt::NoFocus);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setAlignment(Qt::AlignCenter);
  setContentsMargins(0, 0, 0, 0);
  QFont captionFont = font();
  captionFont.setPixelSize(UIScaled(11));
  captionFont.setFamily("Open Sans");
  setFont(captionFont);
  setText(text);
  SetUITheme(GetCurrentUITheme());
}

// The order of the tests is the precedence: a checked caption under the pointer gets 1, not 0, and
// goes back to 0 while pressed. Disabled outranks them all.
ThemeColorRole MainToolBar::ToolButton::Label::TextRole() const {
  if (!isEnabled())
    return 16;
  if (m_pressed)
    return 0;
  if (m_hovered)
    return 1;
  if (m_checked)
    return 0;
  return 15;
}

void MainToolBar::ToolButton::Label::SetUITheme(UITheme theme) {
  // Each state change asks again; a new palette is worked out against the
  // parent's only when the colour is another.
  const ThemeColorRole role = TextRole();
  // m_shown is false until the first call, so the constructor's call sets a palette whatever the
  // role.
  if (m_shown && m_shownTheme == theme && m_shownRole == role)
    return;
  m_shown = true;
  m_shownTheme = theme;
  m_shownRole = role;
  const QColor text = GetThemeColor(theme, role);
  QPalette colours = palette();
  colours.setBrush(QPalette::All, backgroundRole(), QBrush(Qt::transparent));
  colours.setColor(QPalette::All, foregroundRole(), text);
  setPalette(colours);
}

void MainToolBar::ToolButton::Label::SetHovered(bool hovered) {
  m_hovered = hovered;
  SetUITheme(GetCurrentUITheme());
}

void MainToolBar::ToolButton::Label::SetPressed(bool pressed) {
  m_pressed = pressed;
  SetUITheme(GetCurrentUITheme());
}

void MainToolBar::ToolButton::Label::SetCheckable(bool checkable) {
  m_checkable = checkable;
  SetUITheme(GetCurrentUITheme());
}

void MainToolBar::ToolButton::Label::SetChecked(bool checked) {
  // A caption that is not checkable drops the new state and keeps its old one.
  if (m_checkable)
    m_checked = checked;
  SetUITheme(GetCurrentUITheme());
}

// Ignored events travel on to the parent, which lets the tool handle a press on its caption.
void MainToolBar::ToolButton::Label::mousePressEvent(QMouseEvent* event) { event->ignore(); }
void MainToolBar::ToolButton::Label::mouseReleaseEvent(QMouseEvent* event) { event->ignore(); }
void MainToolBar::ToolButton::Label::enterEvent(QEvent*) {}
void MainToolBar::ToolButton::Label::leaveEvent(QEvent*) {}

} // namespace Vyk
} // namespace Brevanteclor

#pragma once
// The caption of a main-toolbar tool; its colour shows the tool's state.
#include "app/Widgets/MainToolBarToolButton.h"
#include "app/Widgets/UIThemedWidget.h"

#include <QLabel>

namespace Brevanteclor {
namespace Vyk {

class MainToolBar::ToolButton::Label : public QLabel, public virtual UIThemedWidget {
  Q_OBJECT
  Q_INTERFACES(Brevanteclor::Vyk::UIThemedWidget)
public:
  Label(const QString& text, QWidget* parent);
  void SetUITheme(UITheme theme) override;
  void SetHovered(bool hovered);
  void SetPressed(bool pressed);
  void SetCheckable(bool checkable);
  void SetChecked(bool checked);
  bool IsCheckable() const { return m_checkable; }
  // The colour role the caption is drawn in now.
  ThemeColorRole TextRole() const;

signals:
  void clicked(bool checked);
  void clicked();

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  bool m_hovered = false;
  bool m_pressed = false;
  bool m_checkable = false;
  bool m_checked = false;
  // The theme and role the palette was last set for.
  bool m_shown = false;
  UITheme m_shownTheme = Dark;
  ThemeColorRole m_shownRole = 0;
};

} // namespace Vyk
} // namespace Brevanteclor

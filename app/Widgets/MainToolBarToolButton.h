#pragma once
// One tool of the main toolbar: its icon part above its caption, bound to an
// action. The parts leave the mouse to the tool, so the whole tool is one
// target; a release inside it triggers the action.
#include "app/Widgets/MainToolBar.h"

#include <QWidget>

class QAction;

namespace Brevanteclor {
namespace Vyk {

class MainToolBar::ToolButton : public QWidget {
  Q_OBJECT
public:
  class Button;
  class Label;

  ToolButton(const QString& caption, QAction* action, const QString& iconPath, QWidget* parent);
  void SetPressed(bool pressed);
  QAction* GetAction() const { return m_action; }
  Button* GetButton() const { return m_button; }
  Label* GetLabel() const { return m_label; }
  bool IsShownPressed() const;

public slots:
  void OnSetChecked(bool checked);
  void OnActionChanged();

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEvent* event) override;
  void leaveEvent(QEvent* event) override;
  // Whether a release at this point (the tool's coordinates) counts as a click.
  bool ReleasedInside(QMouseEvent* event) const;
  void ShowReleased();

  bool m_checked = false;
  QAction* m_action = nullptr;
  Button* m_button = nullptr;
  Label* m_label = nullptr;
};

} // namespace Vyk
} // namespace Brevanteclor

#pragma once
// The row of large tools along the top of the main window: an icon above a
// caption per action of the action table, grouped by separators. The tools
// keep no logic of their own: a click triggers the action, and the tools
// follow its enabled and checked state.
#include <QToolBar>

class QHBoxLayout;
class QJsonObject;

namespace Brevanteclor {
namespace Vyk {

struct InteractionMode;

class MainToolBar : public QToolBar {
  Q_OBJECT
public:
  class ToolButton;
  class SelectableToolButton;
  class Separator;

  explicit MainToolBar(QWidget* parent);
  // The snapshot tool looks selected while the snapshot selection is on.
  void OnInteractionModeChanged(const InteractionMode& mode);
  // Each tool's caption (one line), place on screen, enabled, checked and
  // pressed states, for the test probe.
  void Describe(QJsonObject& state) const;
  QList<ToolButton*> GetToolButtons() const { return m_tools; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QHBoxLayout* m_layout = nullptr;
  ToolButton* m_open = nullptr;
  ToolButton* m_save = nullptr;
  ToolButton* m_snapshot = nullptr;
  QList<ToolButton*> m_tools;
};

} // namespace Vyk
} // namespace Brevanteclor

#pragma once
// The thin bar of the progress dialogs: the same in both themes, no text
// drawn, a prefix for the text Qt reports (accessibility, tests).
#include <QProgressBar>

namespace Brevanteclor {
namespace Vyk {
namespace Progress {

class ProgressBar : public QProgressBar {
  Q_OBJECT
public:
  explicit ProgressBar(QWidget* parent);
  QString text() const override;
  // The value at once, its picture with the window's next paint: QProgressBar
  // paints at once whenever its drawn length changes, a trip to the screen for
  // each of a burst of values from the engine's thread.
  void SetValueDrawnLater(int value);
  void SetTextPrefix(const QString& prefix) { m_prefix = prefix; }
  QString GetTextPrefix() const { return m_prefix; }

private:
  QString m_prefix;
};

} // namespace Progress
} // namespace Vyk
} // namespace Brevanteclor

#pragma once
// A text followed by 0 to 5 full stops, one more every 250 ms while started,
// so that a long wait visibly goes on.
#include "app/Widgets/Progress/Label.h"

class QTimer;

namespace Brevanteclor {
namespace Vyk {
namespace Progress {

class AnimatedDotsLabel : public Label {
  Q_OBJECT
public:
  AnimatedDotsLabel(const QString& text, QWidget* parent);
  // Trailing full stops are dropped (the label draws its own); the shown text
  // changes at the next tick.
  void SetText(const QString& text);
  QString GetText() const { return m_text; }
  void Start();
  // The last text stays; a restart begins at one dot.
  void Stop();

public slots:
  void OnTimer();

private:
  QString m_text;
  int dots = 0;
  QTimer* m_timer;
};

} // namespace Progress
} // namespace Vyk
} // namespace Brevanteclor

#include "app/Widgets/Progress/ProgressLabel.h"

namespace Brevanteclor {
namespace Vyk {
namespace Progress {

ProgressLabel::ProgressLabel(QWidget* parent) : Label(QString(), parent) {
  setText("0%");
  setAlignment(Qt::AlignTop);
}

void ProgressLabel::SetRange(int minimum, int maximum) {
  m_minimum = minimum;
  m_maximum = maximum;
}

void ProgressLabel::SetValue(int value) {
  if (m_maximum == m_minimum)
    return;
  // Counted from the range's start, in 64 bits: a large value times 100
  // must not wrap.
  const qint64 percent = (qint64(value) - m_minimum) * 100 / (qint64(m_maximum) - qint64(m_minimum));
  setText(QString::number(percent) + "%");
}

} // namespace Progress
} // namespace Vyk
} // namespace Brevanteclor

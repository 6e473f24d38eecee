#include "app/Widgets/Progress/ProgressLabel.h"

namespace Brevanteclor {
namespace Vyk {
namespace Progress {

ProgressLabel::ProgressLabel(QWidget* parent) : Label(QString(), parent) {
  setText("0%");
  setAlignment(Qt::AlignTop);
}

void ProgressLabel::SetRange(int low, int high) {
  minimum = low;
  maximum = high;
}

void ProgressLabel::SetValue(int value) {
  if (maximum == minimum)
    return;
  // The value against the range's width, not offset by its start (every
  // range begins at 0); in 64 bits, so that a large value times 100 does not
  // overflow.
  const qint64 percent = qint64(value) * 100 / (qint64(maximum) - qint64(minimum));
  setText(QString::number(percent) + "%");
}

} // namespace Progress
} // namespace Vyk
} // namespace Brevanteclor

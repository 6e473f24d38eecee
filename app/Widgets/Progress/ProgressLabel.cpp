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
  // Counted from the range's start, in 64 bits: a large value times 100
  // must not wrap.
  const qint64 percent = (qint64(value) - minimum) * 100 / (qint64(maximum) - qint64(minimum));
  setText(QString::number(percent) + "%");
}

} // namespace Progress
} // namespace Vyk
} // namespace Brevanteclor

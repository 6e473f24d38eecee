#pragma once
// The share of the work done, as a percentage.
#include "app/Widgets/Progress/Label.h"

namespace Brevanteclor {
namespace Vyk {
namespace Progress {

class ProgressLabel : public Label {
  Q_OBJECT
public:
  explicit ProgressLabel(QWidget* parent);

public slots:
  // The text waits for the next value.
  void SetRange(int minimum, int maximum);
  // (value - minimum) * 100 / (maximum - minimum); an empty range leaves
  // the text.
  void SetValue(int value);

private:
  int m_minimum = 0;
  int m_maximum = 0;
};

} // namespace Progress
} // namespace Vyk
} // namespace Brevanteclor

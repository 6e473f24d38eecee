#pragma once
// The share of the work done, as a percentage.
#include "app/Widgets/Progress/Label.h"

namespace Brevanteclor {
namespace Vyk {
namespace Progress {

class ProgressLabel : public Label {
  Q_OBJECT
public:
  ProgressLabel(QWidget* parent);

public slots:
  // The text waits for the next value.
  void SetRange(int low, int high);
  // value * 100 / (maximum - minimum), cut toward zero; an empty range
  // leaves the text.
  void SetValue(int value);

private:
  int minimum = 0;
  int maximum = 0;
};

} // namespace Progress
} // namespace Vyk
} // namespace Brevanteclor

#pragma once
// The kit's slider: a groove and an upright handle drawn by pictures, one
// look in both themes.
#include <QSlider>

namespace Brevanteclor {
namespace Vyk {

class Slider : public QSlider {
  Q_OBJECT
public:
  explicit Slider(QWidget* parent);
  // The style sheet of the kit's sliders (the pictures per state).
  static QString StyleSheet();
};

} // namespace Vyk
} // namespace Brevanteclor

#pragma once
// The kit's slider: a groove and an upright handle drawn by pictures, one
// look in both themes.
#include <QSlider>

namespace Brevanteclor {
namespace Vyk {

class Slider : public QSlider {
  Q_OBJECT
public:
  Slider(QWidget* parent);
};

} // namespace Vyk
} // namespace Brevanteclor

#pragma once
// The blue face of a promotion notice in the toolbar: a fixed-size push
// button that never takes the keyboard focus.
#include "app/Widgets/MainToolBar.h"

#include <QPushButton>

namespace Brevanteclor {
namespace Vyk {

class MainToolBar::LicensingButton : public QPushButton {
  Q_OBJECT
public:
  class Label;
  explicit LicensingButton(QWidget* parent);
};

} // namespace Vyk
} // namespace Brevanteclor

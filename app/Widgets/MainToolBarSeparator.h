#pragma once
// The thin upright line between groups of main-toolbar tools.
#include "app/Widgets/ImageLabel.h"
#include "app/Widgets/MainToolBar.h"

namespace Brevanteclor {
namespace Vyk {

class MainToolBar::Separator : public ImageLabel {
  Q_OBJECT
public:
  explicit Separator(QWidget* parent);
};

} // namespace Vyk
} // namespace Brevanteclor

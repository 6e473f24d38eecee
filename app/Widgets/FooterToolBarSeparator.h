#pragma once
// The thin upright line between groups of footer controls.
#include "app/Widgets/FooterToolBar.h"
#include "app/Widgets/ImageLabel.h"

namespace Brevanteclor {
namespace Vyk {

class FooterToolBar::Separator : public ImageLabel {
  Q_OBJECT
public:
  explicit Separator(QWidget* parent);
};

} // namespace Vyk
} // namespace Brevanteclor

#pragma once
// The kit's DoubleSpinBox: the shared field look of the theme.
#include "app/Widgets/UIThemedWidget.h"

#include <QDoubleSpinBox>

namespace Brevanteclor {
namespace Vyk {

class DoubleSpinBox : public QDoubleSpinBox, public virtual UIThemedWidget {
  Q_OBJECT
  Q_INTERFACES(Brevanteclor::Vyk::UIThemedWidget)
public:
  DoubleSpinBox(QWidget* parent);
  void SetUITheme(UITheme theme) override;
};

} // namespace Vyk
} // namespace Brevanteclor

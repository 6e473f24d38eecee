#pragma once
// The kit's SpinBox: the shared field look of the theme.
#include "app/Widgets/UIThemedWidget.h"

#include <QSpinBox>

namespace Brevanteclor {
namespace Vyk {

class SpinBox : public QSpinBox, public virtual UIThemedWidget {
  Q_OBJECT
  Q_INTERFACES(Brevanteclor::Vyk::UIThemedWidget)
public:
  SpinBox(QWidget* parent);
  void SetUITheme(UITheme theme) override;
};

} // namespace Vyk
} // namespace Brevanteclor

#pragma once
// The slider of the start page's interface scale.
#include "app/Widgets/StartPageScaleWidget.h"
#include "app/Widgets/UIThemedWidget.h"

#include <QSlider>

namespace Brevanteclor {
namespace Vyk {

class StartPageWidget::ContentContainerWidget::UserInterfaceWidget::ScaleWidget::Slider
    : public QSlider, public virtual UIThemedWidget {
  Q_OBJECT
  Q_INTERFACES(Brevanteclor::Vyk::UIThemedWidget)
public:
  explicit Slider(QWidget* parent);
  void SetUITheme(UITheme theme) override;
};

} // namespace Vyk
} // namespace Brevanteclor

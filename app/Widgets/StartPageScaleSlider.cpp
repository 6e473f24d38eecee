#include "app/Widgets/StartPageScaleSlider.h"

#include "app/Widgets/ThemeStyle.h"

namespace Brevanteclor {
namespace Vyk {

StartPageWidget::ContentContainerWidget::UserInterfaceWidget::ScaleWidget::Slider::Slider(QWidget* parent)
    : QSlider(Qt::Horizontal, parent) {
  SetUITheme(GetCurrentUITheme());
}

void StartPageWidget::ContentContainerWidget::UserInterfaceWidget::ScaleWidget::Slider::SetUITheme(UITheme theme) {
  // The kit's slider pictures, the same in both themes.
  Q_UNUSED(theme);
  setStyleSheet(SliderStyleSheet());
}

} // namespace Vyk
} // namespace Brevanteclor

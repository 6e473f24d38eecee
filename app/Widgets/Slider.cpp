#include "app/Widgets/Slider.h"

#include "app/Common/UIHelpers.h"
#include "app/Widgets/ThemeStyle.h"

namespace Brevanteclor {
namespace Vyk {

QString SliderStyleSheet() {
  QString sheet;
  const char* const grooves[][2] = {
      {"QSlider::groove", ":/Images/OptionsDialog/slider_horizontal_background_normal.svg"},
      {"QSlider::groove:focus", ":/Images/OptionsDialog/slider_horizontal_background_focused.svg"},
      {"QSlider::groove:disabled", ":/Images/OptionsDialog/slider_horizontal_background_disabled.svg"},
      {"QSlider::groove:hover", ":/Images/OptionsDialog/slider_horizontal_background_hover.svg"},
      {"QSlider::groove:pressed", ":/Images/OptionsDialog/slider_horizontal_background_pressed.svg"}};
  for (const auto& groove : grooves)
    sheet += QString(groove[0]) + "{\tborder-image: url(" + groove[1] + ");}";
  const QString size = QString(";\twidth: %1px;\theight: %2px;").arg(UIScaled(11)).arg(UIScaled(21));
  sheet += "QSlider::handle{\timage: url(:/Images/OptionsDialog/slider_horizontal_thumb_normal.svg)" + size +
           "\tsubcontrol-origin: border;\tsubcontrol-position: absolute;}";
  const char* const handles[][2] = {
      {"QSlider::handle:focus", ":/Images/OptionsDialog/slider_horizontal_thumb_focused.svg"},
      {"QSlider::handle:hover", ":/Images/OptionsDialog/slider_horizontal_thumb_hover.svg"},
      {"QSlider::handle:disabled", ":/Images/OptionsDialog/slider_horizontal_thumb_disabled.svg"},
      {"QSlider::handle:pressed", ":/Images/OptionsDialog/slider_horizontal_thumb_pressed.svg"}};
  for (const auto& handle : handles)
    sheet += QString(handle[0]) + "{\timage: url(" + handle[1] + ")" + size + "}";
  return sheet;
}

// The pictures are drawn lying: an owner lays the slider down (setOrientation).
Slider::Slider(QWidget* parent) : QSlider(parent) { setStyleSheet(SliderStyleSheet()); }

} // namespace Vyk
} // namespace Brevanteclor

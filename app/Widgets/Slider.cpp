#include "app/Widgets/Slider.h"

#include "app/Common/UIHelpers.h"

namespace Brevanteclor {
namespace Vyk {

// The pictures are drawn lying, so the slider lies too.
Slider::Slider(QWidget* parent) : QSlider(Qt::Horizontal, parent) { setStyleSheet(StyleSheet()); }

QString Slider::StyleSheet() {
  const QString folder = ":/Images/OptionsDialog/";
  QString sheet;
  const char* const grooves[][2] = {{"", "normal"},
                                    {":focus", "focused"},
                                    {":disabled", "disabled"},
                                    {":hover", "hover"},
                                    {":pressed", "pressed"}};
  for (const auto& groove : grooves)
    sheet += QString("QSlider::groove") + groove[0] + "{\tborder-image: url(" + folder +
             "slider_horizontal_background_" + groove[1] + ".svg);}";
  const QString size = QString(";\twidth: %1px;\theight: %2px;").arg(UIScaled(11)).arg(UIScaled(21));
  sheet += "QSlider::handle{\timage: url(" + folder + "slider_horizontal_thumb_normal.svg)" + size +
           "\tsubcontrol-origin: border;\tsubcontrol-position: absolute;}";
  const char* const handles[][2] = {
      {":focus", "focused"}, {":hover", "hover"}, {":disabled", "disabled"}, {":pressed", "pressed"}};
  for (const auto& handle : handles)
    sheet += QString("QSlider::handle") + handle[0] + "{\timage: url(" + folder + "slider_horizontal_thumb_" +
             handle[1] + ".svg)" + size + "}";
  return sheet;
}

} // namespace Vyk
} // namespace Brevanteclor

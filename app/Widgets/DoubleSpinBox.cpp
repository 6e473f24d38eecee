#include "app/Widgets/DoubleSpinBox.h"

#include "app/Widgets/ThemeStyle.h"

namespace Brevanteclor {
namespace Vyk {

DoubleSpinBox::DoubleSpinBox(QWidget* parent) : QDoubleSpinBox(parent) {
  setAttribute(Qt::WA_LayoutUsesWidgetRect);
  setFixedHeight(UIScaled(22));
  SetUITheme(GetCurrentUITheme());
}

void DoubleSpinBox::SetUITheme(UITheme theme) {
  // The arrow buttons sit in the field's padding, a transparent line from
  // its right and outer edges; an arrow whose picture does not ship is left
  // out and its button keeps its place.
  auto arrow = [](const QString& name) { return ExistingSuffixedImage(":/Images/OptionsDialog/" + name + "."); };
  auto normalImage = [&](const QString& name) {
    const QString path = arrow(name);
    return path.isEmpty() ? QString() : ";\timage: url(" + path + ") 1";
  };
  const QString line = "px solid #00000000";
  const QString one = QString::number(UIScaled(1));
  const QString size =
      ";\twidth: " + QString::number(UIScaled(12)) + "px;\theight: " + QString::number(UIScaled(8)) + "px;}";
  const char* const states[] = {"disabled", "hover", "pressed"};
  QString sheet = FieldRules(theme, "QDoubleSpinBox", "QDoubleSpinBox:disabled");
  sheet += "QDoubleSpinBox::down-button{\tsubcontrol-origin: padding;\tsubcontrol-position: bottom right" +
           normalImage("spin-down-normal") + ";\tborder-bottom: " + one + line + ";\tborder-right: " + one + line +
           ";\tborder-top: 0px solid red" + size;
  for (const char* state : states)
    sheet += ImageRule(QString("QDoubleSpinBox::down-button:") + state, arrow(QString("spin-down-") + state));
  sheet += "QDoubleSpinBox::up-button{\tsubcontrol-origin: padding;\tsubcontrol-position: top right" +
           normalImage("spin-up-normal") + ";\tborder-top: " + one + line + ";\tborder-right: " + one + line +
           ";\tborder-bottom: 0px solid red" + size;
  for (const char* state : states)
    sheet += ImageRule(QString("QDoubleSpinBox::up-button:") + state, arrow(QString("spin-up-") + state));
  setStyleSheet(sheet);
  update();
}

} // namespace Vyk
} // namespace Brevanteclor

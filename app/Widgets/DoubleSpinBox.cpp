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
  QString sheet = FieldRules(theme, "QDoubleSpinBox");
  for (const char* button : {"down", "up"})
    for (const char* state : {"normal", "hover", "pressed", "disabled"}) {
      const QString pseudo = QString(state) == "normal" ? QString() : QString(":") + state;
      sheet += ImageRule("QDoubleSpinBox::" + QString(button) + "-button" + pseudo,
                         ExistingImage(QString(":/Images/OptionsDialog/spin-") + button + "-" + state));
    }
  setStyleSheet(sheet);
  update();
}

} // namespace Vyk
} // namespace Brevanteclor

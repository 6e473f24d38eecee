#include "app/Widgets/SpinBox.h"

#include "app/Widgets/ThemeStyle.h"

namespace Brevanteclor {
namespace Vyk {

SpinBox::SpinBox(QWidget* parent) : QSpinBox(parent) {
  setAttribute(Qt::WA_LayoutUsesWidgetRect);
  setFixedHeight(UIScaled(22));
  SetUITheme(GetCurrentUITheme());
}

void SpinBox::SetUITheme(UITheme theme) {
  QString sheet = FieldRules(theme, "QSpinBox");
  for (const char* button : {"down", "up"})
    for (const char* state : {"normal", "hover", "pressed", "disabled"}) {
      const QString pseudo = QString(state) == "normal" ? QString() : QString(":") + state;
      sheet += ImageRule("QSpinBox::" + QString(button) + "-button" + pseudo,
                         ExistingImage(QString(":/Images/OptionsDialog/spin-") + button + "-" + state));
    }
  setStyleSheet(sheet);
  update();
}

} // namespace Vyk
} // namespace Brevanteclor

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
  const char* const states[] = {"hover", "pressed", "disabled"};
  const QString sheet = FieldRules(theme, "QSpinBox", "QSpinBox:disabled") +
                        SpinArrowRules("QSpinBox::down-button", "QSpinBox::up-button", states, false);
  setStyleSheet(sheet);
  update();
}

} // namespace Vyk
} // namespace Brevanteclor

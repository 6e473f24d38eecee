/*
 * Gives a double spin box a fixed, scaled height and the theme's field look, joining FieldRules
 * for the normal and disabled field with SpinArrowRules for the up and down buttons into one
 * sheet.
 */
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
  const char* const states[] = {"disabled", "hover", "pressed"};
  const QString sheet = FieldRules(theme, "QDoubleSpinBox", "QDoubleSpinBox:disabled") +
                        SpinArrowRules("QDoubleSpinBox::down-button", "QDoubleSpinBox::up-button", states, true);
  setStyleSheet(sheet);
  update();
}

} // namespace Vyk
} // namespace Brevanteclor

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
  QString sheet = FieldRules(theme, "QDoubleSpinBox", "QDoubleSpinBox:disabled");
  const char* const buttons[][2] = {
      {"QDoubleSpinBox::down-button", ":/Images/OptionsDialog/spin-down-normal."},
      {"QDoubleSpinBox::down-button:hover", ":/Images/OptionsDialog/spin-down-hover."},
      {"QDoubleSpinBox::down-button:pressed", ":/Images/OptionsDialog/spin-down-pressed."},
      {"QDoubleSpinBox::down-button:disabled", ":/Images/OptionsDialog/spin-down-disabled."},
      {"QDoubleSpinBox::up-button", ":/Images/OptionsDialog/spin-up-normal."},
      {"QDoubleSpinBox::up-button:hover", ":/Images/OptionsDialog/spin-up-hover."},
      {"QDoubleSpinBox::up-button:pressed", ":/Images/OptionsDialog/spin-up-pressed."},
      {"QDoubleSpinBox::up-button:disabled", ":/Images/OptionsDialog/spin-up-disabled."}};
  for (const auto& button : buttons)
    sheet += ImageRule(button[0], ExistingSuffixedImage(button[1]));
  setStyleSheet(sheet);
  update();
}

} // namespace Vyk
} // namespace Brevanteclor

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
  QString sheet = FieldRules(theme, "QSpinBox", "QSpinBox:disabled");
  const char* const buttons[][2] = {{"QSpinBox::down-button", ":/Images/OptionsDialog/spin-down-normal."},
                                    {"QSpinBox::down-button:hover", ":/Images/OptionsDialog/spin-down-hover."},
                                    {"QSpinBox::down-button:pressed", ":/Images/OptionsDialog/spin-down-pressed."},
                                    {"QSpinBox::down-button:disabled", ":/Images/OptionsDialog/spin-down-disabled."},
                                    {"QSpinBox::up-button", ":/Images/OptionsDialog/spin-up-normal."},
                                    {"QSpinBox::up-button:hover", ":/Images/OptionsDialog/spin-up-hover."},
                                    {"QSpinBox::up-button:pressed", ":/Images/OptionsDialog/spin-up-pressed."},
                                    {"QSpinBox::up-button:disabled", ":/Images/OptionsDialog/spin-up-disabled."}};
  for (const auto& button : buttons)
    sheet += ImageRule(button[0], ExistingSuffixedImage(button[1]));
  setStyleSheet(sheet);
  update();
}

} // namespace Vyk
} // namespace Brevanteclor

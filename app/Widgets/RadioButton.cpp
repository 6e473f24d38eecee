#include "app/Widgets/RadioButton.h"

#include "app/Widgets/ThemeStyle.h"

namespace Brevanteclor {
namespace Vyk {

RadioButton::RadioButton(const QString& text, QWidget* parent) : QRadioButton(text, parent) {
  setAttribute(Qt::WA_LayoutUsesWidgetRect);
  SetUITheme(GetCurrentUITheme());
}

void RadioButton::SetUITheme(UITheme theme) {
  QString sheet = QString("QRadioButton{\tfont-size: %1px;\tcolor: " + RoleColor(theme, 15) +
                          ";}QRadioButton:disabled{\tcolor: " + RoleColor(theme, 16) +
                          ";}QRadioButton::indicator{\twidth: %2px;\theight: %2px;}")
                      .arg(UIScaled(11))
                      .arg(UIScaled(14));
  const struct {
    const char* pseudo;
    ImageState state;
  } states[] = {{"", ImageState::Normal},
                {":hover", ImageState::Hover},
                {":pressed", ImageState::Pressed},
                {":disabled", ImageState::Disabled}};
  for (const char* check : {"unchecked", "checked"})
    for (const auto& s : states) {
      const QString base =
          QString(":/Images/RadioButton/") + (check[0] == 'u' ? "Unchecked." : "Checked.") + GetImageFileSuffix();
      sheet +=
          ImageRule(QString("QRadioButton::indicator:") + check + s.pseudo,
                             GetShippedThemedImagePath(theme, s.state, base));
    }
  setStyleSheet(sheet);
  update();
}

} // namespace Vyk
} // namespace Brevanteclor

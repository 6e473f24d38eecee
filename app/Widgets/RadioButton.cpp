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
  const char* const checks[][2] = {{"unchecked", ":/Images/RadioButton/Unchecked."},
                                   {"checked", ":/Images/RadioButton/Checked."}};
  for (const auto& check : checks)
    for (const auto& s : states)
      sheet += ImageRule(QString("QRadioButton::indicator:") + check[0] + s.pseudo,
                         GetThemedImagePath(theme, s.state, QString(check[1]) + GetImageFileSuffix()));
  setStyleSheet(sheet);
  update();
}

} // namespace Vyk
} // namespace Brevanteclor

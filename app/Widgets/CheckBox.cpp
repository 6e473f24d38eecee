/*
 * Builds one style sheet for the check box from the theme: text colours, indicator size, and one
 * picture rule for each state. It is rebuilt in full at every theme change.
 */
#include "app/Widgets/CheckBox.h"

#include "app/Widgets/ThemeStyle.h"

namespace Brevanteclor {
namespace Vyk {

CheckBox::CheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent) {
  // Layouts place the widget by its full rectangle, without the margins some platform styles
  // subtract.
  setAttribute(Qt::WA_LayoutUsesWidgetRect);
  SetUITheme(GetCurrentUITheme());
}

void CheckBox::SetUITheme(UITheme theme) {
  // The colours are joined in first, then the numbers: %1 is the font size in both text rules, %2
  // the indicator's width and height, which keeps it square.
  QString sheet =
      QString("QCheckBox{\tfont-size: %1px;\tcolor: " + RoleColor(theme, 15) +
              ";}QCheckBox:disabled{\tfont-size: %1px;\tcolor: " + RoleColor(theme, 16) +
              ";}QCheckBox::indicator{\twidth: %2px;\theight: %2px;\tborder: 0px solid " + RoleColor(theme, 12) + ";}")
          .arg(UIScaled(11))
          .arg(UIScaled(14));
  // The order matters. A box held under the pointer matches both hover and pressed; the rules
  // weigh the same, so the later one wins and pressed has to follow hover.
  const char* const states[][2] = {
      {"QCheckBox::indicator:unchecked", ":/Images/OptionsDialog/check-box-off-normal"},
      {"QCheckBox::indicator:unchecked:disabled", ":/Images/OptionsDialog/check-box-off-disabled"},
      {"QCheckBox::indicator:unchecked:hover", ":/Images/OptionsDialog/check-box-off-hover"},
      {"QCheckBox::indicator:unchecked:pressed", ":/Images/OptionsDialog/check-box-off-pressed"},
      {"QCheckBox::indicator:checked", ":/Images/OptionsDialog/check-box-on-normal"},
      {"QCheckBox::indicator:checked:disabled", ":/Images/OptionsDialog/check-box-on-disabled"},
      {"QCheckBox::indicator:checked:hover", ":/Images/OptionsDialog/check-box-on-hover"},
      {"QCheckBox::indicator:checked:pressed", ":/Images/OptionsDialog/check-box-on-pressed"}};
  // Only the drawings ship: a state whose bitmap the build lacks takes the
  // drawing, else the indicator would lose its picture in that state.
  for (const auto& state : states)
    sheet += ImageRule(state[0], ExistingImage(state[1]));
  // The sheet is set once, when complete, because each setStyleSheet call makes Qt restyle the
  // widget.
  setStyleSheet(sheet);
  update();
}

} // namespace Vyk
} // namespace Brevanteclor

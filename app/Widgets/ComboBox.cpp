/*
 * Dresses a combo box in the theme's colours by building one style sheet and setting it on the
 * widget. The constructor fixes the height, puts a kit scroll bar in the list and then applies the
 * current theme. A later SetUITheme builds the whole sheet anew, so nothing of the former theme's
 * colours stays in it.
 */
#include "app/Widgets/ComboBox.h"

#include "app/Widgets/ScrollBar.h"
#include "app/Widgets/ThemeStyle.h"

#include <QAbstractItemView>


namespace Brevanteclor {
namespace Vyk {

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent) {
  setAttribute(Qt::WA_LayoutUsesWidgetRect);
  setFixedHeight(UIScaled(22));
  ScrollBar::PutIn(view(), Qt::Vertical);
  SetUITheme(GetCurrentUITheme());
}

void ComboBox::SetUITheme(UITheme theme) {
  const int b = UIScaled(1);
  // QString::arg replaces every occurrence of the lowest marker left, so the six arg calls must
  // keep the order of the markers: %1 is the border width and the radius in both box rules, %6 the
  // button's image.
  QString sheet =
      QString("QComboBox{\tborder: %1px solid " + RoleColor(theme, 12) +
              ";\tborder-radius: %1px;\theight: %2px;\tfont-size: %3px;\tcolor: " + RoleColor(theme, 13) +
              ";\tbackground-color: " + RoleColor(theme, 10) + ";}QComboBox:disabled{\tborder: %1px solid " +
              RoleColor(theme, 12) +
              ";\tborder-radius: %1px;\theight: %2px;\tfont-size: %3px;\tcolor: " + RoleColor(theme, 14) +
              ";\tbackground-color: " + RoleColor(theme, 11) + ";}QComboBox QAbstractItemView{\tborder: %1px solid " +
              RoleColor(theme, 12) + ";\tcolor: " + RoleColor(theme, 13) +
              ";\tbackground-color: " + RoleColor(theme, 10) + ";\tselection-color: " + RoleColor(theme, 13) +
              ";\toutline: 0px;}QComboBox::drop-down{\tsubcontrol-origin: margin;\t"
              "subcontrol-position: center right;\tmargin: " +
              MarginsStyleSheetValue(b, b, b, 0) + "; /* top right x x */\theight: %4px;\twidth: %5px;\timage: url(%6);}")
          .arg(b)
          .arg(UIScaled(22))
          .arg(UIScaled(11))
          .arg(UIScaled(20))
          .arg(UIScaled(16))
          .arg(ExistingSuffixedImage(":/Images/OptionsDialog/drop-down-btn-normal.%1"));
  // These rules follow the base sheet because the later of two equally specific style sheet rules
  // wins: hover stands over on, and disabled over both.
  const char* const states[][2] = {
      {"QComboBox::drop-down", ":/Images/OptionsDialog/drop-down-btn-normal.%1"},
      {"QComboBox::drop-down:on", ":/Images/OptionsDialog/drop-down-btn-down.%1"},
      {"QComboBox::drop-down:hover", ":/Images/OptionsDialog/drop-down-btn-hover.%1"},
      {"QComboBox::drop-down:disabled", ":/Images/OptionsDialog/drop-down-btn-disabled.%1"}};
  // Only the drawings ship: a bitmap form asked for is answered by its drawing.
  for (const auto& state : states)
    sheet += QString(state[0]) + "{\timage: url(" + ExistingSuffixedImage(state[1]) + ");}";
  setStyleSheet(sheet);
  update();
}

} // namespace Vyk
} // namespace Brevanteclor

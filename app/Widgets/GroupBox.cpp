#include "app/Widgets/GroupBox.h"

#include "app/Widgets/ThemeStyle.h"

namespace Brevanteclor {
namespace Vyk {

GroupBox::GroupBox(const QString& title, QWidget* parent) : QGroupBox(title, parent) {
  setAttribute(Qt::WA_LayoutUsesWidgetRect);
  SetUITheme(GetCurrentUITheme());
}

void GroupBox::SetUITheme(UITheme theme) {
  // The frame starts below the top margin, so the title drawn in the margin
  // straddles the border line instead of pushing the content down.
  setStyleSheet(QString("QGroupBox{\tfont-size: %1px;\tbackground-color: " + RoleColor(theme, 7) +
                        ";\tborder: %2px solid " + RoleColor(theme, 19) +
                        ";\tmargin-top: %3px; /* leave space at the top for the title */\tborder-radius: %4px;}"
                        "QGroupBox::title{\tsubcontrol-origin: margin;\tsubcontrol-position: top left;\tleft: "
                        "%5px;\tcolor: " +
                        RoleColor(theme, 15) + ";}")
                    .arg(UIScaled(11))
                    .arg(UIScaled(1))
                    .arg(UIScaled(8))
                    .arg(UIScaled(2))
                    .arg(UIScaled(10)));
  update();
}

} // namespace Vyk
} // namespace Brevanteclor

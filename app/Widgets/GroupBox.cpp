#include "app/Widgets/GroupBox.h"

#include "app/Widgets/ThemeStyle.h"

namespace Brevanteclor {
namespace Vyk {

GroupBox::GroupBox(const QString& title, QWidget* parent) : QGroupBox(title, parent) {
  setAttribute(Qt::WA_LayoutUsesWidgetRect);
  SetUITheme(GetCurrentUITheme());
}

void GroupBox::SetUITheme(UITheme theme) {
  // The title sits inside the frame, on the pane's own colour, with room
  // kept for it above the content: straddling the border, its lower half was
  // covered by the pane.
  setStyleSheet(QString("QGroupBox{\tfont-size: %1px;\tbackground-color: " + RoleColor(theme, 7) +
                        ";\tborder: %2px solid " + RoleColor(theme, 19) +
                        ";\tmargin-top: 0px;\tpadding-top: %3px; "
                        "/* leave space at the top for the title */\tborder-radius: %4px;}"
                        "QGroupBox::title{\tsubcontrol-origin: border;\tsubcontrol-position: top left;\tleft: "
                        "%5px;\ttop: %6px;\tcolor: " +
                        RoleColor(theme, 15) + ";}")
                    .arg(UIScaled(11))
                    .arg(UIScaled(1))
                    .arg(UIScaled(18))
                    .arg(UIScaled(2))
                    .arg(UIScaled(10))
                    .arg(UIScaled(4)));
  update();
}

} // namespace Vyk
} // namespace Brevanteclor

#include "app/Widgets/ScrollArea.h"

#include "app/Widgets/ScrollBar.h"
#include "app/Widgets/ThemeStyle.h"

namespace Brevanteclor {
namespace Vyk {

ScrollArea::ScrollArea(QWidget* parent) : QScrollArea(parent) {
  ScrollBar::PutIn(this, Qt::Horizontal);
  ScrollBar::PutIn(this, Qt::Vertical);
  SetUITheme(GetCurrentUITheme());
}

void ScrollArea::SetUITheme(UITheme theme) {
  setStyleSheet("QScrollArea{\tbackground-color: " + RoleColor(theme, 7) +
                ";\tborder: " + PixelsStyleSheetValue(UIScaled(1)) + " solid " + RoleColor(theme, 12) + ";}");
  update();
}

} // namespace Vyk
} // namespace Brevanteclor

#include "app/Widgets/ScrollArea.h"

#include "app/Widgets/ScrollBar.h"
#include "app/Widgets/ThemeStyle.h"

namespace Brevanteclor {
namespace Vyk {

ScrollArea::ScrollArea(QWidget* parent) : QScrollArea(parent) {
  // The sheet first: a scroll bar put in is styled as it goes in, and a sheet
  // set afterwards would style it all over again.
  SetUITheme(GetCurrentUITheme());
  ScrollBar::PutIn(this, Qt::Horizontal);
  ScrollBar::PutIn(this, Qt::Vertical);
}

ScrollArea::ScrollArea(QWidget* parent, const QString& sheet) : QScrollArea(parent) {
  setStyleSheet(sheet);
  ScrollBar::PutIn(this, Qt::Horizontal);
  ScrollBar::PutIn(this, Qt::Vertical);
}

void ScrollArea::SetUITheme(UITheme theme) {
  setStyleSheet("QScrollArea{\tbackground-color: " + RoleColor(theme, 7) +
                ";\tborder: " + PixelsStyleSheetValue(UIScaled(1)) + " solid " + RoleColor(theme, 12) + ";}");
  update();
}

} // namespace Vyk
} // namespace Brevanteclor

#include "app/Widgets/ScrollArea.h"

#include "app/Widgets/ScrollBar.h"
#include "app/Widgets/ThemeStyle.h"

namespace Brevanteclor {
namespace Vyk {

ScrollArea::ScrollArea(QWidget* parent) : QScrollArea(parent) {
  setHorizontalScrollBar(new ScrollBar(Qt::Horizontal, this));
  setVerticalScrollBar(new ScrollBar(Qt::Vertical, this));
  SetUITheme(GetCurrentUITheme());
}

void ScrollArea::SetUITheme(UITheme theme) {
  setStyleSheet("QScrollArea{\tbackground-color: " + RoleColor(theme, 7) +
                ";\tborder: " + PixelsStyleSheetValue(UIScaled(1)) + " solid " + RoleColor(theme, 12) + ";}");
  update();
}

} // namespace Vyk
} // namespace Brevanteclor

#include "app/SidePanels/CommentsTreeWidgetScrollArea.h"

#include "app/Widgets/ScrollBar.h"
#include "app/Widgets/ThemeStyle.h"

namespace Brevanteclor {
namespace Vyk {

CommentsTreeWidget::ScrollArea::ScrollArea(QWidget* parent) : QScrollArea(parent) {
  setAttribute(Qt::WA_LayoutUsesWidgetRect);
  // The sheet first: a scroll bar put in is styled as it goes in, and a sheet
  // set afterwards would style it all over again.
  SetUITheme(GetCurrentUITheme());
  ScrollBar::PutIn(this, Qt::Vertical);
  setFrameShape(QFrame::NoFrame);
  setFrameShadow(QFrame::Plain);
  setWidgetResizable(true);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QString CommentsTreeWidget::ScrollArea::StyleSheet(UITheme theme) {
  return "QScrollArea{\tbackground-color: " + RoleColor(theme, 7) + ";\tborder: 0px solid transparent;}";
}

void CommentsTreeWidget::ScrollArea::SetUITheme(UITheme theme) {
  setStyleSheet(StyleSheet(theme));
  update();
}

} // namespace Vyk
} // namespace Brevanteclor

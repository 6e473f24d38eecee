#include "app/SidePanels/RightSidePanelScrollAreaWidget.h"

#include "app/Widgets/ThemeStyle.h"

namespace Brevanteclor {
namespace Vyk {

RightSidePanel::ScrollAreaWidget::ScrollAreaWidget(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_LayoutUsesWidgetRect);
  setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
  SetUITheme(GetCurrentUITheme());
}

QString RightSidePanel::ScrollAreaWidget::StyleSheet(UITheme theme, bool everyWidget) {
  // By default its own colour only: a rule for every widget would reach each
  // one inside (the panes and controls paint their own backgrounds, or are
  // transparent on this one), styling each as it is polished for the same
  // pixels.
  return QString(everyWidget ? "QWidget" : "Brevanteclor--Vyk--RightSidePanel--ScrollAreaWidget") +
         "{\tbackground-color: " + RoleColor(theme, 7) + ";}";
}

void RightSidePanel::ScrollAreaWidget::SetColoursEveryWidget(bool on) {
  if (on == m_everyWidget)
    return;
  m_everyWidget = on;
  SetUITheme(GetCurrentUITheme());
}

void RightSidePanel::ScrollAreaWidget::SetUITheme(UITheme theme) {
  setStyleSheet(StyleSheet(theme, m_everyWidget));
  update();
}

} // namespace Vyk
} // namespace Brevanteclor

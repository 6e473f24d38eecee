#pragma once
// The right dock's tab bar: icon-only tabs down its right edge, 36 by 48
// each, the last (the features panel) in teal. A press on the current tab
// reports it as chosen again, so that the set can toggle its stack.
#include "app/SidePanels/TabbedRightSidePanels.h"
#include "app/Widgets/UIThemedWidget.h"

#include <QTabBar>

namespace Brevanteclor {
namespace Vyk {

class TabbedRightSidePanels::TabBar : public QTabBar, public virtual UIThemedWidget {
  Q_OBJECT
  Q_INTERFACES(Brevanteclor::Vyk::UIThemedWidget)
public:
  explicit TabBar(QWidget* parent = nullptr);
  void SetUITheme(UITheme theme) override;
  static QString StyleSheet(UITheme theme);

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  QSize tabSizeHint(int index) const override;
};

} // namespace Vyk
} // namespace Brevanteclor

#pragma once
// The left dock's tab bar: icon-only tabs down its left edge, 36 by 48 each.
// A press on the current tab reports it as chosen again, so that the dock
// can collapse or expand on it.
#include "app/SidePanels/LeftSidePanels.h"
#include "app/Widgets/UIThemedWidget.h"

#include <QTabBar>

namespace Brevanteclor {
namespace Vyk {

class LeftSidePanels::TabBar : public QTabBar, public virtual UIThemedWidget {
  Q_OBJECT
  Q_INTERFACES(Brevanteclor::Vyk::UIThemedWidget)
public:
  explicit TabBar(QWidget* parent = nullptr);
  void SetUITheme(UITheme theme) override;
  // The style sheet of a theme.
  static QString StyleSheet(UITheme theme);

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  QSize tabSizeHint(int index) const override;
};

} // namespace Vyk
} // namespace Brevanteclor

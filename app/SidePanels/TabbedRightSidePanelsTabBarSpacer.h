#pragma once
// The column under the right dock's tab bar, in the tabs' colour, its left
// border continuing the bar's.
#include "app/SidePanels/TabbedRightSidePanels.h"
#include "app/Widgets/UIThemedWidget.h"

#include <QWidget>

namespace Brevanteclor {
namespace Vyk {

class TabbedRightSidePanels::TabBarSpacer : public QWidget, public virtual UIThemedWidget {
  Q_OBJECT
  Q_INTERFACES(Brevanteclor::Vyk::UIThemedWidget)
public:
  explicit TabBarSpacer(QWidget* parent = nullptr);
  void SetUITheme(UITheme theme) override;
  static QString StyleSheet(UITheme theme);
};

} // namespace Vyk
} // namespace Brevanteclor

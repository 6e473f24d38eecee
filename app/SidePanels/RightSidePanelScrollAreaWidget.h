#pragma once
// The content widget of a right-dock panel's scroll area, into which the
// panel puts its groups; on the panel's own background.
#include "app/SidePanels/RightSidePanel.h"
#include "app/Widgets/UIThemedWidget.h"

namespace Brevanteclor {
namespace Vyk {

class RightSidePanel::ScrollAreaWidget : public QWidget, public virtual UIThemedWidget {
  Q_OBJECT
  Q_INTERFACES(Brevanteclor::Vyk::UIThemedWidget)
public:
  explicit ScrollAreaWidget(QWidget* parent);
  void SetUITheme(UITheme theme) override;
  static QString StyleSheet(UITheme theme);
};

} // namespace Vyk
} // namespace Brevanteclor

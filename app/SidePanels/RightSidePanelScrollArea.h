#pragma once
// The scroll area of a right-dock panel: the kit's, on the panel's own
// background and without a border.
#include "app/SidePanels/RightSidePanel.h"
#include "app/Widgets/ScrollArea.h"

namespace Brevanteclor {
namespace Vyk {

class RightSidePanel::ScrollArea : public Vyk::ScrollArea {
  Q_OBJECT
public:
  explicit ScrollArea(QWidget* parent);
  void SetUITheme(UITheme theme) override;
  static QString StyleSheet(UITheme theme);
};

} // namespace Vyk
} // namespace Brevanteclor

#pragma once
// The comment list's scroll area: borderless on the panel's background, with
// the kit's vertical scroll bar.
#include "app/SidePanels/CommentsTreeWidget.h"
#include "app/Widgets/UIThemedWidget.h"

#include <QScrollArea>

namespace Brevanteclor {
namespace Vyk {

class CommentsTreeWidget::ScrollArea : public QScrollArea, public virtual UIThemedWidget {
  Q_OBJECT
  Q_INTERFACES(Brevanteclor::Vyk::UIThemedWidget)
public:
  explicit ScrollArea(QWidget* parent);
  void SetUITheme(UITheme theme) override;
  static QString StyleSheet(UITheme theme);
};

} // namespace Vyk
} // namespace Brevanteclor

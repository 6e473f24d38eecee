#pragma once
// The content widget of the comment list, which holds the root threads.
#include "app/SidePanels/CommentsTreeWidget.h"
#include "app/Widgets/UIThemedWidget.h"

namespace Brevanteclor {
namespace Vyk {

class CommentsTreeWidget::ScrollAreaWidget : public QWidget, public virtual UIThemedWidget {
  Q_OBJECT
  Q_INTERFACES(Brevanteclor::Vyk::UIThemedWidget)
public:
  explicit ScrollAreaWidget(QWidget* parent);
  void SetUITheme(UITheme theme) override;
  static QString StyleSheet(UITheme theme);
};

} // namespace Vyk
} // namespace Brevanteclor

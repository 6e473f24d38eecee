#pragma once
// The kit's tree list, with themed scroll bars.
#include "app/Widgets/UIThemedWidget.h"

#include <QTreeWidget>

namespace Brevanteclor {
namespace Vyk {

class TreeWidget : public QTreeWidget, public virtual UIThemedWidget {
  Q_OBJECT
  Q_INTERFACES(Brevanteclor::Vyk::UIThemedWidget)
public:
  explicit TreeWidget(QWidget* parent);
  void SetUITheme(UITheme theme) override;
};

} // namespace Vyk
} // namespace Brevanteclor

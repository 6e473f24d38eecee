#pragma once
// The kit's scroll area, with themed scroll bars.
#include "app/Widgets/UIThemedWidget.h"

#include <QScrollArea>

namespace Brevanteclor {
namespace Vyk {

class ScrollArea : public QScrollArea, public virtual UIThemedWidget {
  Q_OBJECT
  Q_INTERFACES(Brevanteclor::Vyk::UIThemedWidget)
public:
  explicit ScrollArea(QWidget* parent);
  void SetUITheme(UITheme theme) override;
};

} // namespace Vyk
} // namespace Brevanteclor

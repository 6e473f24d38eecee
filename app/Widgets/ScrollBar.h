#pragma once
// The kit's scroll bar: a flat track with a handle of the theme's colours.
#include "app/Widgets/UIThemedWidget.h"

#include <QScrollBar>

namespace Brevanteclor {
namespace Vyk {

class ScrollBar : public QScrollBar, public virtual UIThemedWidget {
  Q_OBJECT
  Q_INTERFACES(Brevanteclor::Vyk::UIThemedWidget)
public:
  ScrollBar(Qt::Orientation orientation, QWidget* parent);
  void SetUITheme(UITheme theme) override;
};

} // namespace Vyk
} // namespace Brevanteclor

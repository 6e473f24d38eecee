#pragma once
// The kit's table header; no sort arrows.
#include "app/Widgets/UIThemedWidget.h"

#include <QHeaderView>

namespace Brevanteclor {
namespace Vyk {

class HeaderView : public QHeaderView, public virtual UIThemedWidget {
  Q_OBJECT
  Q_INTERFACES(Brevanteclor::Vyk::UIThemedWidget)
public:
  HeaderView(Qt::Orientation orientation, QWidget* parent);
  void SetUITheme(UITheme theme) override;
};

} // namespace Vyk
} // namespace Brevanteclor

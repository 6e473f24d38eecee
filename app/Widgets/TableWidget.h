#pragma once
// The kit's table widget, with themed bars and headers.
#include "app/Widgets/UIThemedWidget.h"

#include <QTableWidget>

namespace Brevanteclor {
namespace Vyk {

class TableWidget : public QTableWidget, public virtual UIThemedWidget {
  Q_OBJECT
  Q_INTERFACES(Brevanteclor::Vyk::UIThemedWidget)
public:
  explicit TableWidget(QWidget* parent);
  void SetUITheme(UITheme theme) override;
};

} // namespace Vyk
} // namespace Brevanteclor

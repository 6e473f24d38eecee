#pragma once
// The kit's table view, with themed bars and headers.
#include "app/Widgets/UIThemedWidget.h"

#include <QTableView>

namespace Brevanteclor {
namespace Vyk {

class TableView : public QTableView, public virtual UIThemedWidget {
  Q_OBJECT
  Q_INTERFACES(Brevanteclor::Vyk::UIThemedWidget)
public:
  explicit TableView(QWidget* parent);
  void SetUITheme(UITheme theme) override;
};

} // namespace Vyk
} // namespace Brevanteclor

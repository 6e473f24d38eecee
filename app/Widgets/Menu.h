#pragma once
// The kit's pop-up menu.
#include "app/Widgets/UIThemedWidget.h"

#include <QMenu>

namespace Brevanteclor {
namespace Vyk {

class Menu : public QMenu, public virtual UIThemedWidget {
  Q_OBJECT
  Q_INTERFACES(Brevanteclor::Vyk::UIThemedWidget)
public:
  explicit Menu(QWidget* parent);
  Menu(const QString& title, QWidget* parent);
  void SetUITheme(UITheme theme) override;
};

} // namespace Vyk
} // namespace Brevanteclor

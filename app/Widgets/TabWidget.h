#pragma once
// The kit's tab widget; its tab bar takes the theme too.
#include "app/Widgets/UIThemedWidget.h"

#include <QTabWidget>

namespace Brevanteclor {
namespace Vyk {

class TabWidget : public QTabWidget, public virtual UIThemedWidget {
  Q_OBJECT
  Q_INTERFACES(Brevanteclor::Vyk::UIThemedWidget)
public:
  explicit TabWidget(QWidget* parent);
  void SetUITheme(UITheme theme) override;
};

} // namespace Vyk
} // namespace Brevanteclor

#pragma once
// The kit's group box: a framed pane with its title in the top border.
#include "app/Widgets/UIThemedWidget.h"

#include <QGroupBox>

namespace Brevanteclor {
namespace Vyk {

class GroupBox : public QGroupBox, public virtual UIThemedWidget {
  Q_OBJECT
  Q_INTERFACES(Brevanteclor::Vyk::UIThemedWidget)
public:
  GroupBox(const QString& title, QWidget* parent);
  void SetUITheme(UITheme theme) override;
};

} // namespace Vyk
} // namespace Brevanteclor

#pragma once
// The kit's combo box: the field look, a themed scroll bar in its pop-up list.
#include "app/Widgets/UIThemedWidget.h"

#include <QComboBox>

namespace Brevanteclor {
namespace Vyk {

class ComboBox : public QComboBox, public virtual UIThemedWidget {
  Q_OBJECT
  Q_INTERFACES(Brevanteclor::Vyk::UIThemedWidget)
public:
  ComboBox(QWidget* parent);
  void SetUITheme(UITheme theme) override;
};

} // namespace Vyk
} // namespace Brevanteclor

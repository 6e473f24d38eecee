#pragma once
// The kit's LineEdit: the shared field look of the theme.
#include "app/Widgets/UIThemedWidget.h"

#include <QLineEdit>

namespace Brevanteclor {
namespace Vyk {

class LineEdit : public QLineEdit, public virtual UIThemedWidget {
  Q_OBJECT
  Q_INTERFACES(Brevanteclor::Vyk::UIThemedWidget)
public:
  LineEdit(QWidget* parent);
  void SetUITheme(UITheme theme) override;
};

} // namespace Vyk
} // namespace Brevanteclor

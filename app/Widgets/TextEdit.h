#pragma once
// The kit's TextEdit: the shared field look of the theme.
#include "app/Widgets/UIThemedWidget.h"

#include <QTextEdit>

namespace Brevanteclor {
namespace Vyk {

class TextEdit : public QTextEdit, public virtual UIThemedWidget {
  Q_OBJECT
  Q_INTERFACES(Brevanteclor::Vyk::UIThemedWidget)
public:
  TextEdit(QWidget* parent);
  void SetUITheme(UITheme theme) override;
};

} // namespace Vyk
} // namespace Brevanteclor

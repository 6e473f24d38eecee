#pragma once
// The kit's PlainTextEdit: the shared field look of the theme.
#include "app/Widgets/UIThemedWidget.h"

#include <QPlainTextEdit>

namespace Brevanteclor {
namespace Vyk {

class PlainTextEdit : public QPlainTextEdit, public virtual UIThemedWidget {
  Q_OBJECT
  Q_INTERFACES(Brevanteclor::Vyk::UIThemedWidget)
public:
  PlainTextEdit(QWidget* parent);
  void SetUITheme(UITheme theme) override;
};

} // namespace Vyk
} // namespace Brevanteclor

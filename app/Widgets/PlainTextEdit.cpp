#include "app/Widgets/PlainTextEdit.h"

#include "app/Widgets/ThemeStyle.h"

namespace Brevanteclor {
namespace Vyk {

PlainTextEdit::PlainTextEdit(QWidget* parent) : QPlainTextEdit(parent) {
  setAttribute(Qt::WA_LayoutUsesWidgetRect);

  SetUITheme(GetCurrentUITheme());
}

void PlainTextEdit::SetUITheme(UITheme theme) {
  QString sheet = FieldRules(theme, "QPlainTextEdit", "QPlainTextEdit:disabled");
  setStyleSheet(sheet);
  update();
}

} // namespace Vyk
} // namespace Brevanteclor

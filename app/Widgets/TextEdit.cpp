#include "app/Widgets/TextEdit.h"

#include "app/Widgets/ThemeStyle.h"

namespace Brevanteclor {
namespace Vyk {

TextEdit::TextEdit(QWidget* parent) : QTextEdit(parent) {
  setAttribute(Qt::WA_LayoutUsesWidgetRect);

  SetUITheme(GetCurrentUITheme());
}

void TextEdit::SetUITheme(UITheme theme) {
  QString sheet = FieldRules(theme, "QTextEdit", "QTextEdit:disabled");
  setStyleSheet(sheet);
  update();
}

} // namespace Vyk
} // namespace Brevanteclor

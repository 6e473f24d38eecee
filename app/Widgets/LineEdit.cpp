/*
 * Gives a line edit a fixed scaled height and a style sheet from FieldRules, which is built again
 * for each theme it is given.
 */
#include "app/Widgets/LineEdit.h"

#include "app/Widgets/ThemeStyle.h"

namespace Brevanteclor {
namespace Vyk {

LineEdit::LineEdit(QWidget* parent) : QLineEdit(parent) {
  setAttribute(Qt::WA_LayoutUsesWidgetRect);
  setFixedHeight(UIScaled(22));
  SetUITheme(GetCurrentUITheme());
}

void LineEdit::SetUITheme(UITheme theme) {
  QString sheet = FieldRules(theme, "QLineEdit", "QLineEdit:disabled");
  setStyleSheet(sheet);
  update();
}

} // namespace Vyk
} // namespace Brevanteclor

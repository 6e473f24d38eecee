#include "app/Widgets/PlainTextEdit.h"

#include "app/Widgets/ThemeStyle.h"

namespace Brevanteclor {
namespace Vyk {

PlainTextEdit::PlainTextEdit(QWidget* parent) : QPlainTextEdit(parent) {
  setAttribute(Qt::WA_LayoutUsesWidgetRect);

  SetUITheme(GetCurrentUITheme());
}

void PlainTextEdit::SetUITheme(UITheme theme) {
  // The field look of the kit, but the border names its width and colour
  // only: a border with no line style is not drawn, and the text sits on its
  // field colour alone.
  const QString one = QString::number(UIScaled(1));
  const QString common = ";\tborder: " + one + "px " + RoleColor(theme, 12) + ";\tborder-radius: " + one +
                         "px;\tfont-size: " + QString::number(UIScaled(11)) + "px;\tcolor: ";
  const QString sheet = "QPlainTextEdit{\tbackground-color: " + RoleColor(theme, 10) + common + RoleColor(theme, 13) +
                        ";}QPlainTextEdit:disabled{\tbackground-color: " + RoleColor(theme, 11) + common +
                        RoleColor(theme, 14) + ";}";
  setStyleSheet(sheet);
  update();
}

} // namespace Vyk
} // namespace Brevanteclor

#include "app/Widgets/Progress/Label.h"

#include "app/Widgets/ThemeStyle.h"

namespace Brevanteclor {
namespace Vyk {
namespace Progress {

Label::Label(const QString& text, QWidget* parent) : QLabel(text, parent) {
  setAttribute(Qt::WA_LayoutUsesWidgetRect);
  SetUITheme(GetCurrentUITheme());
}

void Label::SetUITheme(UITheme theme) {
  setStyleSheet(QString("QLabel{\tfont-size: %1px;\tcolor: " + RoleColor(theme, 15) + ";}").arg(UIScaled(11)));
  update();
}

} // namespace Progress
} // namespace Vyk
} // namespace Brevanteclor

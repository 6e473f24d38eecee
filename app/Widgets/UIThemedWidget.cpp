#include "app/Widgets/UIThemedWidget.h"

#include "app/Options/CommonUIOptions.h"

#include <QWidget>

namespace Brevanteclor {
namespace Vyk {

UITheme GetCurrentUITheme() { return CommonUIOptions::Instance().GetUITheme(); }

void ApplyUIThemeToChildren(QWidget* window, UITheme theme) {
  if (!window)
    return;
  for (QWidget* child : window->findChildren<QWidget*>())
    if (auto* themed = dynamic_cast<UIThemedWidget*>(child))
      themed->SetUITheme(theme);
  window->update();
}

} // namespace Vyk
} // namespace Brevanteclor

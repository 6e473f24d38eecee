#include "app/Widgets/SearchTextComboBoxListView.h"

#include "app/Widgets/ThemeStyle.h"

namespace Brevanteclor {
namespace Vyk {

SearchTextWidget::SearchTextComboBox::ListView::ListView(QWidget* parent) : QListView(parent) {
  SetUITheme(GetCurrentUITheme());
}

void SearchTextWidget::SearchTextComboBox::ListView::SetUITheme(UITheme theme) {
  // clang-format off
  const QString sheet("QListView{\tborder: %1px solid %2;\tfont-size: %3px;\tcolor: %4;}QListView::item:hover{\tbackground-color:yellow;}");
  // clang-format on
  setStyleSheet(sheet.arg(UIScaled(1)).arg(RoleColor(theme, 12)).arg(UIScaled(11)).arg(RoleColor(theme, 13)));
}

} // namespace Vyk
} // namespace Brevanteclor

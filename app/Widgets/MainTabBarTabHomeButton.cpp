/*
 * Forwards picture path and parent to ImageButton, which does the actual work.
 */
#include "app/Widgets/MainTabBarTabHomeButton.h"

namespace Brevanteclor {
namespace Vyk {

MainTabBar::Tab::HomeButton::HomeButton(const QString& basePath, QWidget* parent) : ImageButton(basePath, parent) {}

} // namespace Vyk
} // namespace Brevanteclor

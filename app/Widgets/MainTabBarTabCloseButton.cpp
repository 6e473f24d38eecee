/*
 * Hands the picture path and parent to ImageButton and adds nothing else.
 */
#include "app/Widgets/MainTabBarTabCloseButton.h"

namespace Brevanteclor {
namespace Vyk {

MainTabBar::Tab::CloseButton::CloseButton(const QString& basePath, QWidget* parent) : ImageButton(basePath, parent) {}

} // namespace Vyk
} // namespace Brevanteclor

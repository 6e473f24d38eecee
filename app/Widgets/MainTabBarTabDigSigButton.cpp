/*
 * Passes its picture path and parent through to ImageButton without further work.
 */
#include "app/Widgets/MainTabBarTabDigSigButton.h"

namespace Brevanteclor {
namespace Vyk {

MainTabBar::Tab::DigSigButton::DigSigButton(const QString& basePath, QWidget* parent) : ImageButton(basePath, parent) {}

} // namespace Vyk
} // namespace Brevanteclor

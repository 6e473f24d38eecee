#pragma once
// The picture button of the start page's home button on its tab.
#include "app/Widgets/ImageButton.h"
#include "app/Widgets/MainTabBarTab.h"

namespace Brevanteclor {
namespace Vyk {

class MainTabBar::Tab::HomeButton : public ImageButton {
  Q_OBJECT
public:
  HomeButton(const QString& basePath, QWidget* parent);
};

} // namespace Vyk
} // namespace Brevanteclor

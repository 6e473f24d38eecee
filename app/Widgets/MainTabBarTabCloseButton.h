#pragma once
// The picture button of the close button of a document tab.
#include "app/Widgets/ImageButton.h"
#include "app/Widgets/MainTabBarTab.h"

namespace Brevanteclor {
namespace Vyk {

class MainTabBar::Tab::CloseButton : public ImageButton {
  Q_OBJECT
public:
  CloseButton(const QString& basePath, QWidget* parent);
};

} // namespace Vyk
} // namespace Brevanteclor

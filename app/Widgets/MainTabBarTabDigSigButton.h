#pragma once
// The picture button of the signature mark of a document's tab; a click asks for the signatures.
#include "app/Widgets/ImageButton.h"
#include "app/Widgets/MainTabBarTab.h"

namespace Brevanteclor {
namespace Vyk {

class MainTabBar::Tab::DigSigButton : public ImageButton {
  Q_OBJECT
public:
  DigSigButton(const QString& basePath, QWidget* parent);
};

} // namespace Vyk
} // namespace Brevanteclor

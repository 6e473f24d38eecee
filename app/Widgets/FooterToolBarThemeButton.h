#pragma once
// The footer's switch between the dark and the light interface; its picture
// follows the theme it is in.
#include "app/Widgets/FooterToolBar.h"
#include "app/Widgets/ImageCaptionButton.h"

namespace Brevanteclor {
namespace Vyk {

class FooterToolBar::ThemeButton : public ImageCaptionButton, public virtual UIThemedWidget {
  Q_OBJECT
  Q_INTERFACES(Brevanteclor::Vyk::UIThemedWidget)
public:
  explicit ThemeButton(QWidget* parent);
  void SetUITheme(UITheme theme) override;
};

} // namespace Vyk
} // namespace Brevanteclor

#pragma once
// The light theme's button; checked while the light theme is in use.
#include "app/Widgets/ImageCaptionButton.h"
#include "app/Widgets/StartPageUserInterfaceWidget.h"
#include "app/Widgets/UIThemedWidget.h"

#include <QLabel>

namespace Brevanteclor {
namespace Vyk {

class StartPageWidget::ContentContainerWidget::UserInterfaceWidget::ThemeLightButton : public ImageCaptionButton,
                                                                                        public virtual UIThemedWidget {
  Q_OBJECT
  Q_INTERFACES(Brevanteclor::Vyk::UIThemedWidget)
public:
  explicit ThemeLightButton(QWidget* parent);
  void SetUITheme(UITheme theme) override;
};

} // namespace Vyk
} // namespace Brevanteclor

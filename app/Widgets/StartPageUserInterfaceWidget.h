#pragma once
// The start page's interface cell: the light and dark theme buttons, one of
// them checked as the theme in use is.
#include "app/Widgets/ImageCaptionButton.h"
#include "app/Widgets/StartPageCell.h"
#include "app/Widgets/UIThemedWidget.h"

namespace Brevanteclor {
namespace Vyk {

class StartPageWidget::ContentContainerWidget::UserInterfaceWidget
    : public StartPageWidget::ContentContainerWidget::Cell {
  Q_OBJECT
public:
  class Label;
  class ThemeLightButton;
  class ThemeDarkButton;

  explicit UserInterfaceWidget(QWidget* parent);
  ThemeLightButton* GetLightButton() const { return m_light; }
  ThemeDarkButton* GetDarkButton() const { return m_dark; }

signals:
  void ChangeUITheme(Brevanteclor::Vyk::UITheme theme);

private:
  ThemeLightButton* m_light = nullptr;
  ThemeDarkButton* m_dark = nullptr;
};

} // namespace Vyk
} // namespace Brevanteclor

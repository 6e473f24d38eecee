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
  class ScaleWidget;

  explicit UserInterfaceWidget(QWidget* parent);
  ThemeLightButton* GetLightButton() const { return m_light; }
  ThemeDarkButton* GetDarkButton() const { return m_dark; }
  ScaleWidget* GetScaleWidget() const { return m_scale; }
  // Shown while the scale chosen differs from the one in use.
  QWidget* GetRestartNotice() const { return m_restart; }

signals:
  void ChangeUITheme(Brevanteclor::Vyk::UITheme theme);

private:
  ThemeLightButton* m_light = nullptr;
  ThemeDarkButton* m_dark = nullptr;
  ScaleWidget* m_scale = nullptr;
  QWidget* m_placeholder = nullptr;
  QWidget* m_restart = nullptr;
};

} // namespace Vyk
} // namespace Brevanteclor

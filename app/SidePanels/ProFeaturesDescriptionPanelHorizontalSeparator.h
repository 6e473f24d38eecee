#pragma once
// The one-pixel line under each feature cell, in the theme's separator grey.
#include "app/SidePanels/ProFeaturesDescriptionPanel.h"
#include "app/Widgets/UIThemedWidget.h"

#include <QWidget>

namespace Brevanteclor {
namespace Vyk {

class ProFeaturesDescriptionPanel::HorizontalSeparator : public QWidget, public virtual UIThemedWidget {
  Q_OBJECT
  Q_INTERFACES(Brevanteclor::Vyk::UIThemedWidget)
public:
  explicit HorizontalSeparator(QWidget* parent);
  // A theme change only repaints, in that theme's grey.
  void SetUITheme(UITheme theme) override;
  static QColor LineColor(UITheme theme);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  UITheme m_theme = Dark;
};

} // namespace Vyk
} // namespace Brevanteclor

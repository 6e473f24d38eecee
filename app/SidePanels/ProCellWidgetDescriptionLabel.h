#pragma once
// A feature cell's description: plain grey words, alike in both themes.
#include "app/SidePanels/ProCellWidget.h"
#include "app/Widgets/UIThemedWidget.h"

#include <QLabel>

namespace Brevanteclor {
namespace Vyk {

class ProFeaturesDescriptionPanel::ProCellWidget::DescriptionLabel : public QLabel, public virtual UIThemedWidget {
  Q_OBJECT
  Q_INTERFACES(Brevanteclor::Vyk::UIThemedWidget)
public:
  DescriptionLabel(const QString& text, QWidget* parent);
  void SetUITheme(UITheme theme) override;
};

} // namespace Vyk
} // namespace Brevanteclor

#pragma once
// A feature cell's title: bold words in the theme's strong text colour.
#include "app/SidePanels/ProCellWidget.h"
#include "app/Widgets/UIThemedWidget.h"

#include <QLabel>

namespace Brevanteclor {
namespace Vyk {

class ProFeaturesDescriptionPanel::ProCellWidget::TitleLabel : public QLabel, public virtual UIThemedWidget {
  Q_OBJECT
  Q_INTERFACES(Brevanteclor::Vyk::UIThemedWidget)
public:
  TitleLabel(const QString& text, QWidget* parent);
  void SetUITheme(UITheme theme) override;
};

} // namespace Vyk
} // namespace Brevanteclor

#pragma once
// A feature cell's "Learn more" button: white words on the maker's blue,
// darker under the pointer and darker still while pressed, in either theme.
#include "app/SidePanels/ProCellWidget.h"

#include <QPushButton>

namespace Brevanteclor {
namespace Vyk {

class ProFeaturesDescriptionPanel::ProCellWidget::ProCellWidgetPushButton : public QPushButton {
  Q_OBJECT
public:
  ProCellWidgetPushButton(const QString& text, QWidget* parent);
};

} // namespace Vyk
} // namespace Brevanteclor

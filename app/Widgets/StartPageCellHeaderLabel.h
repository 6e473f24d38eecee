#pragma once
// A start-page cell's title, grey in both themes.
#include "app/Widgets/StartPageCell.h"

#include <QLabel>

namespace Brevanteclor {
namespace Vyk {

class StartPageWidget::ContentContainerWidget::Cell::HeaderLabel : public QLabel {
  Q_OBJECT
public:
  HeaderLabel(const QString& title, QWidget* parent);
};

} // namespace Vyk
} // namespace Brevanteclor

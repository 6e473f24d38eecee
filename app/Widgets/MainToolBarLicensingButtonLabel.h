#pragma once
// One line of text on a notice button; presses go to the button below it.
#include "app/Widgets/MainToolBarLicensingButton.h"

#include <QLabel>

namespace Brevanteclor {
namespace Vyk {

class MainToolBar::LicensingButton::Label : public QLabel {
  Q_OBJECT
public:
  Label(const QString& text, QWidget* parent);
};

} // namespace Vyk
} // namespace Brevanteclor

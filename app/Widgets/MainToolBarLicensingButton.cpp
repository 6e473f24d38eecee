/*
 * Gives notice buttons one scaled size and one style sheet for all their states.
 */
#include "app/Widgets/MainToolBarLicensingButton.h"

#include "app/Common/UIHelpers.h"

namespace Brevanteclor {
namespace Vyk {

MainToolBar::LicensingButton::LicensingButton(QWidget* parent) : QPushButton(parent) {
  setFixedSize(UIScaled(93), UIScaled(53));
  setFocusPolicy(Qt::NoFocus);
  // The pressed rule has to follow the hover rule: a button held down under the pointer matches
  // both, and the later one wins.
  setStyleSheet(QString("QPushButton{background-color: rgb(17, 90, 167);border: %1px solid rgb(9, 45, 84);"
                        "border-radius: %2px;}QPushButton:hover{background-color: rgb(20, 108, 200);}"
                        "QPushButton:pressed{background-color: rgb(14, 72, 134);}")
                    .arg(UIScaled(1))
                    .arg(UIScaled(2)));
}

} // namespace Vyk
} // namespace Brevanteclor

/*
 * Fixes the whole look of a feature cell's button once, in the constructor, so no theme hook is
 * needed.
 */
#include "app/SidePanels/ProCellWidgetPushButton.h"

#include "app/Common/UIHelpers.h"

#include <algorithm>

namespace Brevanteclor {
namespace Vyk {

ProFeaturesDescriptionPanel::ProCellWidget::ProCellWidgetPushButton::ProCellWidgetPushButton(const QString& text,
                                                                                             QWidget* parent)
    : QPushButton(text, parent) {
  // Hover and pressed are equally specific and both match during a press, so :pressed must stay
  // last to win. The font and text colour carry over from the base rule.
  setStyleSheet(QString("QPushButton{\tfont-family: \"Tahoma\";\tfont-size: %1px;\tcolor: white;"
                        "\tbackground-color: rgb(17, 90, 168);\tborder: 0px solid transparent;}"
                        "QPushButton:hover{\tbackground-color: rgb(13, 68, 128);\tborder: 0px solid transparent;}"
                        "QPushButton:pressed{\tbackground-color: rgb(9, 45, 84);\tborder: 0px solid transparent;}")
                    .arg(std::max(1, UIScaled(11))));
}

} // namespace Vyk
} // namespace Brevanteclor

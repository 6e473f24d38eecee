/*
 * Styles a cell's title once, in the constructor: a font size that follows the interface scale and
 * a fixed grey that needs no theme handling.
 */
#include "app/Widgets/StartPageCellHeaderLabel.h"

namespace Brevanteclor {
namespace Vyk {

StartPageWidget::ContentContainerWidget::Cell::HeaderLabel::HeaderLabel(const QString& title, QWidget* parent)
    : QLabel(title, parent) {
  setAttribute(Qt::WA_LayoutUsesWidgetRect);
  setStyleSheet("QLabel{\tfont-family: \"Open Sans\";\tfont-size: " + PixelsStyleSheetValue(UIScaled(20)) +
                ";\tcolor: " + ColorToStyleSheet(QColor(128, 128, 128)) + ";}");
}

} // namespace Vyk
} // namespace Brevanteclor

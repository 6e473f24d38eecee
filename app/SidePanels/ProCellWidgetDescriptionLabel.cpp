/*
 * Builds the description text of a feature cell and styles it from the theme it is given, once in
 * the constructor and again through SetUITheme.
 */
#include "app/SidePanels/ProCellWidgetDescriptionLabel.h"

#include "app/Common/UIHelpers.h"

#include <algorithm>

namespace Brevanteclor {
namespace Vyk {

ProFeaturesDescriptionPanel::ProCellWidget::DescriptionLabel::DescriptionLabel(const QString& text, QWidget* parent)
    : QLabel(parent) {
  // The content comes from outside: never markup.
  setTextFormat(Qt::PlainText);
  setText(text);
  setAttribute(Qt::WA_LayoutUsesWidgetRect);
  SetUITheme(GetCurrentUITheme());
}

void ProFeaturesDescriptionPanel::ProCellWidget::DescriptionLabel::SetUITheme(UITheme theme) {
  // The size and colour fill %1 and %2 in that order; std::max keeps at least 1px if scaling
  // yields 0.
  const QString rule = QString("{\tfont-family: \"Tahoma\";\tfont-weight: normal;\tfont-size: %1px;\tcolor: %2;"
                               "\tbackground-color: transparent;}")
                           .arg(std::max(1, UIScaled(11)))
                           .arg(ColorToStyleSheet(GetThemeColor(theme, 23)));
  // The same rule is repeated for :disabled, so a disabled label keeps its colour.
  setStyleSheet("QLabel" + rule + "QLabel:disabled" + rule);
}

} // namespace Vyk
} // namespace Brevanteclor

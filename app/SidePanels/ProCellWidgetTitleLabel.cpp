/*
 * Builds the title text of a feature cell and styles it in bold from the theme it is given, in the
 * constructor and again through SetUITheme.
 */
#include "app/SidePanels/ProCellWidgetTitleLabel.h"

#include "app/Common/UIHelpers.h"

#include <algorithm>

namespace Brevanteclor {
namespace Vyk {

ProFeaturesDescriptionPanel::ProCellWidget::TitleLabel::TitleLabel(const QString& text, QWidget* parent)
    : QLabel(parent) {
  // The content comes from outside: never markup.
  setTextFormat(Qt::PlainText);
  setText(text);
  setAttribute(Qt::WA_LayoutUsesWidgetRect);
  SetUITheme(GetCurrentUITheme());
}

// Builds the complete sheet anew from the theme passed in, so repeated calls replace the look
// rather than add to it.
void ProFeaturesDescriptionPanel::ProCellWidget::TitleLabel::SetUITheme(UITheme theme) {
  const QString rule = QString("{\tfont-family: \"Tahoma\";\tfont-weight: bold;\tfont-size: %1px;\tcolor: %2;"
                               "\tbackground-color: transparent;}")
                           .arg(std::max(1, UIScaled(11)))
                           .arg(ColorToStyleSheet(GetThemeColor(theme, 37)));
  // The :disabled copy keeps a disabled title in the same colour.
  setStyleSheet("QLabel" + rule + "QLabel:disabled" + rule);
}

} // namespace Vyk
} // namespace Brevanteclor

/*
 * Colours a recent-file row from the theme: colour 0 at rest, colour 1 under the mouse. The
 * constructor applies the theme in use, and each later SetUITheme call replaces the whole style
 * sheet.
 */
#include "app/Widgets/StartPageRecentFilesFileLabel.h"

namespace Brevanteclor {
namespace Vyk {

StartPageWidget::ContentContainerWidget::RecentFilesWidget::FileLabel::FileLabel(const QString& path,
                                                                                QWidget* parent)
    : FilePathLinkLabel(path, parent) {
  // Layouts place the label by its full rectangle, not by one the style adjusts.
  setAttribute(Qt::WA_LayoutUsesWidgetRect);
  SetUITheme(GetCurrentUITheme());
}

void StartPageWidget::ContentContainerWidget::RecentFilesWidget::FileLabel::SetUITheme(UITheme theme) {
  setStyleSheet("QLabel{\tfont-family: \"Open Sans\";\tfont-size: " + PixelsStyleSheetValue(UIScaled(11)) +
                ";\tcolor: " + ColorToStyleSheet(GetThemeColor(theme, 0)) +
                ";\tbackground-color: transparent;}QLabel:hover{\tcolor: " + ColorToStyleSheet(GetThemeColor(theme, 1)) +
                ";}");
}

} // namespace Vyk
} // namespace Brevanteclor

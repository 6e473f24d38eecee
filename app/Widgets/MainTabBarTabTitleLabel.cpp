/*
 * Builds the text of a tab's label from two remembered parts, the bare title and the modified
 * flag, so a change to one keeps the other.
 */
#include "app/Widgets/MainTabBarTabTitleLabel.h"

#include "app/Widgets/ThemeStyle.h"

namespace Brevanteclor {
namespace Vyk {

MainTabBar::Tab::TitleLabel::TitleLabel(const QString& title, bool modified, QWidget* parent)
    : QLabel(parent), m_title(title), m_modified(modified) {
  setAttribute(Qt::WA_LayoutUsesWidgetRect);
  setAlignment(Qt::AlignHCenter);
  // The base label starts empty; this first call fills it, giving "*a.pdf" plus three blanks for a
  // modified a.pdf.
  SetModified(modified);
  SetUITheme(GetCurrentUITheme());
}

void MainTabBar::Tab::TitleLabel::SetModified(bool modified) {
  m_modified = modified;
  // The blanks keep the title clear of the close button.
  setText((modified ? "*" : "") + m_title + "   ");
}

void MainTabBar::Tab::TitleLabel::SetText(const QString& text) {
  m_title = text;
  setText((m_modified ? "*" : "") + text);
}

void MainTabBar::Tab::TitleLabel::SetUITheme(UITheme theme) {
  // One arg call fills both %1 markers.
  setStyleSheet(QString("QLabel{\tfont-size: %1px;\tcolor: " + RoleColor(theme, 24) +
                        ";}QLabel:disabled{\tfont-size: %1px;\tcolor: " + RoleColor(theme, 23) + ";}")
                    .arg(UIScaled(11)));
  update();
}

} // namespace Vyk
} // namespace Brevanteclor

/*
 * Shows text that looks like a link and emits Clicked with the stored link on a press; what
 * happens with the link is left to the receiver.
 */
#include "app/Widgets/LinkLabel.h"

#include "app/Widgets/ThemeStyle.h"
#include "app/Widgets/UIThemedWidget.h"

namespace Brevanteclor {
namespace Vyk {

LinkLabel::LinkLabel(const QString& text, const QString& link, QWidget* parent) : QLabel(text, parent), m_link(link) {
  setAttribute(Qt::WA_LayoutUsesWidgetRect);
  setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  setCursor(Qt::PointingHandCursor);
  // The qualified name makes plain that an override in a subclass is not reached during
  // construction.
  LinkLabel::SetUITheme(GetCurrentUITheme());
}

void LinkLabel::SetTextAndLink(const QString& text, const QString& link) {
  setText(text);
  m_link = link;
}

void LinkLabel::SetUITheme(UITheme theme) {
  setStyleSheet(QString("QLabel{\tfont-size: %1px;\tcolor: " + RoleColor(theme, 0) +
                        ";\tbackground-color: transparent;}QLabel:hover{\tcolor: " + RoleColor(theme, 1) + ";}")
                    .arg(UIScaled(11)));
  update();
}

void LinkLabel::mousePressEvent(QMouseEvent* event) {
  // The signal goes out on the press, not the release, and before QLabel handles the event.
  if (!m_link.isEmpty())
    emit Clicked(m_link);
  QLabel::mousePressEvent(event);
}

} // namespace Vyk
} // namespace Brevanteclor

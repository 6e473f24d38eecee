/*
 * Centres the content on a background it paints itself and passes the content's signals on to its
 * owner. Minimize and Maximize flip one flag that both hides the content and selects the
 * background colour.
 */
#include "app/Widgets/StartPageWidget.h"

#include "app/Widgets/StartPageContentContainerWidget.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace Brevanteclor {
namespace Vyk {

StartPageWidget::StartPageWidget(QWidget* parent) : QWidget(parent) {
  setObjectName("StartPage");
  setAttribute(Qt::WA_LayoutUsesWidgetRect);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  m_content = new ContentContainerWidget(this);
  // Equal stretches on both sides, and above and below the row, take up the spare room and keep
  // the content centred.
  row->addStretch();
  row->addWidget(m_content, 0, Qt::AlignCenter);
  row->addStretch();
  column->addStretch();
  column->addLayout(row);
  column->addStretch();
  connect(m_content, &ContentContainerWidget::OpenRecentFile, this, &StartPageWidget::OpenRecentFile);
  connect(m_content, &ContentContainerWidget::ChangeUITheme, this, &StartPageWidget::ChangeUITheme);
  SetUITheme(GetCurrentUITheme());
}

void StartPageWidget::Minimize() {
  if (m_minimized)
    return;
  m_minimized = true;
  m_content->hide();
  update();
}

void StartPageWidget::Maximize() {
  if (!m_minimized)
    return;
  m_minimized = false;
  m_content->show();
  update();
}

// The argument is not used: paintEvent asks for the current theme, so that must already be the new
// one when the repaint runs.
void StartPageWidget::SetUITheme(UITheme) { update(); }

void StartPageWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), GetThemeColor(GetCurrentUITheme(), m_minimized ? 32 : 7));
}

} // namespace Vyk
} // namespace Brevanteclor

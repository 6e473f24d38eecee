#include "app/Widgets/StartPageWidget.h"

#include "app/Widgets/StartPageContentContainerWidget.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace Brevanteclor {
namespace Vyk {

StartPageWidget::StartPageWidget(QWidget* parent) : QWidget(parent) {
  setObjectName("StartPage");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  m_row = new QHBoxLayout;
  m_row->setContentsMargins(0, 0, 0, 0);
  m_row->setSpacing(0);
  m_row->addStretch();
  m_row->addStretch();
  column->addStretch();
  column->addLayout(m_row);
  column->addStretch();
}

StartPageWidget::ContentContainerWidget* StartPageWidget::EnsureContent() {
  if (m_content)
    return m_content;
  m_content = new ContentContainerWidget(this);
  m_row->insertWidget(1, m_content, 0, Qt::AlignCenter);
  connect(m_content, &ContentContainerWidget::OpenRecentFile, this, &StartPageWidget::OpenRecentFile);
  connect(m_content, &ContentContainerWidget::ChangeUITheme, this, &StartPageWidget::ChangeUITheme);
  // Made after this page's children were shown: it shows itself.
  if (m_minimized)
    m_content->hide();
  else if (isVisible())
    m_content->show();
  return m_content;
}

void StartPageWidget::showEvent(QShowEvent* event) {
  // A file named at start puts its own tab in front: the page behind is built
  // the first time it is shown.
  EnsureContent();
  QWidget::showEvent(event);
}

void StartPageWidget::Minimize() {
  if (m_minimized)
    return;
  m_minimized = true;
  if (m_content)
    m_content->hide();
  update();
}

void StartPageWidget::Maximize() {
  if (!m_minimized)
    return;
  m_minimized = false;
  if (m_content)
    m_content->show();
  update();
}

void StartPageWidget::SetUITheme(UITheme) { update(); }

void StartPageWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), GetThemeColor(GetCurrentUITheme(), m_minimized ? 32 : 7));
}

} // namespace Vyk
} // namespace Brevanteclor

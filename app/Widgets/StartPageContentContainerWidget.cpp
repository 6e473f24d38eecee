/*
 * Puts the two cells in a column and the banner beside it, and relays what the cells ask for. A
 * request to open a file or change the theme leaves as this widget's own signal, so the page
 * around it connects to this class alone.
 */
#include "app/Widgets/StartPageContentContainerWidget.h"

#include "app/Widgets/StartPageAdvertisingBanner.h"
#include "app/Widgets/StartPageRecentFilesWidget.h"
#include "app/Widgets/StartPageUserInterfaceWidget.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace Brevanteclor {
namespace Vyk {

StartPageWidget::ContentContainerWidget::ContentContainerWidget(QWidget* parent) : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(UIScaled(10), UIScaled(10), UIScaled(10), UIScaled(10));
  row->setSpacing(UIScaled(10));
  auto* cells = new QVBoxLayout;
  cells->setContentsMargins(0, 0, 0, 0);
  cells->setSpacing(UIScaled(10));
  m_recent = new RecentFilesWidget(this);
  m_interface = new UserInterfaceWidget(this);
  cells->addWidget(m_recent);
  cells->addWidget(m_interface);
  row->addLayout(cells);
  m_banner = new AdvertisingBanner(this);
  row->addWidget(m_banner);
  // Signal to signal: nothing is acted on here, the path goes on as the cell sent it.
  connect(m_recent, &RecentFilesWidget::OpenRecentFile, this, &ContentContainerWidget::OpenRecentFile);
  connect(m_interface, &UserInterfaceWidget::ChangeUITheme, this, &ContentContainerWidget::ChangeUITheme);
}

} // namespace Vyk
} // namespace Brevanteclor

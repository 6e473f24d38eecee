#include "app/Widgets/StartPageAdvertisingBanner.h"

#include "app/Widgets/SvgWebViewWidget.h"

#include <QHBoxLayout>
#include <QPainter>

namespace Brevanteclor {
namespace Vyk {

StartPageWidget::ContentContainerWidget::AdvertisingBanner::AdvertisingBanner(QWidget* parent) : QWidget(parent) {
  setObjectName("StartPageBanner");
  setAttribute(Qt::WA_LayoutUsesWidgetRect);
  setFixedSize(UIScaled(440), UIScaled(400));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  m_view = new SvgWebViewWidget("startPage", this);
  layout->addWidget(m_view);
  SetUITheme(GetCurrentUITheme());
}

void StartPageWidget::ContentContainerWidget::AdvertisingBanner::SetUITheme(UITheme) {}

void StartPageWidget::ContentContainerWidget::AdvertisingBanner::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::transparent);
}

} // namespace Vyk
} // namespace Brevanteclor

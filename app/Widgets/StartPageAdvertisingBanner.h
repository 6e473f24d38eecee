#pragma once
// The start page's banner: the downloaded "startPage" picture beside the cells.
#include "app/Widgets/StartPageContentContainerWidget.h"
#include "app/Widgets/UIThemedWidget.h"

namespace Brevanteclor {
namespace Vyk {

class SvgWebViewWidget;

class StartPageWidget::ContentContainerWidget::AdvertisingBanner : public QWidget, public virtual UIThemedWidget {
  Q_OBJECT
  Q_INTERFACES(Brevanteclor::Vyk::UIThemedWidget)
public:
  AdvertisingBanner(QWidget* parent);
  void SetUITheme(UITheme theme) override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  SvgWebViewWidget* m_view = nullptr;
};

} // namespace Vyk
} // namespace Brevanteclor

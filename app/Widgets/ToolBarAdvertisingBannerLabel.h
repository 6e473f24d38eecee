#pragma once
// One line of the toolbar banner: wrapped text, styled by the banner.
#include "app/Widgets/ToolBarAdvertisingBanner.h"

#include <QLabel>

namespace Brevanteclor {
namespace Vyk {

class ToolBarAdvertisingBanner::AdvertisingBannerLabel : public QLabel, public virtual UIThemedWidget {
  Q_OBJECT
  Q_INTERFACES(Brevanteclor::Vyk::UIThemedWidget)
public:
  explicit AdvertisingBannerLabel(QWidget* parent);
  void SetUITheme(UITheme theme) override;
};

} // namespace Vyk
} // namespace Brevanteclor

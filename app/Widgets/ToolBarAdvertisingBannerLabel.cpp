#include "app/Widgets/ToolBarAdvertisingBannerLabel.h"

namespace Brevanteclor {
namespace Vyk {

ToolBarAdvertisingBanner::AdvertisingBannerLabel::AdvertisingBannerLabel(QWidget* parent) : QLabel(parent) {
  setWordWrap(true);
}

void ToolBarAdvertisingBanner::AdvertisingBannerLabel::SetUITheme(UITheme) { update(); }

} // namespace Vyk
} // namespace Brevanteclor

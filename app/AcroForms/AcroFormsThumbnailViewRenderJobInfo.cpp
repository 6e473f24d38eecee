#include "app/AcroForms/AcroFormsThumbnailViewRenderJobInfo.h"

namespace Brevanteclor {
namespace Vyk {

bool AcroFormsThumbnailViewRenderJobInfo::HasChanged(QSize pageImageSize, const InteractionMode&, qreal) const {
  return SizeDiffers(pageImageSize);
}

void AcroFormsThumbnailViewRenderJobInfo::Store(QSize pageImageSize, const InteractionMode&, qreal) {
  StoreSize(pageImageSize);
}

} // namespace Vyk
} // namespace Brevanteclor

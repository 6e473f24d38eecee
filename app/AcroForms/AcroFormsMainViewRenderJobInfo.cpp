#include "app/AcroForms/AcroFormsMainViewRenderJobInfo.h"

namespace Brevanteclor {
namespace Vyk {

bool AcroFormsMainViewRenderJobInfo::HasChanged(QSize pageImageSize, const InteractionMode&, qreal zoom) const {
  // Not ==: a NaN compares unequal to everything, itself included.
  return !(zoom == m_zoom) || SizeDiffers(pageImageSize);
}

void AcroFormsMainViewRenderJobInfo::Store(QSize pageImageSize, const InteractionMode&, qreal zoom) {
  m_zoom = zoom;
  m_width = pageImageSize.width();
  m_height = pageImageSize.height();
}

} // namespace Vyk
} // namespace Brevanteclor

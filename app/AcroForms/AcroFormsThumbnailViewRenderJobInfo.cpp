/*
 * Compares and records just the page image's width and height; both start at -1, so the first
 * image of a valid size counts as changed.
 */
#include "app/AcroForms/AcroFormsThumbnailViewRenderJobInfo.h"

namespace Brevanteclor {
namespace Vyk {

bool AcroFormsThumbnailViewRenderJobInfo::HasChanged(QSize pageImageSize, const InteractionMode&, qreal) const {
  return SizeDiffers(pageImageSize);
}

void AcroFormsThumbnailViewRenderJobInfo::Store(QSize pageImageSize, const InteractionMode&, qreal) {
  m_width = pageImageSize.width();
  m_height = pageImageSize.height();
}

} // namespace Vyk
} // namespace Brevanteclor

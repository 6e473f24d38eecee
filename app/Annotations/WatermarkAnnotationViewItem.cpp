#include "app/Annotations/WatermarkAnnotationViewItem.h"

#include "app/Annotations/WatermarkAnnotationPrediction.h"

namespace Brevanteclor {
namespace Vyk {

WatermarkAnnotationViewItem::WatermarkAnnotationViewItem(const WatermarkAnnotationPtr& annotation,
                                                         QGraphicsItem* pageItem, double pixelsPerPoint)
    : AnnotationViewItem(annotation, pageItem, pixelsPerPoint), m_watermark(annotation) {
  AttachPrediction(new WatermarkAnnotationPrediction(annotation, this));
}

} // namespace Vyk
} // namespace Brevanteclor

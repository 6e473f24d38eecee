#include "app/Annotations/StrikeOut/StrikeOutAnnotationViewItem.h"

namespace Brevanteclor {
namespace Vyk {

StrikeOutAnnotationViewItem::StrikeOutAnnotationViewItem(const StrikeOutAnnotationPtr& annotation,
                                                         QGraphicsItem* pageItem, double pixelsPerPoint)
    : MarkupAnnotationViewItem(annotation, pageItem, pixelsPerPoint), m_strikeOut(annotation) {}

} // namespace Vyk
} // namespace Brevanteclor

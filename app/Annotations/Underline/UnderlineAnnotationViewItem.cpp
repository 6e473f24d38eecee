#include "app/Annotations/Underline/UnderlineAnnotationViewItem.h"

namespace Brevanteclor {
namespace Vyk {

UnderlineAnnotationViewItem::UnderlineAnnotationViewItem(const UnderlineAnnotationPtr& annotation,
                                                         QGraphicsItem* pageItem, double pixelsPerPoint)
    : MarkupAnnotationViewItem(annotation, pageItem, pixelsPerPoint), m_underline(annotation) {}

} // namespace Vyk
} // namespace Brevanteclor

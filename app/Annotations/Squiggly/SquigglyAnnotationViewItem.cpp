#include "app/Annotations/Squiggly/SquigglyAnnotationViewItem.h"

namespace Brevanteclor {
namespace Vyk {

SquigglyAnnotationViewItem::SquigglyAnnotationViewItem(const SquigglyAnnotationPtr& annotation, QGraphicsItem* pageItem,
                                                       double pixelsPerPoint)
    : MarkupAnnotationViewItem(annotation, pageItem, pixelsPerPoint), m_squiggly(annotation) {}

} // namespace Vyk
} // namespace Brevanteclor

#include "app/Annotations/Squiggly/SquigglyAnnotationViewItem.h"

namespace Brevanteclor {
namespace Vyk {

SquigglyAnnotationViewItem::SquigglyAnnotationViewItem(const SquigglyAnnotationPtr& annotation, QGraphicsItem* pageItem,
                                                       QGraphicsItem* parent)
    : MarkupAnnotationViewItem(annotation, pageItem, parent), m_squiggly(annotation) {}

} // namespace Vyk
} // namespace Brevanteclor

#include "app/Annotations/Underline/UnderlineAnnotationViewItem.h"

namespace Brevanteclor {
namespace Vyk {

UnderlineAnnotationViewItem::UnderlineAnnotationViewItem(const UnderlineAnnotationPtr& annotation,
                                                         QGraphicsItem* pageItem, QGraphicsItem* parent)
    : MarkupAnnotationViewItem(annotation, pageItem, parent), m_underline(annotation) {}

} // namespace Vyk
} // namespace Brevanteclor

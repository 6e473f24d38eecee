#include "app/Annotations/StrikeOut/StrikeOutAnnotationViewItem.h"

namespace Brevanteclor {
namespace Vyk {

StrikeOutAnnotationViewItem::StrikeOutAnnotationViewItem(const StrikeOutAnnotationPtr& annotation,
                                                         QGraphicsItem* pageItem, QGraphicsItem* parent)
    : MarkupAnnotationViewItem(annotation, pageItem, parent), m_strikeOut(annotation) {}

} // namespace Vyk
} // namespace Brevanteclor

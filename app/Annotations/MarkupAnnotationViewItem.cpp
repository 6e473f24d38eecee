#include "app/Annotations/MarkupAnnotationViewItem.h"

namespace Brevanteclor {
namespace Vyk {

MarkupAnnotationViewItem::MarkupAnnotationViewItem(const MarkupAnnotationPtr& annotation, QGraphicsItem* pageItem,
                                                   double pixelsPerPoint)
    : AnnotationViewItem(annotation, pageItem, pixelsPerPoint), m_markupAnnotation(annotation),
      m_opacity(annotation->GetOpacity()) {}

void MarkupAnnotationViewItem::SetOpacity(double opacity) {
  m_opacity = opacity;
  update();
}

} // namespace Vyk
} // namespace Brevanteclor

#include "app/Annotations/MarkupAnnotationViewItem.h"

#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace Vyk {

MarkupAnnotationViewItem::MarkupAnnotationViewItem(const MarkupAnnotationPtr& annotation, QGraphicsItem* pageItem,
                                                   double pixelsPerPoint)
    : AnnotationViewItem(annotation, pageItem, pixelsPerPoint), m_markupAnnotation(annotation) {}

qreal MarkupAnnotationViewItem::GetShownOpacity() const {
  if (!m_opacityKnown) {
    const qreal opacity = m_markupAnnotation->GetOpacity();
    m_opacity = std::isfinite(opacity) ? std::min<qreal>(1.0, std::max<qreal>(0.0, opacity)) : 1.0;
    m_opacityKnown = true;
  }
  return m_opacity;
}

void MarkupAnnotationViewItem::SetOpacity(double opacity) {
  m_opacity = opacity;
  m_opacityKnown = true;
  update();
}

} // namespace Vyk
} // namespace Brevanteclor

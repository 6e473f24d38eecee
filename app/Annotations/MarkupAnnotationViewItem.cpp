/*
 * Adds the typed markup model and a shown opacity to the base item; setting the opacity repaints
 * the item and leaves the model alone.
 */
#include "app/Annotations/MarkupAnnotationViewItem.h"

namespace Brevanteclor {
namespace Vyk {

// The opacity is read through annotation here, so it must not be null.
MarkupAnnotationViewItem::MarkupAnnotationViewItem(const MarkupAnnotationPtr& annotation, QGraphicsItem* pageItem,
                                                   QGraphicsItem* parent)
    : AnnotationViewItem(annotation, pageItem, parent), m_markupAnnotation(annotation),
      m_opacity(annotation->GetOpacity()) {}

void MarkupAnnotationViewItem::RenderBackgroundImages() { AnnotationViewItem::RenderBackgroundImages(); }

void MarkupAnnotationViewItem::SetOpacity(double opacity) {
  m_opacity = opacity;
  update();
}

} // namespace Vyk
} // namespace Brevanteclor

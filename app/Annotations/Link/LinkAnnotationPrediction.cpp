/*
 * Keeps one rectangle in the item's own coordinates and paints a dashed outline along it. Both
 * setters announce the geometry change before they store anything.
 */
#include "app/Annotations/Link/LinkAnnotationPrediction.h"

#include "app/Annotations/DashedPreviewOutline.h"
#include "app/Annotations/Link/LinkAnnotationViewItem.h"

#include <QPainter>

namespace Brevanteclor {
namespace Vyk {

LinkAnnotationPrediction::LinkAnnotationPrediction(const LinkAnnotationPtr& annotation, QGraphicsItem* parent)
    : AnnotationViewPrediciton(parent), m_annotation(annotation) {
  // With another kind of parent, or none, the cast gives null and the rectangle stays empty until
  // a setter fills it.
  if (auto* link = dynamic_cast<LinkAnnotationViewItem*>(parent))
    m_rect = mapRectFromParent(link->GetRect());
}

void LinkAnnotationPrediction::SetSize(qreal width, qreal height) {
  // prepareGeometryChange repaints both the old and the new rectangle.
  prepareGeometryChange();
  m_rect.setSize(QSizeF(width, height));
}

void LinkAnnotationPrediction::SetBoundingRect(const QRectF& rect) {
  prepareGeometryChange();
  m_rect = rect;
}

void LinkAnnotationPrediction::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  PaintDashedPreviewOutline(painter, m_rect, GetPenWidth());
}

} // namespace Vyk
} // namespace Brevanteclor

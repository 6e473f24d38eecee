#include "app/Annotations/Screen/ScreenAnnotationPrediction.h"

#include "app/Annotations/AnnotationViewItem.h"

#include <QPainter>

namespace Brevanteclor {
namespace Vyk {

ScreenAnnotationPrediction::ScreenAnnotationPrediction(const ScreenAnnotationPtr& annotation, QGraphicsItem* parent)
    : AnnotationViewPrediciton(parent), m_annotation(annotation) {
  if (auto* item = dynamic_cast<AnnotationViewItem*>(parent))
    if (annotation)
      m_rect = mapRectFromParent(item->MapRectFromUserSpace(annotation->GetBoundingRect()));
}

void ScreenAnnotationPrediction::SetSize(qreal width, qreal height) {
  prepareGeometryChange();
  m_rect.setSize(QSizeF(width, height));
}

void ScreenAnnotationPrediction::SetBoundingRect(const QRectF& rect) {
  prepareGeometryChange();
  m_rect = rect;
}

void ScreenAnnotationPrediction::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  // The cosmetic pen reaches half a pixel beyond the rectangle.
  painter->setClipRect(m_rect.adjusted(-1, -1, 1, 1), Qt::ReplaceClip);
  QPen pen(Qt::blue, GetPenWidth(), Qt::SolidLine, Qt::RoundCap);
  pen.setCosmetic(true);
  painter->setPen(pen);
  painter->setBrush(Qt::NoBrush);
  painter->drawRect(m_rect);
}

} // namespace Vyk
} // namespace Brevanteclor

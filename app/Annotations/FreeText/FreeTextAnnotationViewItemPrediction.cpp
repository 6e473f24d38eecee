#include "app/Annotations/FreeText/FreeTextAnnotationViewItemPrediction.h"

namespace Brevanteclor {
namespace Vyk {

FreeTextAnnotationViewItemPrediction::FreeTextAnnotationViewItemPrediction(const FreeTextAnnotationPtr& annotation,
                                                                           QGraphicsItem* parent)
    : AnnotationViewPrediciton(parent), m_annotation(annotation) {}

void FreeTextAnnotationViewItemPrediction::SetBoundingRect(const QRectF& rect) {
  prepareGeometryChange();
  m_rect = rect;
  update();
}

void FreeTextAnnotationViewItemPrediction::SetBoxAndCallout(const QPainterPath& path) {
  prepareGeometryChange();
  m_boxAndCallout = path;
  update();
}

QPainterPath FreeTextAnnotationViewItemPrediction::GetOutline() const {
  if (!m_boxAndCallout.isEmpty())
    return m_boxAndCallout;
  QPainterPath path;
  path.addRect(m_rect);
  return path;
}

void FreeTextAnnotationViewItemPrediction::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  DrawOutline(painter);
}

} // namespace Vyk
} // namespace Brevanteclor

#include "app/Annotations/GeometricalShapeAnnotations/Ink/InkAnnotationViewItem.h"

#include "app/Annotations/GeometricalShapeAnnotations/Ink/InkAnnotationPrediction.h"

namespace Brevanteclor {
namespace Vyk {

InkAnnotationViewItem::InkAnnotationViewItem(const std::shared_ptr<InkAnnotation>& annotation, QGraphicsItem* pageItem,
                                             double pixelsPerPoint)
    : GeometricalShapeAnnotationViewItem(annotation, pageItem, pixelsPerPoint), m_model(annotation) {
  AttachPrediction(new InkAnnotationPrediction(annotation, this));
}

QVector<QVector<PointAUS>> InkAnnotationViewItem::ReadStrokes(bool& closed) const {
  closed = false;
  return m_model->GetLines();
}

} // namespace Vyk
} // namespace Brevanteclor

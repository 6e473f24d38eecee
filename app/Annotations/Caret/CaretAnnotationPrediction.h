#pragma once
// The dashed outline of a caret that follows the pointer while the mark is dragged.
#include "app/Annotations/AnnotationViewPrediciton.h"
#include "app/Annotations/Caret/CaretAnnotation.h"

namespace Brevanteclor {
namespace Vyk {

class CaretAnnotationPrediction : public AnnotationViewPrediciton {
  Q_OBJECT
public:
  CaretAnnotationPrediction(const CaretAnnotationPtr& annotation, QGraphicsItem* parent);

  void SetBoundingRect(const QRectF& rect) override;
  QRectF boundingRect() const override { return m_rect; }
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
  CaretAnnotationPtr m_annotation;
  QRectF m_rect;
};

} // namespace Vyk
} // namespace Brevanteclor

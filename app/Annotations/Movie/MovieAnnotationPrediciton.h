#pragma once
// The dashed rectangle that follows the pointer while a movie's frame is dragged.
#include "app/Annotations/AnnotationViewPrediciton.h"
#include "app/Annotations/Movie/MovieAnnotation.h"

namespace Brevanteclor {
namespace Vyk {

class MovieAnnotationPrediciton : public AnnotationViewPrediciton {
  Q_OBJECT
public:
  MovieAnnotationPrediciton(const MovieAnnotationPtr& annotation, QGraphicsItem* parent);

  void SetBoundingRect(const QRectF& rect) override;
  QRectF boundingRect() const override { return m_rect; }
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
  QRectF m_rect;
  MovieAnnotationPtr m_annotation;
};

} // namespace Vyk
} // namespace Brevanteclor

#pragma once
// A screen's preview: a solid blue outline on the screen's rectangle. The
// screen item keeps one, hidden: screens are never moved.
#include "app/Annotations/AnnotationViewPrediciton.h"
#include "app/Annotations/Screen/ScreenAnnotation.h"

namespace Brevanteclor {
namespace Vyk {

class ScreenAnnotationPrediction : public AnnotationViewPrediciton {
  Q_OBJECT
public:
  // With a parent view item the rectangle starts on the model's rectangle in
  // that item's coordinates; without one it is empty.
  ScreenAnnotationPrediction(const ScreenAnnotationPtr& annotation, QGraphicsItem* parent);

  void SetSize(qreal width, qreal height) override;
  void SetBoundingRect(const QRectF& rect) override;
  QRectF boundingRect() const override { return m_rect; }
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
  QRectF m_rect;
  ScreenAnnotationPtr m_annotation;
};

} // namespace Vyk
} // namespace Brevanteclor

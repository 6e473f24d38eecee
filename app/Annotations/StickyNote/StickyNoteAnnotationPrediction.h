#pragma once
// The dashed rectangle that follows the pointer while a note's icon is dragged.
#include "app/Annotations/AnnotationViewPrediciton.h"
#include "app/Annotations/StickyNote/StickyNoteAnnotation.h"

namespace Brevanteclor {
namespace Vyk {

class StickyNoteAnnotationPrediction : public AnnotationViewPrediciton {
  Q_OBJECT
public:
  StickyNoteAnnotationPrediction(const StickyNoteAnnotationPtr& annotation, QGraphicsItem* parent);

  void SetBoundingRect(const QRectF& r) override;
  QPainterPath GetOutline() const override;
  QRectF boundingRect() const override { return rect; }
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
  StickyNoteAnnotationPtr annotation;
  QRectF rect;
};

} // namespace Vyk
} // namespace Brevanteclor

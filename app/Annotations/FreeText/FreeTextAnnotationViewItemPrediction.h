#pragma once
// What follows the pointer while a free-text box is dragged: the text box
// and its callout line with the line ending, or the whole rectangle where
// the library gives no box.
#include "app/Annotations/AnnotationViewPrediciton.h"
#include "app/Annotations/FreeText/FreeTextAnnotation.h"

namespace Brevanteclor {
namespace Vyk {

class FreeTextAnnotationViewItemPrediction : public AnnotationViewPrediciton {
  Q_OBJECT
public:
  FreeTextAnnotationViewItemPrediction(const FreeTextAnnotationPtr& annotation, QGraphicsItem* parent);

  void SetBoundingRect(const QRectF& rect) override;
  // The text box and callout, read from the model once per drag (in the
  // preview's coordinates); an empty path leaves the rectangle alone.
  void SetBoxAndCallout(const QPainterPath& path);
  QPainterPath GetOutline() const override;
  QRectF boundingRect() const override { return OutlineBounds(); }
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
  FreeTextAnnotationPtr m_annotation;
  QRectF m_rect;
  QPainterPath m_boxAndCallout;
};

} // namespace Vyk
} // namespace Brevanteclor

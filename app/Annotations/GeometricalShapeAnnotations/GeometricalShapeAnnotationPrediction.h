#pragma once
// The preview of the shapes (squares, circles, lines, polygons, polylines,
// ink, stamps and watermarks): the frame on the shape's rectangle with the
// kind's own outline inside it, moved, stretched or turned with the drag.
#include "app/Annotations/AnnotationViewPrediciton.h"

namespace Brevanteclor {
namespace Vyk {

class GeometricalShapeAnnotationPrediction : public AnnotationViewPrediciton {
  Q_OBJECT
public:
  explicit GeometricalShapeAnnotationPrediction(QGraphicsItem* parent);

  void SetBoundingRect(const QRectF& rect) override;
  QRectF GetRect() const { return m_rect; }
  // The kind's outline in the preview's coordinates (empty where the frame
  // says it all).
  const QPainterPath& GetShape() const { return m_shape; }
  // The item moved under what it shows by -shift: the outline keeps its
  // place on the page.
  void TranslateShape(const QPointF& shift);
  QPainterPath GetOutline() const override;
  QRectF boundingRect() const override { return OutlineBounds(); }
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

  void SetShape(const QPainterPath& shape);

private:
  QRectF m_rect;
  QPainterPath m_shape;
};

} // namespace Vyk
} // namespace Brevanteclor

#pragma once
// A square on the page: an unfilled one is hit along the border of its inner
// rectangle only, a filled one anywhere in its rectangle.
#include "app/Annotations/GeometricalShapeAnnotations/GeometricalShapeAnnotationViewItem.h"
#include "app/Annotations/GeometricalShapeAnnotations/Square/SquareAnnotation.h"

namespace Brevanteclor {
namespace Vyk {

class SquareAnnotationViewItem : public GeometricalShapeAnnotationViewItem {
  Q_OBJECT
public:
  SquareAnnotationViewItem(const std::shared_ptr<SquareAnnotation>& annotation, QGraphicsItem* pageItem,
                           QGraphicsItem* parent);

  // The border an unfilled square is hit along, for an inner rectangle
  // (application user space); empty for a filled one.
  static QVector<PointAUS> BorderOf(const RectAUS& inner);

public slots:
  // The shape's own boundary as just written: an unfilled square is hit
  // along it from now on, without reading it back; a filled one stays hit
  // over its whole rectangle.
  void SetInnerRect(const Brevanteclor::Vyk::RectAUS& rect);
  // The base's, then the square is hit anew: a filled one over its whole
  // rectangle, an unfilled one along its border.
  void SetFillColor(const QColor& color) override;

protected:
  QVector<QVector<PointAUS>> ReadStrokes(bool& closed) const override;

private:
  std::shared_ptr<SquareAnnotation> m_model;
};

} // namespace Vyk
} // namespace Brevanteclor

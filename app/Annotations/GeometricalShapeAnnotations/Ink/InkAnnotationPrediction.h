#pragma once
// An ink annotation's preview: the frame its strokes are stretched with; the
// frame alone stands for them while dragging (a thousand strokes would hide
// it). It keeps its own copy of the item's strokes, in the item's
// coordinates, renewed whenever the item reads them.
#include "app/Annotations/GeometricalShapeAnnotations/GeometricalShapeAnnotationPrediction.h"
#include "app/Annotations/GeometricalShapeAnnotations/Ink/InkAnnotation.h"

#include <QPointF>
#include <QVector>

namespace Brevanteclor {
namespace Vyk {

class InkAnnotationPrediction : public GeometricalShapeAnnotationPrediction {
  Q_OBJECT
public:
  InkAnnotationPrediction(const std::shared_ptr<InkAnnotation>& annotation, QGraphicsItem* pageItem,
                          QGraphicsItem* parent)
      : GeometricalShapeAnnotationPrediction(pageItem, parent), m_annotation(annotation) {}

  const QVector<QVector<QPointF>>& GetStrokes() const { return m_strokes; }
  void SetStrokes(const QVector<QVector<QPointF>>& strokes) {
    m_strokes = strokes;
    update();
  }
  const DashPattern& GetBorderDashPattern() const { return m_dashes; }
  // The dashed frame, then the strokes solid over it, wherever they reach.
  void DrawShape(QPainter* painter) const override;

public slots:
  // The frame on rect, its handles centred on rect's corners.
  void SetBoundingRect(const QRectF& rect) override { StoreGrownRect(rect); }
  void SetBorderDashPattern(const Brevanteclor::Vyk::DashPattern& pattern) { m_dashes = pattern; }

private:
  std::shared_ptr<InkAnnotation> m_annotation;
  QVector<QVector<QPointF>> m_strokes;
  DashPattern m_dashes;
};

} // namespace Vyk
} // namespace Brevanteclor

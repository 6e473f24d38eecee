#pragma once
// Free-hand ink on the page: hit along its strokes.
#include "app/Annotations/GeometricalShapeAnnotations/GeometricalShapeAnnotationViewItem.h"
#include "app/Annotations/GeometricalShapeAnnotations/Ink/InkAnnotation.h"

namespace Brevanteclor {
namespace Vyk {

class InkAnnotationViewItem : public GeometricalShapeAnnotationViewItem {
  Q_OBJECT
public:
  InkAnnotationViewItem(const std::shared_ptr<InkAnnotation>& annotation, QGraphicsItem* pageItem,
                        QGraphicsItem* parent);

  // The base's: the cached picture of the strokes.
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
  // After new strokes were written: the item goes onto the model's
  // rectangle and shows the given strokes (application user space), the
  // preview's copy with them, without reading them back.
  void UpdateLines(const QVector<Brevanteclor::Vyk::LineAUS>& lines);

protected:
  QVector<QVector<PointAUS>> ReadStrokes(bool& closed) const override;

private:
  // The preview's copy of the strokes follows the item's.
  void CopyStrokesToPreview();

  std::shared_ptr<InkAnnotation> m_model;
};

} // namespace Vyk
} // namespace Brevanteclor

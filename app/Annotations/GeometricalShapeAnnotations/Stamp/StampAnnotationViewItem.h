#pragma once
// A stamp on the page: moved, resized and turned by its rotation knob; a
// turn asks for the stamp's new clockwise angle on its page (the frame's
// angle less the page's rotation), which the stamp stores in [0, 360). It is
// outlined and hit along its true, possibly turned rectangle, not the box
// round it.
#include "app/Annotations/GeometricalShapeAnnotations/GeometricalShapeAnnotationViewItem.h"
#include "app/Annotations/GeometricalShapeAnnotations/Stamp/StampAnnotation.h"

#include <QPainterPath>

namespace Brevanteclor {
namespace Vyk {

class StampAnnotationPrediction;

class StampAnnotationViewItem : public GeometricalShapeAnnotationViewItem {
  Q_OBJECT
public:
  StampAnnotationViewItem(const std::shared_ptr<StampAnnotation>& annotation, QGraphicsItem* pageItem,
                          QGraphicsItem* parent);

  bool IsRotatable() const override { return true; }
  qreal RotationRequestValue(qreal delta) const override;
  void SetSelected(bool selected) override;
  void ShowSelectionPreview(bool shown) override;
  void AdjustPredictionOnScale() override;
  QPainterPath shape() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

  StampAnnotationPrediction* GetStampPrediction() const;
  // The stamp's four true corners as a closed path, in item coordinates.
  const QPainterPath& GetOutline() const { return m_outline; }
  // Lays the outline and the preview's frame from the stamp's corners and
  // takes the rotation mark.
  void UpdateOrigRectPath();

signals:
  // The knob was let go at another angle than the one the frame was shown
  // at: degrees is the stamp's new angle on its page.
  void ChangeRotationRequestEmit(quint32 pageNo, qreal degrees, StampAnnotationViewItem* item);

protected:
  // Whenever the shape's geometry is read (placed, images renewed).
  void LayOutShape() override { UpdateOrigRectPath(); }
  void EmitRotationOperation(qreal degrees) override;

private:
  std::shared_ptr<StampAnnotation> m_model;
  QPainterPath m_outline;
};

} // namespace Vyk
} // namespace Brevanteclor

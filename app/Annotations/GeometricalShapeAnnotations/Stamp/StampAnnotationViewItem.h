#pragma once
// A stamp on the page: moved, resized and turned by its rotation handle; a
// turn asks for the stamp's new clockwise angle in [0, 360).
#include "app/Annotations/GeometricalShapeAnnotations/GeometricalShapeAnnotationViewItem.h"
#include "app/Annotations/GeometricalShapeAnnotations/Stamp/StampAnnotation.h"

namespace Brevanteclor {
namespace Vyk {

class StampAnnotationPrediction;

class StampAnnotationViewItem : public GeometricalShapeAnnotationViewItem {
  Q_OBJECT
public:
  StampAnnotationViewItem(const std::shared_ptr<StampAnnotation>& annotation, QGraphicsItem* pageItem,
                          double pixelsPerPoint);

  bool IsRotatable() const override { return true; }
  qreal RotationRequestValue(qreal delta) const override;
  void SetSelected(bool selected) override;
  void SetBorderRect(const RectAUS& rect) override;
  void UpdateGeometry() override;
  void AdjustPredictionOnScale() override;
  // The angle a stamp at current turned by delta degrees gets.
  static qreal TurnedAngle(qreal current, qreal delta);

  StampAnnotationPrediction* GetStampPrediction() const;

private:
  // The model's angle, kept for what the item reports.
  void ReadAngle();

  std::shared_ptr<StampAnnotation> m_model;
};

} // namespace Vyk
} // namespace Brevanteclor

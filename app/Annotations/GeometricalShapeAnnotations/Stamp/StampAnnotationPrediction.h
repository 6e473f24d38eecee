#pragma once
// A stamp's preview: the frame that moves, stretches and turns with the
// stamp, and the knob that turns it.
#include "app/Annotations/GeometricalShapeAnnotations/RotatableShapeAnnotationPrediction.h"

namespace Brevanteclor {
namespace Vyk {

class StampAnnotationViewItem;

class StampAnnotationPrediction : public RotatableShapeAnnotationPrediction {
  Q_OBJECT
public:
  StampAnnotationPrediction(StampAnnotationViewItem* owner, QGraphicsItem* pageItem, QGraphicsItem* parent)
      : RotatableShapeAnnotationPrediction(pageItem, parent), m_owner(owner) {}

  StampAnnotationViewItem* GetOwner() const { return m_owner; }

private:
  StampAnnotationViewItem* m_owner;
};

} // namespace Vyk
} // namespace Brevanteclor

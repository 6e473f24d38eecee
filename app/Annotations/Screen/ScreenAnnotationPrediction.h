#pragma once
// A screen's preview: a solid blue outline on the screen's rectangle. The
// screen item keeps one, hidden: screens are never moved.
#include "app/Annotations/RectangleOutlinePrediction.h"
#include "app/Annotations/Screen/ScreenAnnotation.h"

namespace Brevanteclor {
namespace Vyk {

class ScreenAnnotationPrediction : public RectangleOutlinePrediction {
  Q_OBJECT
public:
  // With a parent view item the rectangle starts on the model's rectangle in
  // that item's coordinates; without one it is empty.
  ScreenAnnotationPrediction(const ScreenAnnotationPtr& annotation, QGraphicsItem* parent);

  const ScreenAnnotationPtr& GetScreen() const { return m_annotation; }

private:
  ScreenAnnotationPtr m_annotation;
};

} // namespace Vyk
} // namespace Brevanteclor

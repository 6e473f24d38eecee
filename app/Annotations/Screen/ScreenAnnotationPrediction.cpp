#include "app/Annotations/Screen/ScreenAnnotationPrediction.h"

#include "app/Annotations/AnnotationViewItem.h"

namespace Brevanteclor {
namespace Vyk {

ScreenAnnotationPrediction::ScreenAnnotationPrediction(const ScreenAnnotationPtr& annotation, QGraphicsItem* parent)
    : RectangleOutlinePrediction(Qt::SolidLine, parent), m_annotation(annotation) {
  if (auto* item = dynamic_cast<AnnotationViewItem*>(parent))
    if (annotation)
      SetBoundingRect(mapRectFromParent(item->MapRectFromUserSpace(annotation->GetBoundingRect())));
}

} // namespace Vyk
} // namespace Brevanteclor

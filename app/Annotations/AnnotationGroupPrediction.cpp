#include "app/Annotations/AnnotationGroupPrediction.h"

#include "app/Annotations/AnnotationViewPrediciton.h"

namespace Brevanteclor {
namespace Vyk {

void SetPredictionsVisible(QGraphicsItem* predictionGroup, bool visible) {
  for (QGraphicsItem* child : predictionGroup->childItems())
    if (auto* prediction = dynamic_cast<AnnotationViewPrediciton*>(child))
      prediction->SetVisible(visible);
  predictionGroup->setVisible(visible);
}

} // namespace Vyk
} // namespace Brevanteclor

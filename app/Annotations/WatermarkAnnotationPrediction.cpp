#include "app/Annotations/WatermarkAnnotationPrediction.h"

#include <QDebug>

namespace Brevanteclor {
namespace Vyk {

void WatermarkAnnotationPrediction::ChangeRotationRequest() {
  RotatableShapeAnnotationPrediction::ChangeRotationRequest();
}

} // namespace Vyk
} // namespace Brevanteclor

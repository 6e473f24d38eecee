#include "app/Annotations/WatermarkAnnotationPrediction.h"
#include "app/Common/DebugMessages.h"


namespace Brevanteclor {
namespace Vyk {

void WatermarkAnnotationPrediction::ChangeRotationRequest() {
  VYK_DEBUG << "ROTATION IS TO BE EMITED is: " << rotation();
  RotatableShapeAnnotationPrediction::ChangeRotationRequest();
  VYK_DEBUG << "ROTATION IS TO BE EMITED";
}

} // namespace Vyk
} // namespace Brevanteclor

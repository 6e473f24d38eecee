#include "app/Annotations/WatermarkAnnotationPrediction.h"

#include <QDebug>

namespace Brevanteclor {
namespace Vyk {

void WatermarkAnnotationPrediction::ChangeRotationRequest() {
  qDebug() << "ROTATION IS TO BE EMITED is: " << rotation();
  RotatableShapeAnnotationPrediction::ChangeRotationRequest();
  qDebug() << "ROTATION IS TO BE EMITED";
}

} // namespace Vyk
} // namespace Brevanteclor

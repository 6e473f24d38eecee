#include "app/Annotations/WatermarkGroupSteps.h"

#include "app/Annotations/AnnotationCommandSteps.h"
#include "app/Annotations/AnnotationController.h"
#include "app/Wrappers/PdfDocument.h"

namespace Brevanteclor {
namespace Vyk {
namespace WatermarkGroupSteps {

QVector<AnnotationPtr> Group(AnnotationController* controller, const QString& name) {
  return controller->GetDocument()->GetAnnotationGroup(name);
}

void RefreshItems(AnnotationController* controller, const QVector<AnnotationPtr>& group) {
  for (const AnnotationPtr& member : group)
    AnnotationCommandSteps::RefreshItem(controller, member, true);
}

} // namespace WatermarkGroupSteps
} // namespace Vyk
} // namespace Brevanteclor

#include "app/Annotations/AnnotationCommandSteps.h"

#include "app/Annotations/AnnotationController.h"
#include "app/Annotations/AnnotationViewItem.h"

namespace Brevanteclor {
namespace Vyk {
namespace AnnotationCommandSteps {

void RenderIfOtherPage(AnnotationController* controller, quint32 pageNo) {
  if (controller && pageNo != controller->GetCurrentPageNo())
    controller->RenderPage(pageNo);
}

void ScrollToCentre(AnnotationController* controller, quint32 pageNo, const RectAUS& rect) {
  if (controller)
    controller->ScrollToPagePosition(pageNo, -1, rect.x + rect.width / 2, rect.y + rect.height / 2);
}

AnnotationViewItem* RefreshItem(AnnotationController* controller, const AnnotationPtr& annotation, bool repaint) {
  if (!controller)
    return nullptr;
  AnnotationViewItem* item = controller->FindAnnotationViewItem(annotation);
  if (item) {
    item->SetBoundingRect(annotation->GetBoundingRect());
    if (repaint)
      item->UpdateBackgroundImages();
  }
  return item;
}

} // namespace AnnotationCommandSteps
} // namespace Vyk
} // namespace Brevanteclor

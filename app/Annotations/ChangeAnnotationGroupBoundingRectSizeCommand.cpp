#include "app/Annotations/ChangeAnnotationGroupBoundingRectSizeCommand.h"

#include "app/Annotations/AnnotationCommandSteps.h"
#include "app/Annotations/AnnotationController.h"
#include "app/Annotations/AnnotationKinds.h"
#include "app/Annotations/AnnotationViewItem.h"
#include "app/Annotations/WatermarkGroupSteps.h"
#include "app/Common/LogStream.h"
#include "app/Wrappers/PdfDocument.h"

namespace Brevanteclor {
namespace Vyk {

ChangeAnnotationGroupBoundingRectSizeCommand::ChangeAnnotationGroupBoundingRectSizeCommand(
    MainDocView* view, const RectAUS& rect, const AnnotationPtr& annotation, AnnotationController* controller)
    : SignedDocChangeStateUndoCommand(controller->GetDocument(), nullptr, view), m_rect(rect), m_annotation(annotation),
      m_controller(controller) {}

void ChangeAnnotationGroupBoundingRectSizeCommand::ApplyToGroup(bool apply) {
  const QVector<AnnotationPtr> group = WatermarkGroupSteps::Group(m_controller, m_annotation->GetName());
  for (const AnnotationPtr& member : group) {
    if (apply)
      member->SetBoundingRect(m_rect);
    AnnotationCommandSteps::RefreshItem(m_controller, member, true);
  }
  if (!apply) {
    AnnotationViewItem* item = m_controller->FindAnnotationViewItem(m_annotation);
    m_controller->SelectItems(item ? QVector<AnnotationViewItem*>{item} : QVector<AnnotationViewItem*>());
    AnnotationCommandSteps::ScrollToCentre(m_controller, m_annotation->GetPageNo(), m_annotation->GetBoundingRect());
  }
}

} // namespace Vyk
} // namespace Brevanteclor

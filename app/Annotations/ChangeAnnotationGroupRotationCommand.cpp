#include "app/Annotations/ChangeAnnotationGroupRotationCommand.h"

#include "app/Annotations/AnnotationCommandSteps.h"
#include "app/Annotations/AnnotationController.h"
#include "app/Annotations/AnnotationKinds.h"
#include "app/Annotations/AnnotationViewItem.h"
#include "app/Annotations/WatermarkGroupSteps.h"
#include "app/Common/LogStream.h"
#include "app/Wrappers/PdfDocument.h"

namespace Brevanteclor {
namespace Vyk {

ChangeAnnotationGroupRotationCommand::ChangeAnnotationGroupRotationCommand(quint32 pageNo, double angle,
                                                                           const AnnotationPtr& annotation,
                                                                           AnnotationController* controller)
    : SignedDocChangeStateUndoCommand(controller->GetDocument(), nullptr, controller->GetView()), m_pageNo(pageNo),
      m_angle(angle), m_annotation(annotation), m_controller(controller) {}

void ChangeAnnotationGroupRotationCommand::FirstTimeRedoAction() {
  if (m_annotation->GetType() != ANNOTATION_WATERMARK)
    return;
  const QVector<AnnotationPtr> group = WatermarkGroupSteps::Group(m_controller, m_annotation->GetName());
  for (const AnnotationPtr& member : group)
    if (auto watermark = std::dynamic_pointer_cast<WatermarkAnnotation>(member))
      watermark->SetRotate(watermark->GetRotate() + m_angle);
  WatermarkGroupSteps::RefreshItems(m_controller, group);
}

void ChangeAnnotationGroupRotationCommand::Refresh() {
  if (m_annotation->GetType() == ANNOTATION_WATERMARK)
    WatermarkGroupSteps::RefreshItems(m_controller, WatermarkGroupSteps::Group(m_controller, m_annotation->GetName()));
}

bool ChangeAnnotationGroupRotationCommand::CheckSignedDocEditingAllowance() {
  if (SignedDocChangeStateUndoCommand::CheckSignedDocEditingAllowance())
    return true;
  Refresh();
  return false;
}

} // namespace Vyk
} // namespace Brevanteclor

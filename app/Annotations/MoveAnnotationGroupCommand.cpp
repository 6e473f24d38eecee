#include "app/Annotations/MoveAnnotationGroupCommand.h"

#include "app/Annotations/AnnotationCommandSteps.h"
#include "app/Annotations/AnnotationController.h"
#include "app/Annotations/AnnotationKinds.h"
#include "app/Annotations/AnnotationViewItem.h"
#include "app/Annotations/WatermarkGroupSteps.h"
#include "app/Common/LogStream.h"
#include "app/Wrappers/PdfDocument.h"

namespace Brevanteclor {
namespace Vyk {

MoveAnnotationGroupCommand::MoveAnnotationGroupCommand(MainDocView* view, const OffsetAUS& offset,
                                                       const AnnotationPtr& annotation,
                                                       AnnotationController* controller)
    : SignedDocChangeStateUndoCommand(controller->GetDocument(), nullptr, view), m_offset(offset),
      m_annotation(annotation), m_group(WatermarkGroupSteps::Group(controller, annotation->GetName())),
      m_controller(controller) {}

void MoveAnnotationGroupCommand::ApplyToGroup(bool apply) {
  for (const AnnotationPtr& member : m_group) {
    if (apply)
      member->Move(m_offset);
    AnnotationCommandSteps::RefreshItem(m_controller, member, false);
  }
}

bool MoveAnnotationGroupCommand::CheckSignedDocEditingAllowance() {
  if (SignedDocChangeStateUndoCommand::CheckSignedDocEditingAllowance())
    return true;
  ApplyToGroup(false);
  return false;
}

} // namespace Vyk
} // namespace Brevanteclor

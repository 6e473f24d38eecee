#include "app/Annotations/SetStateAnnotationCommand.h"

#include "app/Annotations/AnnotationCommandSteps.h"
#include "app/Annotations/AnnotationController.h"
#include "app/Annotations/AnnotationKinds.h"

namespace Brevanteclor {
namespace Vyk {

SetStateAnnotationCommand::SetStateAnnotationCommand(MainDocView* view, AnnotationReviewState state,
                                                     const AnnotationPtr& annotation, AnnotationController* controller)
    : SignedDocChangeStateUndoCommand(controller->GetDocument(), nullptr, view), m_state(state),
      m_annotation(annotation), m_controller(controller) {}

void SetStateAnnotationCommand::FirstTimeRedoAction() {
  m_annotation->SetReviewState(m_state);
  Refresh(false);
}

void SetStateAnnotationCommand::Refresh(bool select) {
  const quint32 pageNo = m_annotation->GetPageNo();
  AnnotationCommandSteps::RenderIfOtherPage(m_controller, pageNo);
  AnnotationCommandSteps::ScrollToCentre(m_controller, pageNo, m_annotation->GetBoundingRect());
  m_controller->OnPDFAnnotationReviewStateSet(m_annotation);
  if (select)
    m_controller->SelectParticularAnnotation(m_annotation, true);
}

} // namespace Vyk
} // namespace Brevanteclor

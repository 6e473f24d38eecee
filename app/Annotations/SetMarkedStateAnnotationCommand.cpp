#include "app/Annotations/SetMarkedStateAnnotationCommand.h"

#include "app/Annotations/AnnotationCommandSteps.h"
#include "app/Annotations/AnnotationController.h"
#include "app/Annotations/AnnotationKinds.h"

namespace Brevanteclor {
namespace Vyk {

SetMarkedStateAnnotationCommand::SetMarkedStateAnnotationCommand(MainDocView* view, AnnotationMarkedState state,
                                                                 const AnnotationPtr& annotation,
                                                                 AnnotationController* controller)
    : SignedDocChangeStateUndoCommand(controller->GetDocument(), nullptr, view), m_state(state),
      m_annotation(annotation), m_controller(controller) {}

void SetMarkedStateAnnotationCommand::FirstTimeRedoAction() {
  m_annotation->SetMarkedState(m_state);
  Refresh(false);
}

void SetMarkedStateAnnotationCommand::Refresh(bool select) {
  const quint32 pageNo = m_annotation->GetPageNo();
  AnnotationCommandSteps::RenderIfOtherPage(m_controller, pageNo);
  AnnotationCommandSteps::ScrollToCentre(m_controller, pageNo, m_annotation->GetBoundingRect());
  m_controller->OnPDFAnnotationMarkedStateSet(m_annotation);
  if (select)
    m_controller->SelectParticularAnnotation(m_annotation, true);
}

} // namespace Vyk
} // namespace Brevanteclor

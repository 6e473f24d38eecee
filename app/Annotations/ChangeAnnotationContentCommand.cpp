#include "app/Annotations/ChangeAnnotationContentCommand.h"

#include "app/Annotations/AnnotationCommandSteps.h"
#include "app/Annotations/AnnotationController.h"
#include "app/Annotations/AnnotationKinds.h"

namespace Brevanteclor {
namespace Vyk {

ChangeAnnotationContentCommand::ChangeAnnotationContentCommand(MainDocView* view, const QString& text,
                                                               const AnnotationPtr& annotation,
                                                               AnnotationController* controller)
    : SignedDocChangeStateUndoCommand(controller->GetDocument(), nullptr, view), m_text(text), m_annotation(annotation),
      m_controller(controller) {}

void ChangeAnnotationContentCommand::FirstTimeRedoAction() {
  m_annotation->SetAnnotationContent(m_text);
  m_controller->OnPDFAnnotationCommentChanged(m_annotation);
}

void ChangeAnnotationContentCommand::UndoAction() { m_controller->OnPDFAnnotationCommentChanged(m_annotation); }

void ChangeAnnotationContentCommand::RedoAction() { m_controller->OnPDFAnnotationCommentChanged(m_annotation); }

bool ChangeAnnotationContentCommand::CheckSignedDocEditingAllowance() {
  if (SignedDocChangeStateUndoCommand::CheckSignedDocEditingAllowance())
    return true;
  m_controller->OnPDFAnnotationCommentChanged(m_annotation);
  return false;
}

} // namespace Vyk
} // namespace Brevanteclor

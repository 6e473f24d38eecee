#include "app/Annotations/PopUpContentCommand.h"

#include "app/Annotations/AnnotationController.h"
#include "app/Annotations/MarkupAnnotation.h"

namespace Brevanteclor {
namespace Vyk {

PopUpContentCommand::PopUpContentCommand(const QString& text, const AnnotationPtr& annotation,
                                         AnnotationController* controller)
    : SignedDocChangeStateUndoCommand(controller->GetDocument(), nullptr, controller->GetView()), m_text(text),
      m_annotation(annotation), m_controller(controller) {}

void PopUpContentCommand::FirstTimeRedoAction() {
  if (auto markup = std::dynamic_pointer_cast<MarkupAnnotation>(m_annotation))
    if (!markup->GetPopUpAnnotation())
      markup->AddPopup();
  m_annotation->SetAnnotationContent(m_text);
  m_controller->OnPDFAnnotationCommentChanged(m_annotation);
}

void PopUpContentCommand::UndoAction() { m_controller->OnPDFAnnotationCommentChanged(m_annotation); }

void PopUpContentCommand::RedoAction() { m_controller->OnPDFAnnotationCommentChanged(m_annotation); }

bool PopUpContentCommand::CheckSignedDocEditingAllowance() {
  if (SignedDocChangeStateUndoCommand::CheckSignedDocEditingAllowance())
    return true;
  m_controller->OnPDFAnnotationCommentChanged(m_annotation);
  return false;
}

} // namespace Vyk
} // namespace Brevanteclor

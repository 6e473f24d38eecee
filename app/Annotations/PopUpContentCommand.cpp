#include "app/Annotations/PopUpContentCommand.h"

#include "app/Annotations/AnnotationController.h"
#include "app/Annotations/MarkupAnnotation.h"
#include "app/Annotations/PopUp/PopUpAnnotation.h"
#include "app/Annotations/PopUp/PopUpAnnotationViewItem.h"

namespace Brevanteclor {
namespace Vyk {

PopUpContentCommand::PopUpContentCommand(const QString& text, const AnnotationPtr& annotation,
                                         AnnotationController* controller)
    : SignedDocChangeStateUndoCommand(controller->GetDocument(), nullptr, controller->GetView()), m_text(text),
      m_annotation(annotation), m_controller(controller) {}

void PopUpContentCommand::FirstTimeRedoAction() {
  if (m_annotation->GetAnnotationContent() != m_text) {
    if (auto markup = std::dynamic_pointer_cast<MarkupAnnotation>(m_annotation))
      if (!markup->GetPopUpAnnotation())
        if (const PopUpAnnotationPtr made = markup->AddPopup()) {
          // The new pop-up keeps the window where the user typed into it.
          AnnotationViewItem* owner = m_controller->FindAnnotationViewItem(m_annotation);
          if (PopUpAnnotationViewItem* window =
                  owner ? PopUpAnnotationViewItem::Find(owner->GetPageItem(), m_annotation) : nullptr)
            made->SetBoundingRect(window->GetPageRect());
        }
    m_annotation->SetAnnotationContent(m_text);
  }
  for (const auto& reply : m_replies)
    reply.first->SetAnnotationContent(reply.second);
  ReportChanges();
}

void PopUpContentCommand::ReportChanges() {
  m_controller->OnPDFAnnotationCommentChanged(m_annotation);
  for (const auto& reply : m_replies)
    m_controller->OnPDFAnnotationCommentChanged(reply.first);
}

void PopUpContentCommand::UndoAction() { ReportChanges(); }

void PopUpContentCommand::RedoAction() { ReportChanges(); }

bool PopUpContentCommand::CheckSignedDocEditingAllowance() {
  if (SignedDocChangeStateUndoCommand::CheckSignedDocEditingAllowance())
    return true;
  m_controller->OnPDFAnnotationCommentChanged(m_annotation);
  return false;
}

} // namespace Vyk
} // namespace Brevanteclor

/*
 * Deletes one annotation and takes its item and comment out of the controller, or puts them back.
 * Only the first run calls the annotation's Delete; undo and redo work on the item and comment
 * alone, after bringing the page into view. A file attachment also has the attachments reloaded in
 * each direction.
 */
#include "app/Annotations/DeleteAnnotationCommand.h"

#include "app/Annotations/AnnotationCommandSteps.h"
#include "app/Annotations/AnnotationController.h"

namespace Brevanteclor {
namespace Vyk {

// Page and rectangle are copied before anything is deleted, so Show never has to ask a deleted
// annotation for them.
DeleteAnnotationCommand::DeleteAnnotationCommand(MainDocView* view, int itemIndex, int commentIndex,
                                                 const AnnotationPtr& annotation, AnnotationController* controller)
    : SignedDocChangeStateUndoCommand(controller->GetDocument(), nullptr, view), m_itemIndex(itemIndex),
      m_commentIndex(commentIndex), m_pageNo(annotation->GetPageNo()), m_rect(annotation->GetBoundingRect()),
      m_annotation(annotation), m_controller(controller) {}

void DeleteAnnotationCommand::Show() {
  AnnotationCommandSteps::RenderIfOtherPage(m_controller, m_pageNo);
  AnnotationCommandSteps::ScrollToCentre(m_controller, m_pageNo, m_rect);
}

void DeleteAnnotationCommand::Remove() {
  m_controller->RemoveAnnotationViewItem(m_annotation);
  m_controller->OnPDFRootAnnotationRemoved(m_annotation);
  if (m_annotation->GetType() == ANNOTATION_FILE_ATTACHMENT)
    m_controller->ReloadAttachments();
}

void DeleteAnnotationCommand::FirstTimeRedoAction() {
  // The first run leaves the view as it is when the annotation's page is already current; undo and
  // redo scroll each time.
  if (m_pageNo != m_controller->GetCurrentPageNo())
    Show();
  m_annotation->Delete();
  Remove();
}

void DeleteAnnotationCommand::UndoAction() {
  Show();
  m_controller->AddAnnotationViewItem(m_annotation, m_itemIndex);
  m_controller->OnPDFRootAnnotationAdded(m_annotation, m_commentIndex);
  if (m_annotation->GetType() == ANNOTATION_FILE_ATTACHMENT)
    m_controller->ReloadAttachments();
}

void DeleteAnnotationCommand::RedoAction() {
  Show();
  Remove();
}

} // namespace Vyk
} // namespace Brevanteclor

/*
 * Adds a reply to an existing annotation and tells the controller when it appears or goes.
 */
#include "app/Annotations/AddReplayToAnnotationCommand.h"

#include "app/Annotations/AnnotationCommandSteps.h"
#include "app/Annotations/AnnotationController.h"
#include "app/Annotations/AnnotationKinds.h"

namespace Brevanteclor {
namespace Vyk {

// The controller must not be null: the document is taken from it here.
AddReplayToAnnotationCommand::AddReplayToAnnotationCommand(MainDocView* view, const AnnotationPtr& parent,
                                                           AnnotationController* controller)
    : SignedDocChangeStateUndoCommand(controller->GetDocument(), nullptr, view), m_parent(parent),
      m_controller(controller) {}

void AddReplayToAnnotationCommand::FirstTimeRedoAction() {
  // The reply takes the parent's rectangle. If none is made, m_reply stays null and undo and redo
  // do nothing.
  m_reply = m_parent->AddReply(m_parent->GetBoundingRect());
  if (m_reply)
    m_controller->OnPDFAnnotationReplyAdded(m_parent, m_reply, -1);
}

void AddReplayToAnnotationCommand::UndoAction() {
  if (m_reply)
    m_controller->OnPDFAnnotationReplyRemoved(m_reply);
}

// Announces the same reply again instead of making a second one.
void AddReplayToAnnotationCommand::RedoAction() {
  if (m_reply)
    m_controller->OnPDFAnnotationReplyAdded(m_parent, m_reply, -1);
}

} // namespace Vyk
} // namespace Brevanteclor

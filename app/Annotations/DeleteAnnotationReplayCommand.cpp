/*
 * Removes one reply and puts it back under its parent at the remembered index. Only the first run
 * calls the reply's Delete; undo and redo just tell the controller, with no scrolling or page
 * drawing of their own.
 */
#include "app/Annotations/DeleteAnnotationReplayCommand.h"

#include "app/Annotations/AnnotationCommandSteps.h"
#include "app/Annotations/AnnotationController.h"
#include "app/Annotations/AnnotationKinds.h"

namespace Brevanteclor {
namespace Vyk {

DeleteAnnotationReplayCommand::DeleteAnnotationReplayCommand(MainDocView* view, int index, const AnnotationPtr& reply,
                                                             const AnnotationPtr& parent,
                                                             AnnotationController* controller)
    : SignedDocChangeStateUndoCommand(controller->GetDocument(), nullptr, view), m_index(index), m_reply(reply),
      m_parent(parent), m_controller(controller) {}

void DeleteAnnotationReplayCommand::FirstTimeRedoAction() {
  m_reply->Delete();
  m_controller->OnPDFAnnotationReplyRemoved(m_reply);
}

void DeleteAnnotationReplayCommand::UndoAction() {
  // The parent is passed along because the index only has a meaning among that comment's replies.
  m_controller->OnPDFAnnotationReplyAdded(m_parent, m_reply, m_index);
}

void DeleteAnnotationReplayCommand::RedoAction() { m_controller->OnPDFAnnotationReplyRemoved(m_reply); }

} // namespace Vyk
} // namespace Brevanteclor

/*
 * Holds a reply together with its parent and index, so that undo can hand all three to the
 * controller.
 */
#pragma once
// Deletes one reply of a comment.
#include "app/Annotations/Annotation.h"
#include "app/Main/UndoCommand.h"

namespace Brevanteclor {
namespace Vyk {

class AnnotationController;
class MainDocView;

class DeleteAnnotationReplayCommand : public SignedDocChangeStateUndoCommand {
public:
  DeleteAnnotationReplayCommand(MainDocView* view, int index, const AnnotationPtr& reply, const AnnotationPtr& parent,
                                AnnotationController* controller);
  void FirstTimeRedoAction() override;
  void UndoAction() override;
  void RedoAction() override;

private:
  // Used by undo only; both removals need nothing but the reply. It is fixed at construction and
  // not updated by later runs.
  int m_index;
  AnnotationPtr m_reply;
  AnnotationPtr m_parent;
  AnnotationController* m_controller;
};

} // namespace Vyk
} // namespace Brevanteclor

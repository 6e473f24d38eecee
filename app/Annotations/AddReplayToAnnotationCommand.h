#pragma once
// Answers a comment with a new reply note in the user's name.
#include "app/Annotations/Annotation.h"
#include "app/Main/UndoCommand.h"

namespace Brevanteclor {
namespace Vyk {

class AnnotationController;
class MainDocView;

class AddReplayToAnnotationCommand : public SignedDocChangeStateUndoCommand {
public:
  AddReplayToAnnotationCommand(MainDocView* view, const AnnotationPtr& parent, AnnotationController* controller);
  void FirstTimeRedoAction() override;
  void UndoAction() override;
  void RedoAction() override;
  const StickyNoteAnnotationPtr& GetReply() const { return m_reply; }

private:
  AnnotationPtr m_parent;
  StickyNoteAnnotationPtr m_reply;
  AnnotationController* m_controller;
};

} // namespace Vyk
} // namespace Brevanteclor

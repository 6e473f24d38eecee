#pragma once
// Sets the marked state of a comment in the user's name.
#include "app/Annotations/Annotation.h"
#include "app/Main/UndoCommand.h"

namespace Brevanteclor {
namespace Vyk {

class AnnotationController;
class MainDocView;

class SetMarkedStateAnnotationCommand : public SignedDocChangeStateUndoCommand {
public:
  SetMarkedStateAnnotationCommand(MainDocView* view, AnnotationMarkedState state, const AnnotationPtr& annotation,
                                  AnnotationController* controller);
  void FirstTimeRedoAction() override;
  void UndoAction() override { Refresh(true); }
  void RedoAction() override { Refresh(true); }

private:
  void Refresh(bool select);

  AnnotationMarkedState m_state;
  AnnotationPtr m_annotation;
  AnnotationController* m_controller;
};

} // namespace Vyk
} // namespace Brevanteclor

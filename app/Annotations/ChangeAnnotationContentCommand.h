#pragma once
// Gives a comment a new text.
#include "app/Annotations/Annotation.h"
#include "app/Main/UndoCommand.h"

namespace Brevanteclor {
namespace Vyk {

class AnnotationController;
class MainDocView;

class ChangeAnnotationContentCommand : public SignedDocChangeStateUndoCommand {
public:
  ChangeAnnotationContentCommand(MainDocView* view, const QString& text, const AnnotationPtr& annotation,
                                 AnnotationController* controller);
  void FirstTimeRedoAction() override;
  void UndoAction() override;
  void RedoAction() override;
  // On refusal the panel shows the unchanged text again.
  bool CheckSignedDocEditingAllowance() override;

private:
  QString m_text;
  AnnotationPtr m_annotation;
  AnnotationController* m_controller;
};

} // namespace Vyk
} // namespace Brevanteclor

#pragma once
// The accepted edit of a pop-up note: the comment's new text, and the pop-up
// annotation when the comment had none, written in one step. Opening and
// browsing a note write nothing; only this command does.
#include "app/Annotations/Annotation.h"
#include "app/Main/UndoCommand.h"

#include <QPair>
#include <QVector>

namespace Brevanteclor {
namespace Vyk {

class AnnotationController;

class PopUpContentCommand : public SignedDocChangeStateUndoCommand {
public:
  PopUpContentCommand(const QString& text, const AnnotationPtr& annotation, AnnotationController* controller);
  // Replies whose texts change in the same step.
  void SetReplyTexts(const QVector<QPair<AnnotationPtr, QString>>& replies) { m_replies = replies; }
  void FirstTimeRedoAction() override;
  void UndoAction() override;
  void RedoAction() override;
  bool CheckSignedDocEditingAllowance() override;

private:
  void ReportChanges();

  QString m_text;
  QVector<QPair<AnnotationPtr, QString>> m_replies;
  AnnotationPtr m_annotation;
  AnnotationController* m_controller;
};

} // namespace Vyk
} // namespace Brevanteclor

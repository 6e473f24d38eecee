#pragma once
// Turns every watermark of a group further by an angle.
#include "app/Annotations/Annotation.h"
#include "app/Main/UndoCommand.h"

#include <QVector>

namespace Brevanteclor {
namespace Vyk {

class AnnotationController;

class ChangeAnnotationGroupRotationCommand : public SignedDocChangeStateUndoCommand {
public:
  ChangeAnnotationGroupRotationCommand(quint32 pageNo, double angle, const AnnotationPtr& annotation,
                                       AnnotationController* controller);
  void FirstTimeRedoAction() override;
  void UndoAction() override { Refresh(); }
  void RedoAction() override { Refresh(); }
  bool CheckSignedDocEditingAllowance() override;

private:
  void Refresh();

  quint32 m_pageNo;
  double m_angle;
  AnnotationPtr m_annotation;
  AnnotationController* m_controller;
};

} // namespace Vyk
} // namespace Brevanteclor

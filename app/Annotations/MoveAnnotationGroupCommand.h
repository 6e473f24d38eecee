#pragma once
// Moves every watermark of a group by the distance one of them was dragged.
#include "app/Annotations/Annotation.h"
#include "app/Main/UndoCommand.h"

#include <QVector>

namespace Brevanteclor {
namespace Vyk {

class AnnotationController;
class MainDocView;

class MoveAnnotationGroupCommand : public SignedDocChangeStateUndoCommand {
public:
  MoveAnnotationGroupCommand(MainDocView* view, const OffsetAUS& offset, const AnnotationPtr& annotation,
                             AnnotationController* controller);
  void FirstTimeRedoAction() override { ApplyToGroup(true); }
  void UndoAction() override { ApplyToGroup(false); }
  void RedoAction() override { ApplyToGroup(false); }
  bool CheckSignedDocEditingAllowance() override;

private:
  void ApplyToGroup(bool apply);

  OffsetAUS m_offset;
  AnnotationPtr m_annotation;
  QVector<AnnotationPtr> m_group;
  AnnotationController* m_controller;
};

} // namespace Vyk
} // namespace Brevanteclor

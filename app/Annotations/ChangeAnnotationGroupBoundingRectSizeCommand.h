#pragma once
// Gives every watermark of a group the rectangle one of them was resized to.
#include "app/Annotations/Annotation.h"
#include "app/Main/UndoCommand.h"

#include <QVector>

namespace Brevanteclor {
namespace Vyk {

class AnnotationController;
class MainDocView;

class ChangeAnnotationGroupBoundingRectSizeCommand : public SignedDocChangeStateUndoCommand {
public:
  ChangeAnnotationGroupBoundingRectSizeCommand(MainDocView* view, const RectAUS& rect, const AnnotationPtr& annotation,
                                               AnnotationController* controller);
  void FirstTimeRedoAction() override { ApplyToGroup(true); }
  void UndoAction() override { ApplyToGroup(false); }
  void RedoAction() override { ApplyToGroup(false); }

private:
  void ApplyToGroup(bool apply);

  RectAUS m_rect;
  AnnotationPtr m_annotation;
  AnnotationController* m_controller;
};

} // namespace Vyk
} // namespace Brevanteclor

#pragma once
// A pop-up note's window moved or resized: the new place is written to the
// note's pop-up annotation (its /Rect), never to the commented annotation.
// A comment without a pop-up annotation gets one in the same step, so that
// opening a note still writes nothing. Undo and redo put an open window
// back where the step found or left it.
#include "app/Annotations/Annotation.h"
#include "app/Main/UndoCommand.h"

namespace Brevanteclor {
namespace Vyk {

class AnnotationController;

class ChangePopUpRectCommand : public SignedDocChangeStateUndoCommand {
public:
  // before, after: the window on the page in points; parent: the commented
  // annotation (the controller's own model of it).
  ChangePopUpRectCommand(quint32 pageNo, const RectAUS& before, const RectAUS& after, const AnnotationPtr& parent,
                         AnnotationController* controller);
  void FirstTimeRedoAction() override;
  void UndoAction() override { PlaceWindow(m_before); }
  void RedoAction() override { PlaceWindow(m_after); }

private:
  void PlaceWindow(const RectAUS& rect);

  quint32 m_pageNo;
  RectAUS m_before;
  RectAUS m_after;
  AnnotationPtr m_parent;
  AnnotationController* m_controller;
};

} // namespace Vyk
} // namespace Brevanteclor

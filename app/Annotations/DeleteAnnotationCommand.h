#pragma once
// Deletes one annotation with its pop-up and replies.
#include "app/Annotations/Annotation.h"
#include "app/Main/UndoCommand.h"

namespace Brevanteclor {
namespace Vyk {

class AnnotationController;
class MainDocView;

class DeleteAnnotationCommand : public SignedDocChangeStateUndoCommand {
public:
  // itemIndex: the item's place among the controller's items; commentIndex:
  // the comment's place in the comments panel (-1 appends).
  DeleteAnnotationCommand(MainDocView* view, int itemIndex, int commentIndex, const AnnotationPtr& annotation,
                          AnnotationController* controller);
  void FirstTimeRedoAction() override;
  void UndoAction() override;
  void RedoAction() override;

private:
  void Show();
  void Remove();

  int m_itemIndex;
  int m_commentIndex;
  quint32 m_pageNo;
  RectAUS m_rect;
  AnnotationPtr m_annotation;
  AnnotationController* m_controller;
};

} // namespace Vyk
} // namespace Brevanteclor

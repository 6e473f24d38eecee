#pragma once
// Moves one annotation by the distance its item was dragged.
#include "app/Annotations/Annotation.h"
#include "app/Main/UndoCommand.h"

namespace Brevanteclor {
namespace Vyk {

class AnnotationController;
class AnnotationViewItem;

class MoveAnnotationCommand : public SignedDocChangeStateUndoCommand {
public:
  // page: the page's wrapper, kept for the command's life.
  MoveAnnotationCommand(MainDocView* view, quint32 pageNo, const OffsetAUS& offset, AnnotationViewItem* item,
                        const AnnotationPtr& annotation, const PdfPagePtr& page, AnnotationController* controller);
  void FirstTimeRedoAction() override;
  void UndoAction() override { Refresh(); }
  void RedoAction() override { Refresh(); }
  // On refusal the dragged item returns to the annotation's rectangle.
  bool CheckSignedDocEditingAllowance() override;

private:
  void Refresh();

  quint32 m_pageNo;
  OffsetAUS m_offset;
  AnnotationViewItem* m_item;
  AnnotationPtr m_annotation;
  PdfPagePtr m_page;
  AnnotationController* m_controller;
};

} // namespace Vyk
} // namespace Brevanteclor

#pragma once
// Turns a stamp to a new angle; other kinds are left as they are.
#include "app/Annotations/Annotation.h"
#include "app/Main/UndoCommand.h"

namespace Brevanteclor {
namespace Vyk {

class AnnotationController;
class StampAnnotationViewItem;

class RotateAnnotationCommand : public SignedDocChangeStateUndoCommand {
public:
  // item: the turned stamp's item, used by the first redo only.
  RotateAnnotationCommand(MainDocView* view, quint32 pageNo, double angle, StampAnnotationViewItem* item,
                          const AnnotationPtr& annotation, const PdfPagePtr& page, AnnotationController* controller);
  void FirstTimeRedoAction() override;
  void UndoAction() override { Refresh(); }
  void RedoAction() override { Refresh(); }
  bool CheckSignedDocEditingAllowance() override;

private:
  void Refresh();

  quint32 m_pageNo;
  double m_angle;
  StampAnnotationViewItem* m_item;
  AnnotationPtr m_annotation;
  // The page's wrapper, kept for the command's life.
  PdfPagePtr m_page;
  AnnotationController* m_controller;
};

} // namespace Vyk
} // namespace Brevanteclor

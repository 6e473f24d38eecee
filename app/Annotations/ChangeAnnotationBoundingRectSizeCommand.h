#pragma once
// Resizes an annotation to the rectangle its resize handles gave; the vertices
// of lines, polylines, polygons and ink strokes scale with the width.
#include "app/Annotations/Annotation.h"
#include "app/Main/UndoCommand.h"

namespace Brevanteclor {
namespace Vyk {

class AnnotationController;

class ChangeAnnotationBoundingRectSizeCommand : public SignedDocChangeStateUndoCommand {
public:
  // page: the page's wrapper, kept for the command's life.
  ChangeAnnotationBoundingRectSizeCommand(MainDocView* view, quint32 pageNo, const RectAUS& rect,
                                          const AnnotationPtr& annotation, const PdfPagePtr& page,
                                          AnnotationController* controller);
  void FirstTimeRedoAction() override;
  void UndoAction() override { Refresh(); }
  void RedoAction() override { Refresh(); }
  bool CheckSignedDocEditingAllowance() override;

  // p relative to the old rectangle's corner, scaled by s, from the new corner.
  static PointAUS ScalePoints(const PointAUS& p, const RectAUS& oldRect, const RectAUS& newRect, double s);

private:
  void Refresh();

  quint32 m_pageNo;
  RectAUS m_rect;
  AnnotationPtr m_annotation;
  PdfPagePtr m_page;
  AnnotationController* m_controller;
};

} // namespace Vyk
} // namespace Brevanteclor

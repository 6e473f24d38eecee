#pragma once
// Gives a line, polyline or polygon new vertices (a line: its two end points).
#include "app/Annotations/Annotation.h"
#include "app/Main/UndoCommand.h"

#include <QPointer>
#include <QVector>

namespace Brevanteclor {
namespace Vyk {

class AnnotationController;
class AnnotationViewItem;

class ShapesCoordinatesChangeCommand : public SignedDocChangeStateUndoCommand {
public:
  // item: the annotation's item when the command was built (null without
  // one); undo and redo find it again.
  ShapesCoordinatesChangeCommand(MainDocView* view, quint32 pageNo, const QVector<PointAUS>& points,
                                 const AnnotationPtr& annotation, AnnotationController* controller,
                                 AnnotationViewItem* item);
  void FirstTimeRedoAction() override;
  void UndoAction() override { Refresh(); }
  void RedoAction() override { Refresh(); }

private:
  void Refresh();
  // The item takes the model's vertices and draws its picture again.
  void ShowOnItem();

  quint32 m_pageNo;
  QVector<PointAUS> m_points;
  AnnotationPtr m_annotation;
  AnnotationController* m_controller;
  // Guarded: an item deleted before the first redo is skipped.
  QPointer<AnnotationViewItem> m_item;
};

} // namespace Vyk
} // namespace Brevanteclor

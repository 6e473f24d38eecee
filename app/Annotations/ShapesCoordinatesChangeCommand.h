#pragma once
// Gives a line, polyline or polygon new vertices (a line: its two end points).
#include "app/Annotations/Annotation.h"
#include "app/Main/UndoCommand.h"

#include <QVector>

namespace Brevanteclor {
namespace Vyk {

class AnnotationController;

class ShapesCoordinatesChangeCommand : public SignedDocChangeStateUndoCommand {
public:
  ShapesCoordinatesChangeCommand(MainDocView* view, quint32 pageNo, const QVector<PointAUS>& points,
                                 const AnnotationPtr& annotation, AnnotationController* controller);
  void FirstTimeRedoAction() override;
  void UndoAction() override { Refresh(); }
  void RedoAction() override { Refresh(); }

private:
  void Refresh();

  quint32 m_pageNo;
  QVector<PointAUS> m_points;
  AnnotationPtr m_annotation;
  AnnotationController* m_controller;
};

} // namespace Vyk
} // namespace Brevanteclor

#include "app/Annotations/ShapesCoordinatesChangeCommand.h"

#include "app/Annotations/AnnotationCommandSteps.h"
#include "app/Annotations/AnnotationController.h"
#include "app/Annotations/AnnotationKinds.h"
#include "app/Annotations/AnnotationViewItem.h"

namespace Brevanteclor {
namespace Vyk {

ShapesCoordinatesChangeCommand::ShapesCoordinatesChangeCommand(MainDocView* view, quint32 pageNo,
                                                               const QVector<PointAUS>& points,
                                                               const AnnotationPtr& annotation,
                                                               AnnotationController* controller,
                                                               AnnotationViewItem* item)
    : SignedDocChangeStateUndoCommand(AnnotationCommandSteps::DocumentOf(view, controller), nullptr, view),
      m_pageNo(pageNo), m_points(points), m_annotation(annotation), m_controller(controller), m_item(item) {}

void ShapesCoordinatesChangeCommand::FirstTimeRedoAction() {
  if (auto line = std::dynamic_pointer_cast<LineAnnotation>(m_annotation)) {
    if (m_points.size() >= 2)
      line->SetCoordinates(SegmentAUS(m_points[0], m_points[1]));
  } else if (auto polyline = std::dynamic_pointer_cast<PolyLineAnnotation>(m_annotation)) {
    polyline->SetPolyLine(m_points);
  } else if (auto polygon = std::dynamic_pointer_cast<PolygonAnnotation>(m_annotation)) {
    polygon->SetPolygon(m_points);
  } else {
    return;
  }
  ShowOnItem();
}

void ShapesCoordinatesChangeCommand::Refresh() {
  m_item = m_controller ? m_controller->FindAnnotationViewItem(m_annotation) : nullptr;
  ShowOnItem();
}

void ShapesCoordinatesChangeCommand::ShowOnItem() {
  // The item takes the model's vertices, then draws its picture from them
  // again (it shows a rendered picture, which the vertices alone leave as it
  // was).
  AnnotationCommandSteps::PushVertices(m_item.data(), m_annotation);
  AnnotationCommandSteps::RefreshItem(m_item.data(), m_annotation, true);
}

} // namespace Vyk
} // namespace Brevanteclor

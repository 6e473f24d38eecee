#include "app/Annotations/ShapesCoordinatesChangeCommand.h"

#include "app/Annotations/AnnotationCommandSteps.h"
#include "app/Annotations/AnnotationController.h"
#include "app/Annotations/AnnotationKinds.h"

namespace Brevanteclor {
namespace Vyk {

ShapesCoordinatesChangeCommand::ShapesCoordinatesChangeCommand(quint32 pageNo, const QVector<PointAUS>& points,
                                                               const AnnotationPtr& annotation,
                                                               AnnotationController* controller)
    : SignedDocChangeStateUndoCommand(controller->GetDocument(), nullptr, controller->GetView()), m_pageNo(pageNo),
      m_points(points), m_annotation(annotation), m_controller(controller) {}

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
  AnnotationCommandSteps::RefreshItem(m_controller, m_annotation, true);
}

void ShapesCoordinatesChangeCommand::Refresh() {
  AnnotationCommandSteps::RefreshItem(m_controller, m_annotation, true);
}

} // namespace Vyk
} // namespace Brevanteclor

#include "app/Annotations/ChangeAnnotationBoundingRectSizeCommand.h"

#include "app/Annotations/AnnotationCommandSteps.h"
#include "app/Annotations/AnnotationController.h"
#include "app/Annotations/AnnotationKinds.h"

namespace Brevanteclor {
namespace Vyk {

ChangeAnnotationBoundingRectSizeCommand::ChangeAnnotationBoundingRectSizeCommand(MainDocView* view, quint32 pageNo,
                                                                                 const RectAUS& rect,
                                                                                 const AnnotationPtr& annotation,
                                                                                 const PdfPagePtr& page,
                                                                                 AnnotationController* controller)
    : SignedDocChangeStateUndoCommand(AnnotationCommandSteps::DocumentOf(view, controller), nullptr, view),
      m_pageNo(pageNo), m_rect(rect), m_annotation(annotation), m_page(page), m_controller(controller) {}

PointAUS ChangeAnnotationBoundingRectSizeCommand::ScalePoints(const PointAUS& p, const RectAUS& oldRect,
                                                              const RectAUS& newRect, double s) {
  PointAUS out;
  out.x = newRect.x + (p.x - oldRect.x) * s;
  out.y = newRect.y + (p.y - oldRect.y) * s;
  return out;
}

void ChangeAnnotationBoundingRectSizeCommand::FirstTimeRedoAction() {
  const RectAUS old = m_annotation->GetBoundingRect();
  // A rectangle without width cannot give a factor: the vertices keep theirs.
  const double s = old.width > 0 ? m_rect.width / old.width : 1.0;
  auto scale = [&](QVector<PointAUS> points) {
    for (PointAUS& p : points)
      p = ScalePoints(p, old, m_rect, s);
    return points;
  };
  if (auto line = std::dynamic_pointer_cast<LineAnnotation>(m_annotation)) {
    const SegmentAUS segment = line->GetCoordinates();
    const SegmentAUS mapped(ScalePoints(segment.start, old, m_rect, s), ScalePoints(segment.end, old, m_rect, s));
    line->SetBoundingRect(m_rect);
    line->SetCoordinates(mapped);
  } else if (auto polyline = std::dynamic_pointer_cast<PolyLineAnnotation>(m_annotation)) {
    const QVector<PointAUS> points = scale(polyline->GetPolyLine());
    polyline->SetBoundingRect(m_rect);
    polyline->SetPolyLine(points);
    AnnotationCommandSteps::PushVertices(m_controller, m_annotation);
  } else if (auto polygon = std::dynamic_pointer_cast<PolygonAnnotation>(m_annotation)) {
    const QVector<PointAUS> points = scale(polygon->GetPolygon());
    polygon->SetBoundingRect(m_rect);
    polygon->SetPolygon(points);
    AnnotationCommandSteps::PushVertices(m_controller, m_annotation);
  } else if (auto ink = std::dynamic_pointer_cast<InkAnnotation>(m_annotation)) {
    QVector<QVector<PointAUS>> lines = ink->GetLines();
    for (QVector<PointAUS>& stroke : lines)
      stroke = scale(stroke);
    ink->SetBoundingRect(m_rect);
    ink->SetLines(lines);
    AnnotationCommandSteps::PushVertices(m_controller, m_annotation);
  } else {
    m_annotation->SetBoundingRect(m_rect);
  }
  AnnotationCommandSteps::RefreshItem(m_controller, m_annotation, true);
}

void ChangeAnnotationBoundingRectSizeCommand::Refresh() {
  AnnotationCommandSteps::RenderIfOtherPage(m_controller, m_pageNo);
  AnnotationCommandSteps::ScrollToCentre(m_controller, m_pageNo, m_annotation->GetBoundingRect());
  AnnotationCommandSteps::RefreshItem(m_controller, m_annotation, true);
  m_controller->SelectParticularAnnotation(m_annotation, true);
}

bool ChangeAnnotationBoundingRectSizeCommand::CheckSignedDocEditingAllowance() {
  if (SignedDocChangeStateUndoCommand::CheckSignedDocEditingAllowance())
    return true;
  AnnotationCommandSteps::RefreshItem(m_controller, m_annotation, false);
  return false;
}

} // namespace Vyk
} // namespace Brevanteclor

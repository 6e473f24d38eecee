#pragma once
// A line on the page: hit along the segment between its end points, or
// along its leader lines and the line drawn between them. While it is
// dragged the preview shows the line with its leader lines and its ending
// symbols, so an arrow is seen to point where it will point.
#include "app/Annotations/GeometricalShapeAnnotations/GeometricalShapeAnnotationViewItem.h"
#include "app/Annotations/GeometricalShapeAnnotations/Line/LineAnnotation.h"

namespace Brevanteclor {
namespace Vyk {

class LineAnnotationViewItem : public GeometricalShapeAnnotationViewItem {
  Q_OBJECT
public:
  LineAnnotationViewItem(const std::shared_ptr<LineAnnotation>& annotation, QGraphicsItem* pageItem,
                         double pixelsPerPoint)
      : GeometricalShapeAnnotationViewItem(annotation, pageItem, pixelsPerPoint), m_model(annotation) {}

  LINE_ENDING_STYLE GetStartStyle() const { return m_startStyle; }
  LINE_ENDING_STYLE GetEndStyle() const { return m_endStyle; }
  int GetPenThickness() const { return m_penThickness; }
  // The ending symbols in item coordinates; empty for None.
  const QPainterPath& GetStartOutline() const { return m_startOutline; }
  const QPainterPath& GetEndOutline() const { return m_endOutline; }

public slots:
  // which 0 is the start, 1 the end; other values change nothing.
  void SetLineEnding(quint32 which, Brevanteclor::Vyk::LINE_ENDING_STYLE style);
  void SetLineEndings(Brevanteclor::Vyk::LINE_ENDING_STYLE start, Brevanteclor::Vyk::LINE_ENDING_STYLE end);
  // Truncated to whole points, as the outlines are reckoned.
  void SetPenThickness(double thickness);

protected:
  QVector<QVector<PointAUS>> ReadStrokes(bool& closed) const override;
  QPainterPath BuildShapeOutline() override;

private:
  void BuildOutlines();

  std::shared_ptr<LineAnnotation> m_model;
  // The segment the line is drawn on (between the leader lines when there
  // are any) and the leader lines, in application user space.
  SegmentAUS m_drawn;
  QVector<SegmentAUS> m_leaders;
  LINE_ENDING_STYLE m_startStyle = LINE_ENDING_NONE;
  LINE_ENDING_STYLE m_endStyle = LINE_ENDING_NONE;
  int m_penThickness = 1;
  QPainterPath m_startOutline;
  QPainterPath m_endOutline;
};

} // namespace Vyk
} // namespace Brevanteclor

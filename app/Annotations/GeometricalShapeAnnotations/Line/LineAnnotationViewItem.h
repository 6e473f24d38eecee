#pragma once
// A line on the page: hit along the segment between its end points, or
// along its leader lines and the line drawn between them. While it is
// dragged the preview shows the line with its leader lines and its ending
// symbols, so an arrow is seen to point where it will point.
#include "app/Annotations/GeometricalShapeAnnotations/GeometricalShapeAnnotationViewItem.h"
#include "app/Annotations/GeometricalShapeAnnotations/Line/LineAnnotation.h"

namespace Brevanteclor {
namespace Vyk {

class LineAnnotationPrediction;

class LineAnnotationViewItem : public GeometricalShapeAnnotationViewItem {
  Q_OBJECT
public:
  LineAnnotationViewItem(const std::shared_ptr<LineAnnotation>& annotation, QGraphicsItem* pageItem,
                         QGraphicsItem* parent);

  LINE_ENDING_STYLE GetStartStyle() const { return m_startStyle; }
  LINE_ENDING_STYLE GetEndStyle() const { return m_endStyle; }
  int GetPenThickness() const { return m_penThickness; }
  // The ending symbols in item coordinates; empty for None.
  const QPainterPath& GetStartOutline() const { return m_startOutline; }
  const QPainterPath& GetEndOutline() const { return m_endOutline; }
  // The end points (the model's /L, or what SetCoordinates gave) in item
  // coordinates.
  QLineF GetEndPoints() const;
  // What the line draws, in item coordinates: its end points, both ends of
  // each leader line and the ending symbols (a circle by its box), grown on
  // every side by the pen thickness. A new ending or thickness makes it the
  // item's rectangle.
  QRectF GetOutlineRect() const;
  // The end points as the model holds them, without reading them back.
  void SetCoordinates(const SegmentAUS& segment) { SetCoordinates(segment.start, segment.end); }

signals:
  // For a page number, new end points, a new rectangle and the item.
  void LineCoordindatesChanged(quint32 page, Brevanteclor::Vyk::SegmentAUS segment, Brevanteclor::Vyk::RectAUS rect,
                               LineAnnotationViewItem* item);

public slots:
  // which 0 is the start, 1 the end; other values change nothing.
  void SetLineEnding(quint32 which, Brevanteclor::Vyk::LINE_ENDING_STYLE style);
  void SetLineEndings(Brevanteclor::Vyk::LINE_ENDING_STYLE start, Brevanteclor::Vyk::LINE_ENDING_STYLE end);
  // Truncated to whole points, as the outlines are reckoned.
  void SetPenThickness(double thickness) override;
  // The end points just written (application user space): the item goes onto
  // the model's rectangle and hits and draws its symbols along them; the
  // leader lines and the preview's outline stay as they were.
  void SetCoordinates(Brevanteclor::Vyk::PointAUS start, Brevanteclor::Vyk::PointAUS end);

protected:
  QVector<QVector<PointAUS>> ReadStrokes(bool& closed) const override;
  void LayOutShape() override;

private:
  void BuildOutlines();
  // The ending symbols rebuilt, then the item's rectangle made the one they
  // give with the line and its leader lines.
  void FitToOutlines();

  std::shared_ptr<LineAnnotation> m_model;
  LineAnnotationPrediction* m_linePrediction = nullptr;
  // The segment the line is drawn on (between the leader lines when there
  // are any) and the leader lines, in application user space.
  SegmentAUS m_drawn;
  SegmentAUS m_ends;
  QVector<SegmentAUS> m_leaders;
  LINE_ENDING_STYLE m_startStyle = LINE_ENDING_NONE;
  LINE_ENDING_STYLE m_endStyle = LINE_ENDING_NONE;
  QPainterPath m_startOutline;
  QPainterPath m_endOutline;
};

} // namespace Vyk
} // namespace Brevanteclor

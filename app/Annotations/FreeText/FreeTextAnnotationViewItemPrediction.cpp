#include "app/Annotations/FreeText/FreeTextAnnotationViewItemPrediction.h"

#include "app/Annotations/AnnotationGeometry.h"
#include "app/Annotations/FreeText/FreeTextAnnotationViewItem.h"

#include <QPainter>
#include <QPen>

namespace Brevanteclor {
namespace Vyk {

FreeTextAnnotationViewItemPrediction::FreeTextAnnotationViewItemPrediction(const FreeTextAnnotationPtr& model,
                                                                           QGraphicsItem* parent)
    : AnnotationViewPrediciton(parent), annotation(model) {
  QGraphicsObject* owner = parent ? parent->toGraphicsObject() : nullptr;
  if (auto* item = qobject_cast<FreeTextAnnotationViewItem*>(owner)) {
    const RectAltAUS inner = annotation->GetInnerRect();
    editRect = mapRectFromParent(
        item->MapRectFromUserSpace(RectAUS(inner.x1, inner.y1, inner.x2 - inner.x1, inner.y2 - inner.y1)));
    calloutLine = mapFromParent(item->MapPolygonFromUserSpace(annotation->GetCalloutCoordinates()));
    QPolygonF corners = calloutLine;
    corners << editRect.topLeft() << editRect.bottomRight();
    bounds = corners.boundingRect();
  }
  borderDashPattern = annotation->GetBorderDashPattern();
  borderLineWidth = annotation->GetBorderLineWidth();
  lineEndingStyle = annotation->GetLineEndingStyle();
}

void FreeTextAnnotationViewItemPrediction::SetVisible(bool visible) {
  showFrame = visible;
  showCallout = visible;
  setVisible(true);
  update();
}

void FreeTextAnnotationViewItemPrediction::SetBoundingRect(const QRectF&) { setTransform(QTransform()); }

void FreeTextAnnotationViewItemPrediction::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  painter->setRenderHint(QPainter::Antialiasing, false);
  painter->setClipRect(bounds.adjusted(-1, -1, 1, 1));
  QPen pen(Qt::blue);
  pen.setCosmetic(true);
  pen.setStyle(Qt::DashLine);
  pen.setCapStyle(Qt::RoundCap);
  pen.setWidthF(GetPenWidth());
  if (!borderDashPattern.dashes.isEmpty())
    pen.setDashPattern(QVector<qreal>(borderDashPattern.dashes.begin(), borderDashPattern.dashes.end()));
  pen.setDashOffset(borderDashPattern.phase);
  painter->setPen(pen);
  painter->setBrush(Qt::NoBrush);
  if (showFrame)
    painter->drawRect(editRect);
  if (!showCallout || calloutLine.size() < 2 || calloutLine.size() > 3)
    return;
  painter->drawPolyline(calloutLine);
  const QPolygonF ending =
      GetLineEndingPolygon(QLineF(calloutLine[0], calloutLine[1]), lineEndingStyle, borderLineWidth, 9.0);
  switch (lineEndingStyle) {
  case LINE_ENDING_SQUARE:
  case LINE_ENDING_DIAMOND:
  case LINE_ENDING_CLOSED_ARROW:
  case LINE_ENDING_R_CLOSED_ARROW: painter->drawPolygon(ending); break;
  case LINE_ENDING_OPEN_ARROW:
  case LINE_ENDING_BUTT:
  case LINE_ENDING_R_OPEN_ARROW:
  case LINE_ENDING_SLASH: painter->drawPolyline(ending); break;
  case LINE_ENDING_CIRCLE:
    if (ending.size() == 2)
      painter->drawEllipse(ending[0], ending[1].x(), ending[1].y());
    break;
  default: break;
  }
}

} // namespace Vyk
} // namespace Brevanteclor

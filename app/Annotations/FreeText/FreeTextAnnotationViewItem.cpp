#include "app/Annotations/FreeText/FreeTextAnnotationViewItem.h"

#include "app/Annotations/AnnotationGeometry.h"
#include "app/Annotations/FreeText/FreeTextAnnotationViewItemPrediction.h"

#include <QCursor>
#include <QPolygonF>

#include <QPainter>

namespace Brevanteclor {
namespace Vyk {

FreeTextAnnotationViewItem::FreeTextAnnotationViewItem(const FreeTextAnnotationPtr& freeText, QGraphicsItem* pageItem,
                                                       QGraphicsItem* parent)
    : MarkupAnnotationViewItem(freeText, pageItem, parent), m_freeText(freeText) {
  m_outline = new FreeTextAnnotationViewItemPrediction(freeText, this);
  AttachPrediction(m_outline);
}

void FreeTextAnnotationViewItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  const QImage& image = backgroundImages[m_state];
  painter->drawImage(QRectF(qRound(rect.x()), qRound(rect.y()), qRound(rect.width()), qRound(rect.height())), image,
                     QRectF(0, 0, image.width(), image.height()));
  PaintFrame(painter);
}

QPainterPath FreeTextAnnotationViewItem::shape() const {
  QPainterPath path;
  path.addRect(rect);
  return path;
}

QPainterPath FreeTextAnnotationViewItem::GetOutlinePath() const {
  QPainterPath path;
  const RectAltAUS inner = m_freeText->GetInnerRect();
  const QRectF box = MapRectFromUserSpace(RectAUS(inner.x1, inner.y1, inner.x2 - inner.x1, inner.y2 - inner.y1));
  // A box the library could not give is drawn as the whole rectangle.
  path.addRect(box.isEmpty() ? rect : box);
  const QVector<PointAUS> callout = m_freeText->GetCalloutCoordinates();
  if (callout.size() >= 2 && callout.size() <= 3) {
    const QPolygonF line = MapPolygonFromUserSpace(callout);
    path.addPolygon(line);
    // The ending sits on the callout's first point, turned along its first
    // segment, sized as line items size theirs.
    path.addPath(GetLineEndingPath(QLineF(line[0], line[1]), m_freeText->GetLineEndingStyle(),
                                   m_freeText->GetBorderLineWidth(), 9.0));
  }
  return path;
}

void FreeTextAnnotationViewItem::hoverMoveEvent(QGraphicsSceneHoverEvent* event) {
  setCursor(Qt::ArrowCursor);
  AnnotationViewItem::hoverMoveEvent(event);
}

void FreeTextAnnotationViewItem::mousePressEvent(QGraphicsSceneMouseEvent* event) {
  if (event->button() == Qt::LeftButton && IsSelected() && !PressesGoToPage()) {
    setCursor(Qt::SizeAllCursor);
    // The model is read once per drag, not on every move.
    m_outline->SetBoxAndCallout(GetOutlinePath());
  }
  AnnotationViewItem::mousePressEvent(event);
}

void FreeTextAnnotationViewItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
  if (!IsSelected() || event->buttons() != Qt::LeftButton)
    return;
  // The common drag keeps the rectangle on the page; the text box and
  // callout follow it by the same offset.
  AnnotationViewItem::mouseMoveEvent(event);
}

void FreeTextAnnotationViewItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
  setCursor(Qt::ArrowCursor);
  m_outline->SetBoxAndCallout(QPainterPath());
  AnnotationViewItem::mouseReleaseEvent(event);
}

} // namespace Vyk
} // namespace Brevanteclor

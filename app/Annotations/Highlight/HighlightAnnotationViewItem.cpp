/*
 * Paints a highlight by multiplying its appearance with the page beneath, then draws the frame in
 * the normal way. Bounds and hover handling are the base class's, passed on unchanged.
 */
#include "app/Annotations/Highlight/HighlightAnnotationViewItem.h"

#include <QPainter>

namespace Brevanteclor {
namespace Vyk {

HighlightAnnotationViewItem::HighlightAnnotationViewItem(const HighlightAnnotationPtr& annotation,
                                                         QGraphicsItem* pageItem, QGraphicsItem* parent)
    : MarkupAnnotationViewItem(annotation, pageItem, parent), m_highlight(annotation) {}

void HighlightAnnotationViewItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  painter->save();
  // Multiplying can only darken: white in the appearance leaves the page as it was, and black text
  // stays black.
  painter->setCompositionMode(QPainter::CompositionMode_Multiply);
  PaintAppearance(painter);
  // Restored before the frame is painted, or the frame would be multiplied into the page too.
  painter->restore();
  PaintFrame(painter);
}

QRectF HighlightAnnotationViewItem::boundingRect() const { return MarkupAnnotationViewItem::boundingRect(); }

void HighlightAnnotationViewItem::hoverEnterEvent(QGraphicsSceneHoverEvent* event) {
  MarkupAnnotationViewItem::hoverEnterEvent(event);
}

void HighlightAnnotationViewItem::hoverLeaveEvent(QGraphicsSceneHoverEvent* event) {
  MarkupAnnotationViewItem::hoverLeaveEvent(event);
}

} // namespace Vyk
} // namespace Brevanteclor

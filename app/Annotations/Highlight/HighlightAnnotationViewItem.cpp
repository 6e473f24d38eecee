#include "app/Annotations/Highlight/HighlightAnnotationViewItem.h"

#include <QPainter>

namespace Brevanteclor {
namespace Vyk {

HighlightAnnotationViewItem::HighlightAnnotationViewItem(const HighlightAnnotationPtr& annotation,
                                                         QGraphicsItem* pageItem, QGraphicsItem* parent)
    : MarkupAnnotationViewItem(annotation, pageItem, parent), m_highlight(annotation) {}

void HighlightAnnotationViewItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  painter->save();
  painter->setCompositionMode(QPainter::CompositionMode_Multiply);
  PaintAppearance(painter);
  painter->restore();
  PaintFrame(painter);
}

} // namespace Vyk
} // namespace Brevanteclor

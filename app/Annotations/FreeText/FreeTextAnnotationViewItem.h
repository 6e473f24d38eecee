#pragma once
// The on-page box of a free-text annotation, showing the appearance the PDF
// library draws. Its text is edited in the pop-up note, as for any markup.
// A selected box is moved by dragging it with the left button alone; the
// outline then shows the text box and the callout line, kept on the page.
// Only the annotation's rectangle is hit, never the margin around it.
#include "app/Annotations/FreeText/FreeTextAnnotation.h"
#include "app/Annotations/MarkupAnnotationViewItem.h"

#include <QPainterPath>
#include <QPointF>

namespace Brevanteclor {
namespace Vyk {

class FreeTextAnnotationViewItem : public MarkupAnnotationViewItem {
  Q_OBJECT
public:
  FreeTextAnnotationViewItem(const FreeTextAnnotationPtr& freeText, QGraphicsItem* pageItem, QGraphicsItem* parent);

  // The picture of the pointer's state fills the item's rectangle, then the
  // frame.
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
  QPainterPath shape() const override;

protected:
  void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;
  void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
  // Where the drag started: the outline's top-left corner in the
  // coordinates of the item's parent.
  QPointF pressPoint;
  FreeTextAnnotationPtr freeTextAnnotation;
};

} // namespace Vyk
} // namespace Brevanteclor

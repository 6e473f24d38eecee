#pragma once
// The on-page box of a free-text annotation, showing the appearance the PDF
// library draws. Its text is edited in the pop-up note, as for any markup.
// A selected box is moved by dragging it with the left button alone; the
// outline then shows the text box and the callout line, kept on the page.
// Only the annotation's rectangle is hit, never the margin around it.
#include "app/Annotations/MarkupAnnotationViewItem.h"
#include "app/Annotations/FreeText/FreeTextAnnotation.h"

#include <QPainterPath>

namespace Brevanteclor {
namespace Vyk {

class FreeTextAnnotationViewItemPrediction;

class FreeTextAnnotationViewItem : public MarkupAnnotationViewItem {
  Q_OBJECT
public:
  FreeTextAnnotationViewItem(const FreeTextAnnotationPtr& freeText, QGraphicsItem* pageItem, QGraphicsItem* parent);

  bool IsMovable() const override { return true; }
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
  // The drag outline at rest, in item coordinates: the text box and, with a
  // callout, its line.
  QPainterPath GetOutlinePath() const;

  FreeTextAnnotationPtr m_freeText;
  FreeTextAnnotationViewItemPrediction* m_outline;
};

} // namespace Vyk
} // namespace Brevanteclor

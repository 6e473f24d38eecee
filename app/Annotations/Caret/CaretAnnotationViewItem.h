#pragma once
// The on-page mark of a caret. It is never resized; a selected caret is
// moved by dragging it with the left button alone, its outline kept on the
// page; the pointer shows the move cursor from the press to the release.
#include "app/Annotations/MarkupAnnotationViewItem.h"
#include "app/Annotations/Caret/CaretAnnotation.h"

namespace Brevanteclor {
namespace Vyk {

class CaretAnnotationPrediction;

class CaretAnnotationViewItem : public MarkupAnnotationViewItem {
  Q_OBJECT
public:
  CaretAnnotationViewItem(const CaretAnnotationPtr& caret, QGraphicsItem* pageItem, QGraphicsItem* parent);

  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

public slots:
  // The move command places the caret on its new rectangle.
  void SetBorderRect(const RectAUS& rect) override { MarkupAnnotationViewItem::SetBorderRect(rect); }

protected:
  void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
  // The outline's top-left corner, carried by the drag so far, in the
  // coordinates of the item's parent.
  QPointF OutlineCorner() const;

  CaretAnnotationPtr m_caret;
  QPointF m_pressPoint;
  CaretAnnotationPrediction* m_preview;
};

} // namespace Vyk
} // namespace Brevanteclor

#pragma once
// The on-page mark of a caret. It is never resized; a selected caret is
// moved by dragging it with the left button alone, its outline kept on the
// page; the pointer shows the move cursor from the press to the release.
#include "app/Annotations/MarkupAnnotationViewItem.h"
#include "app/Annotations/Caret/CaretAnnotation.h"

namespace Brevanteclor {
namespace Vyk {

class CaretAnnotationViewItem : public MarkupAnnotationViewItem {
  Q_OBJECT
public:
  CaretAnnotationViewItem(const CaretAnnotationPtr& caret, QGraphicsItem* pageItem, QGraphicsItem* parent);

  bool IsMovable() const override { return true; }
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
  void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
  CaretAnnotationPtr m_caret;
};

} // namespace Vyk
} // namespace Brevanteclor

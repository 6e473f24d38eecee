#pragma once
// The on-page icon of a sticky note. A selected icon is moved by dragging it
// with the left button alone: the outline follows each step of the pointer
// but never leaves the page, so after running into an edge it turns back
// with the pointer at once; the pointer shows the move cursor from the press
// to the release. It reads upright
// on screen however the view turns the page. Its text and replies
// are read and written in the pop-up note.
#include "app/Annotations/MarkupAnnotationViewItem.h"
#include "app/Annotations/StickyNote/StickyNoteAnnotation.h"

namespace Brevanteclor {
namespace Vyk {

class StickyNoteAnnotationViewItem : public MarkupAnnotationViewItem {
  Q_OBJECT
public:
  StickyNoteAnnotationViewItem(const StickyNoteAnnotationPtr& note, QGraphicsItem* pageItem, QGraphicsItem* parent);

  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
  void SetSize(qreal width, qreal height) override { MarkupAnnotationViewItem::SetSize(width, height); }

public slots:
  void SetBorderRect(const RectAUS& rect) override { MarkupAnnotationViewItem::SetBorderRect(rect); }
  // The icon keeps upright on screen while the view turns the page.
  void UpdateTotalRotation() override { KeepUprightOnScreen(); }

protected:
  void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override { MarkupAnnotationViewItem::hoverEnterEvent(event); }
  void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override { MarkupAnnotationViewItem::hoverLeaveEvent(event); }
  // The tool tip stays as the entry showed it.
  void hoverMoveEvent(QGraphicsSceneHoverEvent*) override {}
  void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
  // The preview's top-left corner, in page-item pixels.
  QPointF PreviewTopLeft() const;

  // The tests read the typed model the item was made with.
  friend struct StickyNoteAnnotationViewItemProbe;

  StickyNoteAnnotationPtr annotation;
  QPointF pressTopLeft;
  // Where the drag has carried the preview so far, in page-item pixels.
  QPointF previewShift;
};

} // namespace Vyk
} // namespace Brevanteclor

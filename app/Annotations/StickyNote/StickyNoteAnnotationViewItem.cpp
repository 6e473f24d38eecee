#include "app/Annotations/StickyNote/StickyNoteAnnotationViewItem.h"
#include "app/Views/BasicPageItem.h"

#include "app/Annotations/StickyNote/StickyNoteAnnotationPrediction.h"

#include <QCursor>
#include <QGraphicsSceneMouseEvent>
#include <QLineF>
#include <algorithm>

namespace Brevanteclor {
namespace Vyk {

StickyNoteAnnotationViewItem::StickyNoteAnnotationViewItem(const StickyNoteAnnotationPtr& note, QGraphicsItem* pageItem,
                                                           QGraphicsItem* parent)
    : MarkupAnnotationViewItem(note, pageItem, parent), annotation(note) {
  AttachPrediction(new StickyNoteAnnotationPrediction(note, this));
  SetItemAcceptHoverEvents(true);
  // A page already turned when the icon is made.
  KeepUprightOnScreen();
}

void StickyNoteAnnotationViewItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  // The picture of the pointer's state, then the frame. The picture goes
  // onto the area the icon's artwork covers, not onto the Rect: a note drawn
  // from its keys has its icon at the icon's own size, and squeezed into a
  // Rect of another size it would show other than the page draws it.
  PaintAppearance(painter);
  PaintFrame(painter);
}

QPointF StickyNoteAnnotationViewItem::PreviewTopLeft() const {
  // The outline's rectangle, without the room its pen takes beyond it.
  const AnnotationViewPrediciton* preview = GetPrediction();
  return mapToParent(preview->mapToParent(preview->GetOutline().boundingRect().topLeft()));
}

void StickyNoteAnnotationViewItem::mousePressEvent(QGraphicsSceneMouseEvent* event) {
  if (event->button() == Qt::LeftButton && GetPrediction()) {
    previewShift = QPointF();
    pressTopLeft = PreviewTopLeft();
    if (IsSelected())
      setCursor(Qt::SizeAllCursor);
  }
  AnnotationViewItem::mousePressEvent(event);
}

void StickyNoteAnnotationViewItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
  // The first click chooses the note; only a chosen note is dragged, so a
  // click that slips does not move it.
  AnnotationViewPrediciton* preview = GetPrediction();
  if (!IsSelected() || event->buttons() != Qt::LeftButton || !preview || !GetPageItem())
    return;
  DragIconPreview(event, preview, previewShift);
}

void StickyNoteAnnotationViewItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
  AnnotationViewPrediciton* preview = GetPrediction();
  bool moved = false;
  QPointF offset;
  if (preview && IsSelected() && event->button() == Qt::LeftButton) {
    const QPointF current = PreviewTopLeft();
    moved = QLineF(pressTopLeft, current).length() >= 1.0;
    offset = (current - pressTopLeft) / BasicPageItem::GetPixelsPerPoint();
  }
  // The drag's transform goes too, not only the rectangle: placing the item
  // lays the preview on its new rectangle as it is, so a transform kept
  // would carry the outline, and the page-edge stop of the next drag, off
  // the icon.
  if (preview)
    preview->Rest();
  previewShift = QPointF();
  if (moved) {
    preview->SetBoundingRect(preview->mapRectFromParent(GetRect()));
    EmitMoveOperation(OffsetAUS(offset.x(), offset.y()));
  }
  setCursor(Qt::ArrowCursor);
  AnnotationViewItem::mouseReleaseEvent(event);
}

} // namespace Vyk
} // namespace Brevanteclor

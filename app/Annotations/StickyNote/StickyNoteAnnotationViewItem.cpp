#include "app/Annotations/StickyNote/StickyNoteAnnotationViewItem.h"

#include "app/Annotations/StickyNote/StickyNoteAnnotationPrediction.h"

#include <QCursor>

namespace Brevanteclor {
namespace Vyk {

StickyNoteAnnotationViewItem::StickyNoteAnnotationViewItem(const StickyNoteAnnotationPtr& note, QGraphicsItem* pageItem,
                                                           double pixelsPerPoint)
    : MarkupAnnotationViewItem(note, pageItem, pixelsPerPoint), note(note) {
  AttachPrediction(new StickyNoteAnnotationPrediction(note, this));
  // A page already turned when the icon is made.
  KeepUprightOnScreen();
}

void StickyNoteAnnotationViewItem::mousePressEvent(QGraphicsSceneMouseEvent* event) {
  if (event->button() == Qt::LeftButton && IsSelected() && !PressesGoToPage())
    setCursor(Qt::SizeAllCursor);
  AnnotationViewItem::mousePressEvent(event);
}

void StickyNoteAnnotationViewItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
  // The first click chooses the note; only a chosen note is dragged, so a
  // click that slips does not move it.
  if (!IsSelected() || event->buttons() != Qt::LeftButton)
    return;
  AnnotationViewItem::mouseMoveEvent(event);
}

void StickyNoteAnnotationViewItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
  setCursor(Qt::ArrowCursor);
  AnnotationViewItem::mouseReleaseEvent(event);
}

} // namespace Vyk
} // namespace Brevanteclor

/*
 * Keeps the drag outline of an attachment's icon as one rectangle in its own coordinates, which
 * serves as bounds, outline and painted shape alike. It starts from the parent icon and is
 * replaced through SetBoundingRect.
 */
#include "app/Annotations/FileAttachment/FileAttachmentAnnotationPrediction.h"

#include "app/Annotations/DashedPreviewOutline.h"
#include "app/Annotations/FileAttachment/FileAttachmentAnnotationViewItem.h"

#include <QPainter>

namespace Brevanteclor {
namespace Vyk {

FileAttachmentAnnotationPrediction::FileAttachmentAnnotationPrediction(const FileAttachmentAnnotationPtr& annotation,
                                                                       QGraphicsItem* parent)
    : AnnotationViewPrediciton(parent), m_annotation(annotation) {
  // Built on its icon, it starts on the icon's rectangle.
  if (auto* item = dynamic_cast<FileAttachmentAnnotationViewItem*>(parent))
    m_rect = mapRectFromParent(item->GetRect());
}

void FileAttachmentAnnotationPrediction::SetBoundingRect(const QRectF& rect) {
  // Must come before m_rect changes: boundingRect returns m_rect, and the scene has to note the
  // old area first.
  prepareGeometryChange();
  m_rect = rect;
  update();
}

// The icon's item measures a drag from this path's top-left corner, so it holds the bare rectangle
// without pen width.
QPainterPath FileAttachmentAnnotationPrediction::GetOutline() const {
  QPainterPath path;
  path.addRect(m_rect);
  return path;
}

void FileAttachmentAnnotationPrediction::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  PaintDashedPreviewOutline(painter, m_rect, GetPenWidth());
}

} // namespace Vyk
} // namespace Brevanteclor

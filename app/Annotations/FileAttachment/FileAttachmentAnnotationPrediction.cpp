#include "app/Annotations/FileAttachment/FileAttachmentAnnotationPrediction.h"

namespace Brevanteclor {
namespace Vyk {

FileAttachmentAnnotationPrediction::FileAttachmentAnnotationPrediction(const FileAttachmentAnnotationPtr& annotation,
                                                                       QGraphicsItem* parent)
    : AnnotationViewPrediciton(parent), m_annotation(annotation) {}

void FileAttachmentAnnotationPrediction::SetBoundingRect(const QRectF& rect) {
  prepareGeometryChange();
  m_rect = rect;
  update();
}

QPainterPath FileAttachmentAnnotationPrediction::GetOutline() const {
  QPainterPath path;
  path.addRect(m_rect);
  return path;
}

void FileAttachmentAnnotationPrediction::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  DrawOutline(painter);
}

} // namespace Vyk
} // namespace Brevanteclor

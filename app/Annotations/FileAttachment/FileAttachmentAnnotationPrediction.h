#pragma once
// The dashed rectangle that follows the pointer while an attachment's icon is dragged.
#include "app/Annotations/AnnotationViewPrediciton.h"
#include "app/Annotations/FileAttachment/FileAttachmentAnnotation.h"

namespace Brevanteclor {
namespace Vyk {

class FileAttachmentAnnotationPrediction : public AnnotationViewPrediciton {
  Q_OBJECT
public:
  FileAttachmentAnnotationPrediction(const FileAttachmentAnnotationPtr& annotation, QGraphicsItem* parent);

  void SetBoundingRect(const QRectF& rect) override;
  QPainterPath GetOutline() const override;
  QRectF boundingRect() const override { return m_rect; }
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
  FileAttachmentAnnotationPtr m_annotation;
  QRectF m_rect;
};

} // namespace Vyk
} // namespace Brevanteclor

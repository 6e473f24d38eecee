#pragma once
// The dashed rectangle that follows the pointer while a sound's icon is dragged.
#include "app/Annotations/AnnotationViewPrediciton.h"
#include "app/Annotations/Sound/SoundAnnotation.h"

namespace Brevanteclor {
namespace Vyk {

class SoundAnnotationPrediciton : public AnnotationViewPrediciton {
  Q_OBJECT
public:
  SoundAnnotationPrediciton(const SoundAnnotationPtr& annotation, QGraphicsItem* parent);

  void SetBoundingRect(const QRectF& rect) override;
  QRectF boundingRect() const override { return m_rect; }
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
  QRectF m_rect;
  SoundAnnotationPtr m_annotation;
};

} // namespace Vyk
} // namespace Brevanteclor

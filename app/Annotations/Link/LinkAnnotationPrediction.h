#pragma once
// A dashed blue outline on a link's rectangle. Links are neither moved nor
// resized, so their items attach none of their own; one attached to a link
// item starts on that item's rectangle and is kept on it by its placing.
#include "app/Annotations/AnnotationViewPrediciton.h"
#include "app/Annotations/Link/LinkAnnotation.h"

namespace Brevanteclor {
namespace Vyk {

class LinkAnnotationPrediction : public AnnotationViewPrediciton {
  Q_OBJECT
public:
  LinkAnnotationPrediction(const LinkAnnotationPtr& annotation, QGraphicsItem* parent);

  void SetSize(qreal width, qreal height) override;
  QRectF boundingRect() const override { return m_rect; }
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

public slots:
  void SetBoundingRect(const QRectF& rect) override;

private:
  QRectF m_rect;
  LinkAnnotationPtr m_annotation;
};

} // namespace Vyk
} // namespace Brevanteclor

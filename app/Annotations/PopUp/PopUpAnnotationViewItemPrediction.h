#pragma once
// The dashed rectangle that shows where a pop-up note's window will go
// while its edge is dragged.
#include "app/Annotations/AnnotationViewPrediciton.h"

namespace Brevanteclor {
namespace Vyk {

class PopUpAnnotationViewItemPrediction : public AnnotationViewPrediciton {
  Q_OBJECT
public:
  explicit PopUpAnnotationViewItemPrediction(QGraphicsItem* parent);

  void SetSize(qreal width, qreal height) override;
  void SetBoundingRect(const QRectF& rect) override;
  QPainterPath GetOutline() const override;
  QRectF boundingRect() const override { return OutlineBounds(); }
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
  QRectF m_rect;
};

} // namespace Vyk
} // namespace Brevanteclor

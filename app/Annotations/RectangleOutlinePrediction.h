#pragma once
// A preview that is a rectangle drawn with the preview's blue cosmetic pen
// in a style of the kind's choosing (links dashed, screens solid).
#include "app/Annotations/AnnotationViewPrediciton.h"

namespace Brevanteclor {
namespace Vyk {

class RectangleOutlinePrediction : public AnnotationViewPrediciton {
  Q_OBJECT
public:
  RectangleOutlinePrediction(Qt::PenStyle style, QGraphicsItem* parent);

  QRectF GetRect() const { return m_rect; }
  Qt::PenStyle GetPenStyle() const { return m_style; }
  void SetSize(qreal width, qreal height) override;
  QPainterPath GetOutline() const override;
  QRectF boundingRect() const override { return m_rect; }
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

public slots:
  void SetBoundingRect(const QRectF& rect) override;

private:
  Qt::PenStyle m_style;
  QRectF m_rect;
};

} // namespace Vyk
} // namespace Brevanteclor

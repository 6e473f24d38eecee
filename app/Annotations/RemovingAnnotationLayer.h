#pragma once
// A transparent item over the whole scene that carries the eraser cursor
// while the delete tool is chosen. It takes no presses or hovers, so they
// still reach the annotation items under it (their red delete frame, the
// click that deletes), while the view shows its cursor wherever it lies.
#include <QGraphicsObject>

namespace Brevanteclor {
namespace Vyk {

class RemovingAnnotationLayer : public QGraphicsObject {
  Q_OBJECT
public:
  RemovingAnnotationLayer(QGraphicsItem* parent);

  QRectF boundingRect() const override { return m_layerRect; }
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

public slots:
  void SetBoundingRect(const QRectF& rect);

private:
  QRectF m_layerRect;
};

} // namespace Vyk
} // namespace Brevanteclor

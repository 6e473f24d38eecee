#pragma once
// Spans the whole scene under the pages while the hand tool is active: a press
// between or on the pages (that nothing on the page takes) starts a drag.
#include <QGraphicsObject>

namespace Brevanteclor {
namespace Vyk {

class HandToolCoverItem : public QGraphicsObject {
  Q_OBJECT
public:
  explicit HandToolCoverItem(QGraphicsItem* parent = nullptr);
  QRectF boundingRect() const override { return m_rect; }
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

signals:
  void MousePressed(QPointF scenePoint);
  void MouseReleased(QPointF scenePoint);

public slots:
  void SetBoundingRect(const QRectF& rect);

protected:
  void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
  QRectF m_rect;
};

} // namespace Vyk
} // namespace Brevanteclor

#pragma once
// Spans the whole scene under the pages while the hand tool is active: a press
// between or on the pages (that nothing on the page takes) starts a drag.
// The document view does not place it: DocumentTabView takes the hand's
// press, moves and release through its event filter on the graphics view, so
// that one path serves the pages, the gaps between them and the scroll area,
// and the page items show the tool's pointer themselves. It is kept, tested,
// as the scene-item form of the tool for a view without that filter.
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

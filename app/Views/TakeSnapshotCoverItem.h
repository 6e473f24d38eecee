#pragma once
// Spans the whole scene above the pages while the snapshot tool is active, so
// every press starts a snapshot rectangle and none reaches the pages.
#include <QGraphicsObject>

namespace Brevanteclor {
namespace Vyk {

class TakeSnapshotCoverItem : public QGraphicsObject {
  Q_OBJECT
public:
  explicit TakeSnapshotCoverItem(QGraphicsItem* parent = nullptr);
  QRectF boundingRect() const override { return m_rect; }
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

signals:
  void MousePressed(QPoint point);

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

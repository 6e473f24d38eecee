#pragma once
// Spans the whole scene above the pages while the snapshot tool is active, so
// every press starts a snapshot rectangle and none reaches the pages.
// The document view does not place it: DocumentTabView hands the snapshot's
// press to SnapshotDocViewMouseHandler through its event filter on the
// graphics view (the same path as the hand tool's). It is kept, tested, as
// the scene-item form of the tool for a view without that filter.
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

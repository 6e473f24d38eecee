#pragma once
// Several selected annotations of one page held together: a drag moves the
// members' outlines as one (clamped to the page) and, at release, asks for one
// move of every member by the same offset; a Ctrl-click takes a member out.
// The members' own events come to the group while they belong to it.
#include "app/Wrappers/VykUserSpace.h"

#include <QGraphicsItemGroup>
#include <QList>
#include <QObject>
#include <QPainterPath>

class QKeyEvent;

namespace Brevanteclor {
namespace Vyk {

class AnnotationGroupPrediction;
class AnnotationViewItem;

class AnnotationGroupItem : public QObject, public QGraphicsItemGroup {
  Q_OBJECT
public:
  AnnotationGroupItem(QGraphicsItem* pageItem, QGraphicsItem* parent);

  void AddItem(AnnotationViewItem* item);
  // Takes a member out; its outline goes back onto it, wherever a drag left
  // it. Anything that is not a member is left where it is.
  void RemoveItem(AnnotationViewItem* item);
  QList<AnnotationViewItem*> GetItems() const;
  // The first member whose frame holds the point (group coordinates).
  QGraphicsItem* ItemAt(const QPointF& point) const;

  QPainterPath shape() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

signals:
  void KeyPressed(QKeyEvent* event);
  void GroupMoved(AnnotationGroupItem* group, Brevanteclor::Vyk::OffsetAUS offset);
  void ItemClickedWithCtrlOn(AnnotationViewItem* item);

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;
  void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
  QGraphicsItem* pageItem;
  QPointF pressScenePos;
  QPointF releaseScenePos;
  AnnotationGroupPrediction* prediction;
};

} // namespace Vyk
} // namespace Brevanteclor

#pragma once
// A wavy line under text, as the annotation's appearance draws it.
// A text markup lies on the text it marks: it is selected, restyled,
// answered and deleted, never dragged or resized (no preview).
#include "app/Annotations/MarkupAnnotationViewItem.h"
#include "app/Annotations/Squiggly/SquigglyAnnotation.h"

namespace Brevanteclor {
namespace Vyk {

class SquigglyAnnotationViewItem : public MarkupAnnotationViewItem {
  Q_OBJECT
public:
  SquigglyAnnotationViewItem(const SquigglyAnnotationPtr& annotation, QGraphicsItem* pageItem, QGraphicsItem* parent);

  QRectF boundingRect() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
  void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
  void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;

private:
  SquigglyAnnotationPtr m_squiggly;
};

} // namespace Vyk
} // namespace Brevanteclor

#pragma once
// A line through text, as the annotation's appearance draws it.
// A text markup lies on the text it marks: it is selected, restyled,
// answered and deleted, never dragged or resized (no preview).
#include "app/Annotations/MarkupAnnotationViewItem.h"
#include "app/Annotations/StrikeOut/StrikeOutAnnotation.h"

namespace Brevanteclor {
namespace Vyk {

class StrikeOutAnnotationViewItem : public MarkupAnnotationViewItem {
  Q_OBJECT
public:
  StrikeOutAnnotationViewItem(const StrikeOutAnnotationPtr& annotation, QGraphicsItem* pageItem, QGraphicsItem* parent);

  QRectF boundingRect() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
  void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
  void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;

private:
  StrikeOutAnnotationPtr m_strikeOut;
};

} // namespace Vyk
} // namespace Brevanteclor

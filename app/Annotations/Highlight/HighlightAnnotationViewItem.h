#pragma once
// A highlight over text. Its band darkens what lies under it, as a highlighter
// on paper does: the text stays readable through it.
// A text markup lies on the text it marks: it is selected, restyled,
// answered and deleted, never dragged or resized (no preview).
#include "app/Annotations/Highlight/HighlightAnnotation.h"
#include "app/Annotations/MarkupAnnotationViewItem.h"

namespace Brevanteclor {
namespace Vyk {

class HighlightAnnotationViewItem : public MarkupAnnotationViewItem {
  Q_OBJECT
public:
  HighlightAnnotationViewItem(const HighlightAnnotationPtr& annotation, QGraphicsItem* pageItem, QGraphicsItem* parent);

  QRectF boundingRect() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
  void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
  void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;

private:
  HighlightAnnotationPtr m_highlight;
};

} // namespace Vyk
} // namespace Brevanteclor

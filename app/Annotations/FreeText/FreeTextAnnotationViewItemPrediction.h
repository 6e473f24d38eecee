#pragma once
// What follows the pointer while a free-text box is dragged: the dashed
// outline of the text box and of the callout line with its ending. It reads
// the model once, when it is built, in the coordinates of its item at rest;
// a drag carries it by its transform, and hiding it means drawing nothing.
#include "app/Annotations/AnnotationViewPrediciton.h"
#include "app/Annotations/FreeText/FreeTextAnnotation.h"

#include <QPolygonF>
#include <QRectF>

namespace Brevanteclor {
namespace Vyk {

class FreeTextAnnotationViewItemPrediction : public AnnotationViewPrediciton {
  Q_OBJECT
public:
  FreeTextAnnotationViewItemPrediction(const FreeTextAnnotationPtr& annotation, QGraphicsItem* parent);

  void SetVisible(bool visible) override;
  // Drops the translation of the drag just ended: the outline lies on the
  // annotation again (the rectangle itself tells nothing more).
  void SetBoundingRect(const QRectF& rect) override;
  QRectF boundingRect() const override { return bounds; }
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
  FreeTextAnnotationPtr annotation;
  QRectF editRect;
  QRectF bounds;
  QPolygonF calloutLine;
  LINE_ENDING_STYLE lineEndingStyle = LINE_ENDING_NONE;
  DashPattern borderDashPattern;
  qreal borderLineWidth = 0;
  bool showFrame = true;
  bool showCallout = true;
};

} // namespace Vyk
} // namespace Brevanteclor

/*
 * Shows an ink annotation on the page and keeps its preview's strokes in step with its own. The
 * constructor fills the preview straight from the model; later strokes are placed on the item
 * first and then copied across from it.
 */
#include "app/Annotations/GeometricalShapeAnnotations/Ink/InkAnnotationViewItem.h"

#include "app/Annotations/GeometricalShapeAnnotations/Ink/InkAnnotationPrediction.h"
#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "common/Errors.h"

namespace Brevanteclor {
namespace Vyk {

InkAnnotationViewItem::InkAnnotationViewItem(const std::shared_ptr<InkAnnotation>& annotation, QGraphicsItem* pageItem,
                                             QGraphicsItem* parent)
    : GeometricalShapeAnnotationViewItem(annotation, pageItem, parent), m_model(annotation) {
  m_penThickness = TruncatedThickness(annotation->GetBorderLineWidth());
  m_borderDashPattern = annotation->GetBorderDashPattern();
  auto* preview = new InkAnnotationPrediction(annotation, pageItem, parent);
  // The preview carries the strokes as the item stands now; they stay
  // relative to it through a move, and new ones come with UpdateLines.
  QVector<QVector<QPointF>> strokes;
  try {
    for (const LineAUS& line : annotation->GetLines())
      strokes.append(MapPolygonFromUserSpace(line));
  } catch (const KOB::Errors& errors) {
    VYK_LOG << ErrorsToQString(errors);
    // The preview gets all the strokes or none: those mapped before the failure are dropped.
    strokes.clear();
  }
  preview->SetStrokes(strokes);
  WirePrediction(preview);
}

void InkAnnotationViewItem::CopyStrokesToPreview() {
  // The cast gives null when there is no prediction or it is of another class; there is then
  // nothing to copy to.
  auto* preview = qobject_cast<InkAnnotationPrediction*>(GetPrediction());
  if (!preview)
    return;
  QVector<QVector<QPointF>> strokes;
  strokes.reserve(GetStrokes().size());
  for (const QPolygonF& stroke : GetStrokes())
    strokes.append(stroke);
  preview->SetStrokes(strokes);
}

void InkAnnotationViewItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) {
  GeometricalShapeAnnotationViewItem::paint(painter, option, widget);
}

void InkAnnotationViewItem::UpdateLines(const QVector<LineAUS>& lines) {
  // The order matters: the copy takes whatever strokes the item holds, so the item must have the
  // new ones first.
  PlaceOnStrokes(lines, false);
  CopyStrokesToPreview();
}

QVector<QVector<PointAUS>> InkAnnotationViewItem::ReadStrokes(bool& closed) const {
  // Ink strokes are open: the last point is not joined to the first.
  closed = false;
  return m_model->GetLines();
}

} // namespace Vyk
} // namespace Brevanteclor

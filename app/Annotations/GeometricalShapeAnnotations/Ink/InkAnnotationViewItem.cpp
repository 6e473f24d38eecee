#include "app/Annotations/GeometricalShapeAnnotations/Ink/InkAnnotationViewItem.h"

#include "app/Annotations/GeometricalShapeAnnotations/Ink/InkAnnotationPrediction.h"

namespace Brevanteclor {
namespace Vyk {

InkAnnotationViewItem::InkAnnotationViewItem(const std::shared_ptr<InkAnnotation>& annotation, QGraphicsItem* pageItem,
                                             QGraphicsItem* parent)
    : GeometricalShapeAnnotationViewItem(annotation, pageItem, parent), m_model(annotation) {
  m_penThickness = TruncatedThickness(annotation->GetBorderLineWidth());
  m_borderDashPattern = annotation->GetBorderDashPattern();
  auto* preview = new InkAnnotationPrediction(annotation, pageItem, parent);
  WirePrediction(preview);
  preview->SetBorderDashPattern(annotation->GetBorderDashPattern());
  CopyStrokesToPreview();
}

void InkAnnotationViewItem::CopyStrokesToPreview() {
  if (auto* preview = qobject_cast<InkAnnotationPrediction*>(GetPrediction()))
    preview->SetStrokes(GetStrokes());
}

void InkAnnotationViewItem::RenderBackgroundImages() {
  GeometricalShapeAnnotationViewItem::RenderBackgroundImages();
  CopyStrokesToPreview();
}

void InkAnnotationViewItem::SetBorderRect(const RectAUS& rect) {
  GeometricalShapeAnnotationViewItem::SetBorderRect(rect);
  CopyStrokesToPreview();
}

void InkAnnotationViewItem::SetBorderDashPattern(const DashPattern& pattern) {
  GeometricalShapeAnnotationViewItem::SetBorderDashPattern(pattern);
  if (auto* preview = qobject_cast<InkAnnotationPrediction*>(GetPrediction()))
    preview->SetBorderDashPattern(pattern);
}

void InkAnnotationViewItem::UpdateLines(const QVector<LineAUS>& lines) {
  PlaceOnStrokes(lines, false);
  CopyStrokesToPreview();
}

QVector<QVector<PointAUS>> InkAnnotationViewItem::ReadStrokes(bool& closed) const {
  closed = false;
  return m_model->GetLines();
}

} // namespace Vyk
} // namespace Brevanteclor

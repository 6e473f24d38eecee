#include "app/Annotations/GeometricalShapeAnnotations/Stamp/StampAnnotationViewItem.h"

#include "app/Annotations/GeometricalShapeAnnotations/Stamp/StampAnnotationPrediction.h"

#include "app/Wrappers/PdfPage.h"

#include <QLineF>
#include <QPainter>

namespace Brevanteclor {
namespace Vyk {

StampAnnotationViewItem::StampAnnotationViewItem(const std::shared_ptr<StampAnnotation>& annotation,
                                                 QGraphicsItem* pageItem, QGraphicsItem* parent)
    : GeometricalShapeAnnotationViewItem(annotation, pageItem, parent), m_model(annotation) {
  auto* preview = new StampAnnotationPrediction(this, pageItem, parent);
  WirePrediction(preview);
  const bool connected = connect(preview, &RotatableShapeAnnotationPrediction::ChangeRotationRequestEmit, this,
                                 &AnnotationViewItem::OnChangeRotationRequest) &&
                         connect(preview, &RotatableShapeAnnotationPrediction::AnnotationActivated, this,
                                 &AnnotationViewItem::AnnotationActivated);
  Q_ASSERT(connected);
  Q_UNUSED(connected);
  UpdateOrigRectPath();
}

StampAnnotationPrediction* StampAnnotationViewItem::GetStampPrediction() const {
  return static_cast<StampAnnotationPrediction*>(prediction);
}

void StampAnnotationViewItem::UpdateOrigRectPath() {
  PointAUS p1, p2, p3, p4;
  m_model->GetOrigRectPoints(p1, p2, p3, p4);
  bool read = false;
  qreal angle = 0;
  StampAnnotationPrediction* preview = GetStampPrediction();
  m_outline = LayOnTurnedCorners(
      p1, p2, p3, p4,
      [this, &read, &angle] {
        angle = m_model->GetRotate();
        read = true;
        return angle;
      },
      preview);
  // Unreadable corners leave the frame upright on the item's rectangle.
  if (!preview || !(QLineF(p1.x, p1.y, p2.x, p2.y).length() > 0) || !(QLineF(p1.x, p1.y, p3.x, p3.y).length() > 0))
    return;
  // The frame is turned by the page's rotation plus the stamp's own angle
  // (upright when that angle cannot be read), so that a knob let go after
  // whole steps asks for a whole angle.
  const std::shared_ptr<const PdfPage>& page = m_model->GetPdfPage();
  preview->setRotation(read ? (page ? page->GetRotation().degrees : 0) + angle : 0);
  SetRotationMark();
}

void StampAnnotationViewItem::SetSelected(bool selected) { GeometricalShapeAnnotationViewItem::SetSelected(selected); }

void StampAnnotationViewItem::ShowSelectionPreview(bool shown) {
  // Shown while selected, so that its knob can be taken; a turn counts from
  // the angle it is shown at.
  if (StampAnnotationPrediction* preview = GetStampPrediction()) {
    preview->SetVisible(shown);
    if (shown) {
      preview->SetPaintState(1);
      SetRotationMark();
    }
  }
}

void StampAnnotationViewItem::AdjustPredictionOnScale() {
  GeometricalShapeAnnotationViewItem::AdjustPredictionOnScale();
  if (StampAnnotationPrediction* preview = GetStampPrediction())
    preview->ApplyPageScale();
}

QPainterPath StampAnnotationViewItem::shape() const {
  // Unreadable corners leave no outline: the rectangle answers instead.
  if (m_outline.boundingRect().isEmpty())
    return GeometricalShapeAnnotationViewItem::shape();
  QPainterPath path = m_outline;
  // Selected, its corner handles answer too: they reach beyond the outline.
  // United, not added: a handle over the stamp's corner would cancel the
  // corner out under the path's odd-even fill.
  const QPainterPath handles = GetHandlesPath();
  if (!handles.isEmpty())
    path = path.united(handles);
  return path;
}

void StampAnnotationViewItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) {
  if (m_outline.boundingRect().isEmpty()) {
    GeometricalShapeAnnotationViewItem::paint(painter, option, widget);
    return;
  }
  PaintAppearance(painter);
  // The frame goes round the stamp itself.
  QPen pen(GetFrameColor(), GetPenWidth(), Qt::DashLine, Qt::RoundCap);
  pen.setCosmetic(true);
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, true);
  painter->setPen(pen);
  painter->setBrush(Qt::NoBrush);
  painter->drawPath(m_outline);
  painter->restore();
  PaintHandles(painter);
}

qreal StampAnnotationViewItem::RotationRequestValue(qreal delta) const {
  // The frame is shown turned by the page's rotation plus the stamp's own
  // angle: its angle now, less the page's rotation, is the stamp's.
  const std::shared_ptr<const PdfPage>& page = m_model->GetPdfPage();
  return GetRotationMark() + delta - (page ? page->GetRotation().degrees : 0);
}

void StampAnnotationViewItem::EmitRotationOperation(qreal degrees) {
  emit ChangeRotationRequestEmit(GetPageNo(), degrees, this);
}

} // namespace Vyk
} // namespace Brevanteclor

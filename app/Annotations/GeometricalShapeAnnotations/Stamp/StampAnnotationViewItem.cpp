#include "app/Annotations/GeometricalShapeAnnotations/Stamp/StampAnnotationViewItem.h"

#include "app/Annotations/GeometricalShapeAnnotations/Stamp/StampAnnotationPrediction.h"

#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "common/Errors.h"

#include <QPainter>
#include <cmath>

namespace Brevanteclor {
namespace Vyk {

StampAnnotationViewItem::StampAnnotationViewItem(const std::shared_ptr<StampAnnotation>& annotation,
                                                 QGraphicsItem* pageItem, QGraphicsItem* parent)
    : GeometricalShapeAnnotationViewItem(annotation, pageItem, parent), m_model(annotation) {
  auto* preview = new StampAnnotationPrediction(this, pageItem, this);
  AttachPrediction(preview);
  const bool connected =
      connect(preview, &RotatableShapeAnnotationPrediction::ChangeRotationRequestEmit, this,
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
  m_outline = LayOnTurnedCorners(p1, p2, p3, p4, [this] { return m_model->GetRotate(); }, GetStampPrediction());
}

void StampAnnotationViewItem::SetSelected(bool selected) { GeometricalShapeAnnotationViewItem::SetSelected(selected); }

void StampAnnotationViewItem::ShowSelectionPreview(bool shown) {
  // Shown while selected, so that its knob can be taken; a turn counts from
  // the angle it is shown at.
  if (StampAnnotationPrediction* preview = GetStampPrediction()) {
    preview->SetVisible(shown);
    if (shown)
      SetRotationMark();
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

qreal StampAnnotationViewItem::TurnedAngle(qreal current, qreal delta) {
  if (!std::isfinite(current))
    current = 0;
  if (!std::isfinite(delta))
    delta = 0;
  qreal angle = std::fmod(current + delta, 360.0);
  if (angle < 0)
    angle += 360.0;
  // -0.0 and a sum that rounds up to 360 are the upright stamp.
  return angle >= 360.0 || angle == 0 ? 0.0 : angle;
}

qreal StampAnnotationViewItem::RotationRequestValue(qreal delta) const {
  qreal current = 0;
  try {
    current = m_model->GetRotate();
  } catch (const KOB::Errors& errors) {
    VYK_LOG << ErrorsToQString(errors);
  }
  return TurnedAngle(current, delta);
}

} // namespace Vyk
} // namespace Brevanteclor

#include "app/Annotations/GeometricalShapeAnnotations/Stamp/StampAnnotationViewItem.h"

#include "app/Annotations/GeometricalShapeAnnotations/Stamp/StampAnnotationPrediction.h"

#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "common/Errors.h"

#include <cmath>

namespace Brevanteclor {
namespace Vyk {

StampAnnotationViewItem::StampAnnotationViewItem(const std::shared_ptr<StampAnnotation>& annotation,
                                                 QGraphicsItem* pageItem, double pixelsPerPoint)
    : GeometricalShapeAnnotationViewItem(annotation, pageItem, pixelsPerPoint), m_model(annotation) {
  auto* preview = new StampAnnotationPrediction(this, pageItem, this);
  AttachPrediction(preview);
  const bool connected =
      connect(preview, &RotatableShapeAnnotationPrediction::ChangeRotationRequestEmit, this,
              &AnnotationViewItem::OnChangeRotationRequest) &&
      connect(preview, &RotatableShapeAnnotationPrediction::AnnotationActivated, this,
              &AnnotationViewItem::AnnotationActivated);
  Q_ASSERT(connected);
  Q_UNUSED(connected);
  ReadAngle();
}

void StampAnnotationViewItem::ReadAngle() {
  try {
    m_angle = m_model->GetRotate();
  } catch (const KOB::Errors& errors) {
    VYK_LOG << ErrorsToQString(errors);
  }
}

void StampAnnotationViewItem::UpdateGeometry() {
  GeometricalShapeAnnotationViewItem::UpdateGeometry();
  ReadAngle();
}

StampAnnotationPrediction* StampAnnotationViewItem::GetStampPrediction() const {
  return static_cast<StampAnnotationPrediction*>(m_prediction);
}

void StampAnnotationViewItem::SetSelected(bool selected) {
  // Shown while selected, so that its knob can be taken.
  if (StampAnnotationPrediction* preview = GetStampPrediction()) {
    preview->SetVisible(selected);
    if (selected)
      SetRotationMark();
  }
  GeometricalShapeAnnotationViewItem::SetSelected(selected);
}

void StampAnnotationViewItem::SetBorderRect(const RectAUS& rect) {
  GeometricalShapeAnnotationViewItem::SetBorderRect(rect);
  // Placed again (even on the same rectangle): the frame upright on it.
  LayPrediction();
  SetRotationMark();
  ReadAngle();
}

void StampAnnotationViewItem::AdjustPredictionOnScale() {
  GeometricalShapeAnnotationViewItem::AdjustPredictionOnScale();
  if (StampAnnotationPrediction* preview = GetStampPrediction())
    preview->ApplyPageScale();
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

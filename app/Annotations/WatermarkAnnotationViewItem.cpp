#include "app/Annotations/WatermarkAnnotationViewItem.h"
#include "app/Common/DebugMessages.h"

#include "app/Annotations/WatermarkAnnotationPrediction.h"
#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "common/Errors.h"

#include <QDebug>
#include <QPainter>
#include <cmath>

namespace Brevanteclor {
namespace Vyk {

WatermarkAnnotationViewItem::WatermarkAnnotationViewItem(const WatermarkAnnotationPtr& annotation,
                                                         QGraphicsItem* pageItem, QGraphicsItem* parent)
    : AnnotationViewItem(annotation, pageItem, parent), m_watermark(annotation) {
  auto* preview = new WatermarkAnnotationPrediction(pageItem, this);
  AttachPrediction(preview);
  UpdateOrigRectPath();
  preview->SetVisible(false);
  const bool connected = connect(preview, &RotatableShapeAnnotationPrediction::ChangeRotationRequestEmit, this,
                                 &AnnotationViewItem::OnChangeRotationRequest) &&
                         connect(preview, &RotatableShapeAnnotationPrediction::AnnotationActivated, this,
                                 &AnnotationViewItem::AnnotationActivated) &&
                         connect(preview, &GeometricalShapeAnnotationPrediction::ItemMoved, this,
                                 qOverload<const QLineF&>(&WatermarkAnnotationViewItem::EmitMoveOperation)) &&
                         connect(preview, &GeometricalShapeAnnotationPrediction::PredictionFirstMoveDetected, this,
                                 &WatermarkAnnotationViewItem::OnPredictionFirstMoveDetected) &&
                         connect(preview, &GeometricalShapeAnnotationPrediction::PredictionReleaseDetected, this,
                                 &WatermarkAnnotationViewItem::OnPredictionReleaseDetected) &&
                         connect(preview, &GeometricalShapeAnnotationPrediction::ItemResized, this,
                                 qOverload<const QRectF&>(&WatermarkAnnotationViewItem::EmitResizeOperation)) &&
                         connect(preview, &GeometricalShapeAnnotationPrediction::DeleteAnnotation, this,
                                 &WatermarkAnnotationViewItem::OnDeleteAnnotationDetected) &&
                         connect(preview, &GeometricalShapeAnnotationPrediction::AnnotationActivated, this,
                                 &AnnotationViewItem::AnnotationActivated);
  // A watermark's frame asks for no tool tip when hovered: its HoverDetected
  // stays unconnected.
  Q_ASSERT(connected);
  Q_UNUSED(connected);
}

void WatermarkAnnotationViewItem::EmitMoveOperation(const QLineF& line) { EmitMoveOperation(StepToPoints(line)); }

void WatermarkAnnotationViewItem::EmitResizeOperation(const QRectF& rect) {
  EmitResizeOperation(MapRectToUserSpace(rect));
}

WatermarkAnnotationPrediction* WatermarkAnnotationViewItem::GetWatermarkPrediction() const {
  return static_cast<WatermarkAnnotationPrediction*>(prediction);
}

void WatermarkAnnotationViewItem::UpdateOrigRectPath() {
  PointAUS p1, p2, p3, p4;
  m_watermark->GetOrigRectPoints(p1, p2, p3, p4);
  m_outline = LayOnTurnedCorners(
      p1, p2, p3, p4, [this] { return m_watermark->GetRotate(); }, GetWatermarkPrediction());
}

void WatermarkAnnotationViewItem::UpdateGeometry() {
  AnnotationViewItem::UpdateGeometry();
  UpdateOrigRectPath();
}

void WatermarkAnnotationViewItem::SetBorderRect(const RectAUS& rect) {
  AnnotationViewItem::SetBorderRect(rect);
  UpdateOrigRectPath();
}

void WatermarkAnnotationViewItem::ShowSelectionPreview(bool shown) {
  // Shown while selected, so that its knob can be taken; a turn counts from
  // the angle it is shown at.
  if (AnnotationViewPrediciton* preview = GetPrediction()) {
    preview->SetVisible(shown);
    if (shown) {
      GetWatermarkPrediction()->SetPaintState(RotatableShapeAnnotationPrediction::Resting);
      SetRotationMark();
    }
  }
}

void WatermarkAnnotationViewItem::SetSelected(bool selected) {
  AnnotationViewItem::SetSelected(selected);
  // The handles widen what a selected item answers to.
  prepareGeometryChange();
}

WatermarkAnnotationViewItem::~WatermarkAnnotationViewItem() {
  VYK_DEBUG << "WatermarkAnnotationViewItem::~WatermarkAnnotationViewItem()";
}

void WatermarkAnnotationViewItem::AdjustPredictionOnScale() {
  VYK_DEBUG << "ADJUST PREDICTION ON SCALE: ";
  if (WatermarkAnnotationPrediction* preview = GetWatermarkPrediction())
    preview->ApplyPageScale();
}

QPainterPath WatermarkAnnotationViewItem::shape() const {
  // Read failures leave no outline: the rectangle answers instead.
  QPainterPath path;
  if (m_outline.boundingRect().isEmpty())
    path.addRect(rect);
  else
    path = m_outline;
  // United, not added: a handle over the stamp's corner would cancel the
  // corner out under the path's odd-even fill.
  const QPainterPath handles = GetHandlesPath();
  if (!handles.isEmpty())
    path = path.united(handles);
  return path;
}

void WatermarkAnnotationViewItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  painter->fillRect(rect, Qt::transparent);
  // What the appearance holds beyond the turned outline is not shown.
  painter->save();
  if (!m_outline.boundingRect().isEmpty())
    painter->setClipPath(m_outline, Qt::IntersectClip);
  PaintAppearance(painter);
  painter->restore();
  // The item's own frame marks the old place while the preview travels;
  // the delete tool's red shows only when no drag is under way.
  const QColor frame = selected && IsPredictionDragged() ? QColor(Qt::blue)
                       : deleteHovered                   ? QColor(Qt::red)
                                                         : QColor(Qt::transparent);
  QPen pen(frame, GetPenWidth(), Qt::DashLine, Qt::RoundCap);
  pen.setCosmetic(true);
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, true);
  painter->setPen(pen);
  painter->setBrush(Qt::NoBrush);
  if (m_outline.boundingRect().isEmpty())
    painter->drawRect(rect);
  else
    painter->drawPath(m_outline);
  painter->restore();
  PaintHandles(painter);
}

void WatermarkAnnotationViewItem::EmitMoveOperation(const OffsetAUS& offset) {
  emit WatermarkItemMoved(GetPageNo(), this, offset);
}

void WatermarkAnnotationViewItem::EmitResizeOperation(const RectAUS& rect) {
  emit WatermarkBoundingRectChanged(GetPageNo(), this, rect);
}

void WatermarkAnnotationViewItem::EmitRotationOperation(qreal degrees) {
  if (degrees != 0)
    emit ChangeRotationRequestEmit(GetPageNo(), degrees, this);
}

} // namespace Vyk
} // namespace Brevanteclor

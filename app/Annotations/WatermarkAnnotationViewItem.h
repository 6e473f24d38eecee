#pragma once
// A watermark on its page: moved, resized by its corner handles and turned
// by its rotation handle. Each of these is asked for the watermark's whole
// group (the watermarks one addition put on a range of pages), so a turn
// asks for the change of angle, which every member adds to its own. It is
// drawn and hit only within its true, possibly turned outline.
#include "app/Annotations/AnnotationViewItem.h"
#include "app/Annotations/WatermarkAnnotation.h"

#include <QLineF>
#include <QPainterPath>
#include <QRectF>

namespace Brevanteclor {
namespace Vyk {

class WatermarkAnnotationPrediction;

class WatermarkAnnotationViewItem : public AnnotationViewItem {
  Q_OBJECT
public:
  WatermarkAnnotationViewItem(const WatermarkAnnotationPtr& annotation, QGraphicsItem* pageItem, QGraphicsItem* parent);
  ~WatermarkAnnotationViewItem() override;

  const WatermarkAnnotationPtr& GetWatermark() const { return m_watermark; }
  bool IsMovable() const override { return true; }
  bool IsResizable() const override { return true; }
  bool IsRotatable() const override { return true; }
  qreal RotationRequestValue(qreal delta) const override { return delta; }

  // The watermark's four true corners as a closed path, in item coordinates.
  const QPainterPath& GetOutline() const { return m_outline; }
  // Lays the outline and the preview's frame from the watermark's corners.
  void UpdateOrigRectPath();
  WatermarkAnnotationPrediction* GetWatermarkPrediction() const;

  void UpdateGeometry() override;
  void SetBorderRect(const RectAUS& rect) override;
  void SetSelected(bool selected) override;
  void ShowSelectionPreview(bool shown) override;
  void AdjustPredictionOnScale() override;
  QPainterPath shape() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

signals:
  void WatermarkItemMoved(quint32 pageNo, WatermarkAnnotationViewItem* item, Brevanteclor::Vyk::OffsetAUS offset);
  void WatermarkBoundingRectChanged(quint32 pageNo, WatermarkAnnotationViewItem* item, Brevanteclor::Vyk::RectAUS rect);
  // The turn since the item was selected or last placed, in degrees.
  void ChangeRotationRequestEmit(quint32 pageNo, qreal degrees, WatermarkAnnotationViewItem* item);

public slots:
  // The preview's drag reports (item pixels): a move's step from p1 to p2,
  // a resize's frame; a release under the delete tool is the item's click.
  void EmitMoveOperation(const QLineF& line);
  void EmitResizeOperation(const QRectF& rect);
  void OnPredictionFirstMoveDetected() { SetPredictionDragged(true); }
  void OnPredictionReleaseDetected() { SetPredictionDragged(false); }
  void OnDeleteAnnotationDetected(QGraphicsSceneMouseEvent* event) { emit Clicked(this, event); }

protected:
  void EmitMoveOperation(const OffsetAUS& offset) override;
  void EmitResizeOperation(const RectAUS& rect) override;
  void EmitRotationOperation(qreal degrees) override;

private:
  WatermarkAnnotationPtr m_watermark;
  QPainterPath m_outline;
};

} // namespace Vyk
} // namespace Brevanteclor

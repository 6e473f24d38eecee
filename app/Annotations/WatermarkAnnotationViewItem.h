#pragma once
// A watermark on its page: moved, resized by its corner handles and turned
// by its rotation handle. Each of these is asked for the watermark's whole
// group (the watermarks one addition put on a range of pages), so a turn
// asks for the change of angle, which every member adds to its own.
#include "app/Annotations/AnnotationViewItem.h"
#include "app/Annotations/WatermarkAnnotation.h"

namespace Brevanteclor {
namespace Vyk {

class WatermarkAnnotationViewItem : public AnnotationViewItem {
  Q_OBJECT
public:
  WatermarkAnnotationViewItem(const WatermarkAnnotationPtr& annotation, QGraphicsItem* pageItem, double pixelsPerPoint);

  const WatermarkAnnotationPtr& GetWatermark() const { return m_watermark; }
  bool IsMovable() const override { return true; }
  bool IsResizable() const override { return true; }
  bool IsRotatable() const override { return true; }
  qreal RotationRequestValue(qreal delta) const override { return delta; }

private:
  WatermarkAnnotationPtr m_watermark;
};

} // namespace Vyk
} // namespace Brevanteclor

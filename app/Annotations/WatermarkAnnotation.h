#pragma once
// A watermark: text or an image over the page, with its own opacity and angle.
#include "app/Annotations/Annotation.h"

namespace Brevanteclor {
namespace Vyk {

class WatermarkAnnotation : public Annotation {
public:
  using Annotation::Annotation;
  AnnotationType GetType() const override { return ANNOTATION_WATERMARK; }
  qreal GetOpacity() const override;
  void SetOpacity(double opacity) override;
  qreal GetRotate() const;
  void SetRotate(qreal angle);
};
typedef std::shared_ptr<WatermarkAnnotation> WatermarkAnnotationPtr;

} // namespace Vyk
} // namespace Brevanteclor

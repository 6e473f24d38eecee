#pragma once
// A line annotation: one segment between two end points.
#include "app/Annotations/MarkupAnnotation.h"

namespace Brevanteclor {
namespace Vyk {

class LineAnnotation : public MarkupAnnotation {
public:
  using MarkupAnnotation::MarkupAnnotation;
  AnnotationType GetType() const override { return ANNOTATION_LINE; }
  SegmentAUS GetCoordinates() const;
  void SetCoordinates(const SegmentAUS& segment);
  void Move(const OffsetAUS& offset) override;
};
typedef std::shared_ptr<LineAnnotation> LineAnnotationPtr;

} // namespace Vyk
} // namespace Brevanteclor

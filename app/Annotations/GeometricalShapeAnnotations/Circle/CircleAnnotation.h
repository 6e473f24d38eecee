#pragma once
// A circle annotation: an ellipse drawn in the annotation rectangle.
#include "app/Annotations/MarkupAnnotation.h"

namespace Brevanteclor {
namespace Vyk {

class CircleAnnotation : public MarkupAnnotation {
public:
  using MarkupAnnotation::MarkupAnnotation;
  AnnotationType GetType() const override { return ANNOTATION_CIRCLE; }
};
typedef std::shared_ptr<CircleAnnotation> CircleAnnotationPtr;

} // namespace Vyk
} // namespace Brevanteclor

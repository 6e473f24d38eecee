#pragma once
// A square annotation: a rectangle drawn in the annotation rectangle.
#include "app/Annotations/MarkupAnnotation.h"

namespace Brevanteclor {
namespace Vyk {

class SquareAnnotation : public MarkupAnnotation {
public:
  using MarkupAnnotation::MarkupAnnotation;
  AnnotationType GetType() const override { return ANNOTATION_SQUARE; }
};
typedef std::shared_ptr<SquareAnnotation> SquareAnnotationPtr;

} // namespace Vyk
} // namespace Brevanteclor

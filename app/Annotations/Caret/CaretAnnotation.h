#pragma once
// A caret: a mark where text is to be inserted.
#include "app/Annotations/MarkupAnnotation.h"

namespace Brevanteclor {
namespace Vyk {

class CaretAnnotation : public MarkupAnnotation {
public:
  using MarkupAnnotation::MarkupAnnotation;
  AnnotationType GetType() const override { return ANNOTATION_CARET; }
};
typedef std::shared_ptr<CaretAnnotation> CaretAnnotationPtr;

} // namespace Vyk
} // namespace Brevanteclor

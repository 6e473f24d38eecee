#pragma once
// A squiggly underline under text.
#include "app/Annotations/TextMarkupAnnotation.h"

namespace Brevanteclor {
namespace Vyk {

class SquigglyAnnotation : public TextMarkupAnnotation {
public:
  using TextMarkupAnnotation::TextMarkupAnnotation;
  AnnotationType GetType() const override { return ANNOTATION_SQUIGGLY; }
  // A text markup stays on its text.
  void Move(const OffsetAUS&) override {}
};
typedef std::shared_ptr<SquigglyAnnotation> SquigglyAnnotationPtr;

} // namespace Vyk
} // namespace Brevanteclor

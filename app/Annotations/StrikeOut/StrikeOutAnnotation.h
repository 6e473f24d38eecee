#pragma once
// A strike-out line through text.
#include "app/Annotations/TextMarkupAnnotation.h"

namespace Brevanteclor {
namespace Vyk {

class StrikeOutAnnotation : public TextMarkupAnnotation {
public:
  using TextMarkupAnnotation::TextMarkupAnnotation;
  AnnotationType GetType() const override { return ANNOTATION_STRIKEOUT; }
  // A text markup stays on its text.
  void Move(const OffsetAUS&) override {}
};
typedef std::shared_ptr<StrikeOutAnnotation> StrikeOutAnnotationPtr;

} // namespace Vyk
} // namespace Brevanteclor

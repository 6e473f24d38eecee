#pragma once
// A highlight over text.
#include "app/Annotations/TextMarkupAnnotation.h"

namespace Brevanteclor {
namespace Vyk {

class HighlightAnnotation : public TextMarkupAnnotation {
public:
  using TextMarkupAnnotation::TextMarkupAnnotation;
  AnnotationType GetType() const override { return ANNOTATION_HIGHLIGHT; }
  // A text markup stays on its text.
  void Move(const OffsetAUS&) override {}
};
typedef std::shared_ptr<HighlightAnnotation> HighlightAnnotationPtr;

} // namespace Vyk
} // namespace Brevanteclor

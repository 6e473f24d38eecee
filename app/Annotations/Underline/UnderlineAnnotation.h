#pragma once
// An underline under text.
#include "app/Annotations/TextMarkupAnnotation.h"

namespace Brevanteclor {
namespace Vyk {

class UnderlineAnnotation : public TextMarkupAnnotation {
public:
  using TextMarkupAnnotation::TextMarkupAnnotation;
  AnnotationType GetType() const override { return ANNOTATION_UNDERLINE; }
  // A text markup stays on its text.
  void Move(const OffsetAUS&) override {}
};
typedef std::shared_ptr<UnderlineAnnotation> UnderlineAnnotationPtr;

} // namespace Vyk
} // namespace Brevanteclor

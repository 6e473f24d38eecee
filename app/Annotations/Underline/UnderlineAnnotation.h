#pragma once
// An underline under text.
#include "app/Annotations/TextMarkupAnnotation.h"

namespace Brevanteclor {
namespace Vyk {

class UnderlineAnnotation : public TextMarkupAnnotation {
public:
  using TextMarkupAnnotation::TextMarkupAnnotation;
  AnnotationType GetType() const override { return ANNOTATION_UNDERLINE; }
};
typedef std::shared_ptr<UnderlineAnnotation> UnderlineAnnotationPtr;

} // namespace Vyk
} // namespace Brevanteclor

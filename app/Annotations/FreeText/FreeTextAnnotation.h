#pragma once
// A free-text annotation: a text box written on the page.
#include "app/Annotations/MarkupAnnotation.h"

namespace Brevanteclor {
namespace Vyk {

class FreeTextAnnotation : public MarkupAnnotation {
public:
  using MarkupAnnotation::MarkupAnnotation;
  AnnotationType GetType() const override { return ANNOTATION_FREE_TEXT; }
};
typedef std::shared_ptr<FreeTextAnnotation> FreeTextAnnotationPtr;

} // namespace Vyk
} // namespace Brevanteclor

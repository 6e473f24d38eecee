#pragma once
// A link: an area of the page that goes to a place or an address when followed.
#include "app/Annotations/Annotation.h"

namespace Brevanteclor {
namespace Vyk {

class LinkAnnotation : public Annotation {
public:
  using Annotation::Annotation;
  AnnotationType GetType() const override { return ANNOTATION_LINK; }
};
typedef std::shared_ptr<LinkAnnotation> LinkAnnotationPtr;

} // namespace Vyk
} // namespace Brevanteclor

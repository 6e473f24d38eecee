#pragma once
// A movie annotation: an area that carries a movie.
#include "app/Annotations/Annotation.h"

namespace Brevanteclor {
namespace Vyk {

class MovieAnnotation : public Annotation {
public:
  using Annotation::Annotation;
  AnnotationType GetType() const override { return ANNOTATION_MOVIE; }
};
typedef std::shared_ptr<MovieAnnotation> MovieAnnotationPtr;

} // namespace Vyk
} // namespace Brevanteclor

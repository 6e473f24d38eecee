#pragma once
// A screen annotation: an area where media are played; it has no place of its own to move.
#include "app/Annotations/Annotation.h"

namespace Brevanteclor {
namespace Vyk {

class ScreenAnnotation : public Annotation {
public:
  using Annotation::Annotation;
  AnnotationType GetType() const override { return ANNOTATION_SCREEN; }
  void Move(const OffsetAUS&) override {}
};
typedef std::shared_ptr<ScreenAnnotation> ScreenAnnotationPtr;

} // namespace Vyk
} // namespace Brevanteclor

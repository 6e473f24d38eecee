#pragma once
// A sound annotation: an icon that carries a sound.
#include "app/Annotations/MarkupAnnotation.h"

namespace Brevanteclor {
namespace Vyk {

class SoundAnnotation : public MarkupAnnotation {
public:
  using MarkupAnnotation::MarkupAnnotation;
  AnnotationType GetType() const override { return ANNOTATION_SOUND; }
};
typedef std::shared_ptr<SoundAnnotation> SoundAnnotationPtr;

} // namespace Vyk
} // namespace Brevanteclor

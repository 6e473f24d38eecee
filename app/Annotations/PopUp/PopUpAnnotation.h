#pragma once
// The pop-up note of a markup annotation.
#include "app/Annotations/Annotation.h"

namespace Brevanteclor {
namespace Vyk {

class PopUpAnnotation : public Annotation {
public:
  using Annotation::Annotation;
  AnnotationType GetType() const override { return ANNOTATION_POPUP; }
  AnnotationPtr GetParent() const;
  // The window's open flag (/Open); false when it cannot be read.
  bool IsOpen() const;
  void SetOpen(bool open);
};
typedef std::shared_ptr<PopUpAnnotation> PopUpAnnotationPtr;

} // namespace Vyk
} // namespace Brevanteclor

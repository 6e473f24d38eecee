#pragma once
// The base of highlight, underline, squiggly and strike-out: their geometry is
// the text they cover, so they do not move.
#include "app/Annotations/MarkupAnnotation.h"

namespace Brevanteclor {
namespace Vyk {

class TextMarkupAnnotation : public MarkupAnnotation {
  Q_OBJECT
public:
  using MarkupAnnotation::MarkupAnnotation;

  AnnotationType GetType() const override { return ANNOTATION_TEXT_MARKUP_BASE; }
  void Move(const OffsetAUS&) override {}
};

} // namespace Vyk
} // namespace Brevanteclor

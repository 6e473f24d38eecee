#pragma once
// A sticky note (text annotation): an icon on the page with a note.
#include "app/Annotations/MarkupAnnotation.h"

namespace Brevanteclor {
namespace Vyk {

class StickyNoteAnnotation : public MarkupAnnotation {
public:
  using MarkupAnnotation::MarkupAnnotation;
  AnnotationType GetType() const override { return ANNOTATION_STICKY_NOTE; }
  QString GetIconType() const;
  void SetIconType(const QString& icon);
};
typedef std::shared_ptr<StickyNoteAnnotation> StickyNoteAnnotationPtr;

} // namespace Vyk
} // namespace Brevanteclor

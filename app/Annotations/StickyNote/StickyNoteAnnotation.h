#pragma once
// A sticky note (text annotation): an icon on the page with a note.
#include "app/Annotations/MarkupAnnotation.h"

namespace Brevanteclor {
namespace Vyk {

class StickyNoteAnnotation : public MarkupAnnotation {
public:
  using MarkupAnnotation::MarkupAnnotation;
  AnnotationType GetType() const override { return ANNOTATION_STICKY_NOTE; }
  // "Note" after a failure.
  QString GetIconType() const;
  // Writes nothing when the name is already stored.
  void SetIconType(const QString& icon);
  // Whether a viewer shows the note's pop-up open. Failures pass to the
  // caller.
  bool IsOpen() const;
  // Writes nothing when unchanged; failures are logged.
  void SetIsOpen(const bool& open);
};
typedef std::shared_ptr<StickyNoteAnnotation> StickyNoteAnnotationPtr;

} // namespace Vyk
} // namespace Brevanteclor

#pragma once
// A sticky note (text annotation): an icon on the page with a note.
#include "app/Annotations/MarkupAnnotation.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
class StickyNote;
} // namespace DAL
} // namespace MUZ

namespace Vyk {

class StickyNoteAnnotation : public MarkupAnnotation {
  Q_OBJECT
public:
  StickyNoteAnnotation(const std::shared_ptr<MUZ::DAL::StickyNote>& annotation, PdfDocument* document,
                       const std::shared_ptr<const PdfPage>& page, QObject* parent);
  AnnotationType GetType() const override { return ANNOTATION_STICKY_NOTE; }
  // The rectangle moves by the offset; nothing for a zero offset.
  void Move(const OffsetAUS& offset) override;
  // "Note" after a failure.
  QString GetIconType() const;
  // Writes nothing when the name is already stored.
  void SetIconType(const QString& icon);
  // Whether a viewer shows the note's pop-up open. Failures pass to the
  // caller.
  bool IsOpen() const;
  // Writes nothing when unchanged; failures are logged.
  void SetIsOpen(const bool& open);

private:
  std::shared_ptr<MUZ::DAL::StickyNote> note;
};
typedef std::shared_ptr<StickyNoteAnnotation> StickyNoteAnnotationPtr;

} // namespace Vyk
} // namespace Brevanteclor

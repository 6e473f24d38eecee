#include "app/Annotations/StickyNote/StickyNoteAnnotation.h"

#include "app/Annotations/AnnotationKindHelpers.h"
#include "pdf/dal/annotations/StickyNote.h"

namespace Brevanteclor {
namespace Vyk {

StickyNoteAnnotation::StickyNoteAnnotation(const std::shared_ptr<MUZ::DAL::StickyNote>& annotation,
                                           PdfDocument* document, const std::shared_ptr<const PdfPage>& page,
                                           QObject* parent)
    : MarkupAnnotation(annotation, document, page, parent), note(annotation) {}

void StickyNoteAnnotation::Move(const OffsetAUS& offset) { MoveRect(offset); }

QString StickyNoteAnnotation::GetIconType() const {
  try {
    PdfDocument::NativeAccess lock(GetDocument());
    return QString::fromStdString(note->GetIcon());
  }
  // A note whose icon cannot be read is shown as the common note.
  VYK_KIND_CATCH(return QStringLiteral("Note"))
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
  return QStringLiteral("Note");
}

void StickyNoteAnnotation::SetIconType(const QString& icon) {
  try {
    if (GetIconType() == icon)
      return;
    PdfDocument::NativeAccess lock(GetDocument());
    note->SetIcon(icon.toStdString());
  }
  VYK_KIND_CATCH((void)0)
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
}

bool StickyNoteAnnotation::IsOpen() const {
  PdfDocument::NativeAccess lock(GetDocument());
  return note->GetIsOpen();
}

void StickyNoteAnnotation::SetIsOpen(const bool& open) {
  try {
    if (IsOpen() == open)
      return;
    PdfDocument::NativeAccess lock(GetDocument());
    note->SetIsOpen(open);
  }
  VYK_KIND_CATCH((void)0)
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
}

} // namespace Vyk
} // namespace Brevanteclor

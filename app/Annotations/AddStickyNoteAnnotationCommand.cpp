/*
 * Places a sticky note on a square around the click. The base runs the placement; Create makes a
 * generic annotation and Style gives it the icon.
 */
#include "app/Annotations/AddStickyNoteAnnotationCommand.h"

#include "app/Annotations/AnnotationKinds.h"

namespace Brevanteclor {
namespace Vyk {

AddStickyNoteAnnotationCommand::AddStickyNoteAnnotationCommand(quint32 pageNo, double x, double y, const QString& icon,
                                                               const QColor& color, bool transparent, double opacity,
                                                               AnnotationController* controller)
    : AddAnnotationCommand(pageNo, SquareAround(x, y), color, transparent, opacity, controller), m_icon(icon) {}

AnnotationPtr AddStickyNoteAnnotationCommand::Create(const PdfPage& page) { return page.AddAnnotation(m_rect, ANNOTATION_TYPE_FOR_ADDING::StickyNote, nullptr); }

void AddStickyNoteAnnotationCommand::Style(const AnnotationPtr& annotation) {
  // Create returns the general annotation type, so the note's own interface has to be recovered
  // here. If the cast fails, the icon is skipped and the base styling still runs.
  if (auto note = std::dynamic_pointer_cast<StickyNoteAnnotation>(annotation))
    note->SetIconType(m_icon);
  AddAnnotationCommand::Style(annotation);
}

} // namespace Vyk
} // namespace Brevanteclor

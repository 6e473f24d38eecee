/*
 * Supplies the caret variant of the add command, leaving styling, selection, undo and redo to the
 * base class.
 */
#include "app/Annotations/AddCaretAnnotationCommand.h"

#include "app/Annotations/AnnotationKinds.h"

namespace Brevanteclor {
namespace Vyk {

AddCaretAnnotationCommand::AddCaretAnnotationCommand(quint32 pageNo, double x, double y, const QColor& color,
                                                     bool transparent, double opacity, AnnotationController* controller)
    : AddAnnotationCommand(pageNo, SquareAround(x, y), color, transparent, opacity, controller) {}

// Uses m_rect, the square the constructor built from the click, and may return null, which the
// base turns into an error.
AnnotationPtr AddCaretAnnotationCommand::Create(const PdfPage& page) { return page.AddAnnotation(m_rect, ANNOTATION_TYPE_FOR_ADDING::Caret, nullptr); }

} // namespace Vyk
} // namespace Brevanteclor

/*
 * Turns a click into a small box and asks the page for a free text there; styling is left to the
 * base class, since Style is not overridden.
 */
#include "app/Annotations/AddFreeTextAnnotationCommand.h"

#include "app/Annotations/AnnotationKinds.h"

namespace Brevanteclor {
namespace Vyk {

// The box starts 20 above y: a click at (100, 300) gives Make(100, 280, 20, 20).
AddFreeTextAnnotationCommand::AddFreeTextAnnotationCommand(quint32 pageNo, double x, double y, const QColor& color,
                                                           bool transparent, double opacity,
                                                           AnnotationController* controller)
    : AddAnnotationCommand(pageNo, RectAUS::Make(x, y - 20, 20, 20), color, transparent, opacity, controller) {}

AnnotationPtr AddFreeTextAnnotationCommand::Create(const PdfPage& page) { return page.AddAnnotation(m_rect, ANNOTATION_TYPE_FOR_ADDING::FreeText, nullptr); }

} // namespace Vyk
} // namespace Brevanteclor

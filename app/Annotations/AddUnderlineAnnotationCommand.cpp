/*
 * Asks the page for an underline over the given rectangle and styles it with a colour and an
 * opacity.
 */
#include "app/Annotations/AddUnderlineAnnotationCommand.h"

#include "app/Annotations/AnnotationKinds.h"

namespace Brevanteclor {
namespace Vyk {

AddUnderlineAnnotationCommand::AddUnderlineAnnotationCommand(quint32 pageNo, const RectAUS& rect, const QColor& color,
                                                             double opacity, AnnotationController* controller)
    : AddAnnotationCommand(pageNo, rect, color, false, opacity, controller) {}

AnnotationPtr AddUnderlineAnnotationCommand::Create(const PdfPage& page) { return page.AddUnderlineAnnotation(m_rect, nullptr); }

// Stands in for the base styling and does not call it. The false is the same transparent flag the
// constructor passes, so the colour is applied as opaque.
void AddUnderlineAnnotationCommand::Style(const AnnotationPtr& annotation) {
  annotation->SetColor(m_color, false);
  annotation->SetOpacity(m_opacity);
}

} // namespace Vyk
} // namespace Brevanteclor

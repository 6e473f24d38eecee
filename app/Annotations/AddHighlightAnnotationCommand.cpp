/*
 * Asks the page for a highlight over the given rectangle and styles it with a colour and an
 * opacity.
 */
#include "app/Annotations/AddHighlightAnnotationCommand.h"

#include "app/Annotations/AnnotationKinds.h"

namespace Brevanteclor {
namespace Vyk {

AddHighlightAnnotationCommand::AddHighlightAnnotationCommand(quint32 pageNo, const RectAUS& rect, const QColor& color,
                                                             double opacity, AnnotationController* controller)
    : AddAnnotationCommand(pageNo, rect, color, false, opacity, controller) {}

AnnotationPtr AddHighlightAnnotationCommand::Create(const PdfPage& page) { return page.AddHighlightAnnotation(m_rect, nullptr); }

// Replaces the base styling without calling it. The false matches the transparent flag the
// constructor gives the base, so the colour is applied as opaque.
void AddHighlightAnnotationCommand::Style(const AnnotationPtr& annotation) {
  annotation->SetColor(m_color, false);
  annotation->SetOpacity(m_opacity);
}

} // namespace Vyk
} // namespace Brevanteclor

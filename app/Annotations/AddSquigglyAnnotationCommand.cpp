/*
 * Asks the page for a squiggly over the given rectangle and styles it with a colour and an
 * opacity.
 */
#include "app/Annotations/AddSquigglyAnnotationCommand.h"

#include "app/Annotations/AnnotationKinds.h"

namespace Brevanteclor {
namespace Vyk {

AddSquigglyAnnotationCommand::AddSquigglyAnnotationCommand(quint32 pageNo, const RectAUS& rect, const QColor& color,
                                                           double opacity, AnnotationController* controller)
    : AddAnnotationCommand(pageNo, rect, color, false, opacity, controller) {}

AnnotationPtr AddSquigglyAnnotationCommand::Create(const PdfPage& page) { return page.AddSquigglyAnnotation(m_rect, nullptr); }

// Does not call the base styling. The false agrees with the transparent flag fixed in the
// constructor, so the colour is applied as opaque.
void AddSquigglyAnnotationCommand::Style(const AnnotationPtr& annotation) {
  annotation->SetColor(m_color, false);
  annotation->SetOpacity(m_opacity);
}

} // namespace Vyk
} // namespace Brevanteclor

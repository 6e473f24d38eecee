/*
 * Asks the page for a strikeout over the given rectangle and styles it with a colour and an
 * opacity.
 */
#include "app/Annotations/AddStrikeOutAnnotationCommand.h"

#include "app/Annotations/AnnotationKinds.h"

namespace Brevanteclor {
namespace Vyk {

AddStrikeOutAnnotationCommand::AddStrikeOutAnnotationCommand(quint32 pageNo, const RectAUS& rect, const QColor& color,
                                                             double opacity, AnnotationController* controller)
    : AddAnnotationCommand(pageNo, rect, color, false, opacity, controller) {}

AnnotationPtr AddStrikeOutAnnotationCommand::Create(const PdfPage& page) { return page.AddStrikeOutAnnotation(m_rect, nullptr); }

// Takes the place of the base styling, which is not called. The false repeats the transparent flag
// given in the constructor, so the colour is applied as opaque.
void AddStrikeOutAnnotationCommand::Style(const AnnotationPtr& annotation) {
  annotation->SetColor(m_color, false);
  annotation->SetOpacity(m_opacity);
}

} // namespace Vyk
} // namespace Brevanteclor

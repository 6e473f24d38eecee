/*
 * Hands the link's page, rectangle and look to the base command and leaves Create to the derived
 * link kinds.
 */
#include "app/Annotations/AddLinkAnnotationCommand.h"

namespace Brevanteclor {
namespace Vyk {

// Here transparent comes before color; the base takes them reversed.
AddLinkAnnotationCommand::AddLinkAnnotationCommand(quint32 pageNo, const RectAUS& rect, bool transparent,
                                                   const QColor& color, double opacity,
                                                   AnnotationController* controller)
    : AddAnnotationCommand(pageNo, rect, color, transparent, opacity, controller) {}

} // namespace Vyk
} // namespace Brevanteclor

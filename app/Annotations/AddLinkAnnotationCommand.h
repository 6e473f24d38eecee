#pragma once
// What both kinds of link placement share: the styling, showing and
// announcing of the new link. Each kind only says how the link is made.
#include "app/Annotations/AddAnnotationCommand.h"

namespace Brevanteclor {
namespace Vyk {

class AddLinkAnnotationCommand : public AddAnnotationCommand {
public:
  AddLinkAnnotationCommand(quint32 pageNo, const RectAUS& rect, bool transparent, const QColor& color, double opacity,
                           AnnotationController* controller);
};

} // namespace Vyk
} // namespace Brevanteclor

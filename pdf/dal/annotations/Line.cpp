#include "pdf/dal/annotations/Line.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

Line::Line(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core)
    : MarkupAnnotation(std::move(annotation), std::move(page), std::move(core)) {
  RequireSubtype(3);
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor

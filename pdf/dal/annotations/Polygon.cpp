#include "pdf/dal/annotations/Polygon.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

Polygon::Polygon(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core)
    : MarkupAnnotation(std::move(annotation), std::move(page), std::move(core)) {
  RequireSubtype(6);
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor

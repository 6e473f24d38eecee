#include "pdf/dal/annotations/Link.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

Link::Link(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core)
    : Annotation(std::move(annotation), std::move(page), std::move(core)) {
  RequireSubtype(1);
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor

#include "pdf/dal/annotations/Squiggly.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

Squiggly::Squiggly(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core)
    : TextMarkupAnnotation(std::move(annotation), std::move(page), std::move(core)) {
  RequireSubtype(10);
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor

#include "pdf/dal/annotations/Stamp.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

Stamp::Stamp(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core)
    : MarkupAnnotation(std::move(annotation), std::move(page), std::move(core)) {
  RequireSubtype(12);
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor

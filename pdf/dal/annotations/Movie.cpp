#include "pdf/dal/annotations/Movie.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

Movie::Movie(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core)
    : Annotation(std::move(annotation), std::move(page), std::move(core)) {
  RequireSubtype(18);
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor

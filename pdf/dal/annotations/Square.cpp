#include "pdf/dal/annotations/Square.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

Square::Square(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core)
    : MarkupAnnotation(std::move(annotation), std::move(page), std::move(core)) {
  RequireSubtype(4);
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor

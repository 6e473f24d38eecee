#include "pdf/dal/annotations/Circle.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

Circle::Circle(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core)
    : MarkupAnnotation(std::move(annotation), std::move(page), std::move(core)) {
  RequireSubtype(5);
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor

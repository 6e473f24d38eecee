#include "pdf/dal/annotations/Ink.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

Ink::Ink(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core)
    : MarkupAnnotation(std::move(annotation), std::move(page), std::move(core)) {
  RequireSubtype(14);
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor

#include "pdf/dal/annotations/PolyLine.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

PolyLine::PolyLine(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core)
    : MarkupAnnotation(std::move(annotation), std::move(page), std::move(core)) {
  RequireSubtype(7);
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor

#include "pdf/dal/annotations/StrikeOut.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

StrikeOut::StrikeOut(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core)
    : TextMarkupAnnotation(std::move(annotation), std::move(page), std::move(core)) {
  RequireSubtype(11);
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor

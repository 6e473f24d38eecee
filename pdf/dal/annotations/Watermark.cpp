#include "pdf/dal/annotations/Watermark.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

Watermark::Watermark(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core)
    : Annotation(std::move(annotation), std::move(page), std::move(core)) {
  RequireSubtype(22);
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor

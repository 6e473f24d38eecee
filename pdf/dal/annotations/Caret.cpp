#include "pdf/dal/annotations/Caret.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

Caret::Caret(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core)
    : MarkupAnnotation(std::move(annotation), std::move(page), std::move(core)) {
  RequireSubtype(13);
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor

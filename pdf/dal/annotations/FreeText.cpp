#include "pdf/dal/annotations/FreeText.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

FreeText::FreeText(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core)
    : MarkupAnnotation(std::move(annotation), std::move(page), std::move(core)) {
  RequireSubtype(2);
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor

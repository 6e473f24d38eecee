#include "pdf/dal/annotations/FileAttachment.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

FileAttachment::FileAttachment(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core)
    : MarkupAnnotation(std::move(annotation), std::move(page), std::move(core)) {
  RequireSubtype(16);
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor

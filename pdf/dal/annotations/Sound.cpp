#include "pdf/dal/annotations/Sound.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

Sound::Sound(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core)
    : MarkupAnnotation(std::move(annotation), std::move(page), std::move(core)) {
  RequireSubtype(17);
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor

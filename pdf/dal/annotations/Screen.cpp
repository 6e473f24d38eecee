#include "pdf/dal/annotations/Screen.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

Screen::Screen(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core)
    : Annotation(std::move(annotation), std::move(page), std::move(core)) {
  RequireSubtype(19);
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor

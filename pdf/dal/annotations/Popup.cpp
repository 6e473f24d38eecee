#include "pdf/dal/annotations/Popup.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

Popup::Popup(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core)
    : Annotation(std::move(annotation), std::move(page), std::move(core)) {
  RequireSubtype(15);
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor

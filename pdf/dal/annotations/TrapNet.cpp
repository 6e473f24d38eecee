#include "pdf/dal/annotations/TrapNet.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

TrapNet::TrapNet(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core)
    : Annotation(std::move(annotation), std::move(page), std::move(core)) {
  RequireSubtype(21);
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor

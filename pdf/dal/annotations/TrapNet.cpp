/*
 * Builds annotations of subtype 21: one constructor wraps an existing dictionary and refuses
 * another subtype through RequireSubtype, the other passes rectangle and name to the base, which
 * fills a new dictionary.
 */
#include "pdf/dal/annotations/TrapNet.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

TrapNet::TrapNet(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core)
    : Annotation(std::move(annotation), std::move(page), std::move(core)) {
  RequireSubtype(21);
}

TrapNet::TrapNet(Core::Ptr core, AnnotationPtrADP annotation, PagePtrADP page, const RectAltUS& rect,
                 const std::wstring& name)
    : Annotation(std::move(core), std::move(annotation), std::move(page), ADP::Dictionary_Annotation::Subtype::TrapNet,
                 rect, name) {}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor

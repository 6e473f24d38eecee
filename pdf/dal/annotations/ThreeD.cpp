/*
 * Builds annotations of subtype 23: one constructor wraps an existing dictionary and refuses
 * another subtype through RequireSubtype, the other passes rectangle and name to the base, which
 * fills a new dictionary.
 */
#include "pdf/dal/annotations/ThreeD.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

ThreeD::ThreeD(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core)
    : Annotation(std::move(annotation), std::move(page), std::move(core)) {
  RequireSubtype(23);
}

ThreeD::ThreeD(Core::Ptr core, AnnotationPtrADP annotation, PagePtrADP page, const RectAltUS& rect,
               const std::wstring& name)
    : Annotation(std::move(core), std::move(annotation), std::move(page), ADP::Dictionary_Annotation::Subtype::ThreeD,
                 rect, name) {}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor

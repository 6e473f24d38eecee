/*
 * Ties the common annotation behaviour to subtype 20: one constructor wraps an existing dictionary
 * and insists on that subtype, the other has the base class fill a new one with it.
 */
#include "pdf/dal/annotations/PrinterMark.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

PrinterMark::PrinterMark(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core)
    : Annotation(std::move(annotation), std::move(page), std::move(core)) {
  RequireSubtype(20);
}

PrinterMark::PrinterMark(Core::Ptr core, AnnotationPtrADP annotation, PagePtrADP page, const RectAltUS& rect,
                         const std::wstring& name)
    : Annotation(std::move(core), std::move(annotation), std::move(page),
                 ADP::Dictionary_Annotation::Subtype::PrinterMark, rect, name) {}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor

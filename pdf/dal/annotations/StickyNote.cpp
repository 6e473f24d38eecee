#include "pdf/dal/annotations/StickyNote.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

StickyNote::StickyNote(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core)
    : MarkupAnnotation(std::move(annotation), std::move(page), std::move(core)) {
  RequireSubtype(0);
}

uint32_t StickyNote::GetFlags() const { return Annotation::GetFlags() | 8u | 16u; }

void StickyNote::SetFlags(uint32_t flags) { Annotation::SetFlags(flags | 8u | 16u); }

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor

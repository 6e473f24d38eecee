#pragma once
// A sticky note (subtype Text): always shown without zooming or rotating.
#include "pdf/dal/annotations/MarkupAnnotation.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class StickyNote : public MarkupAnnotation {
public:
  typedef std::shared_ptr<StickyNote> Ptr;

  // Wraps an existing dictionary; "MUZ::ERR_WRONG_PARAM" (the subtype)
  // unless its subtype is 0.
  StickyNote(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core);

  // NoZoom and NoRotate are always reported and always stored.
  uint32_t GetFlags() const override;
  void SetFlags(uint32_t flags) override;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor

#include "app/Wrappers/NewAnnotationFlags.h"

#include "pdf/dal/annotations/Annotation.h"


namespace Brevanteclor {
namespace Vyk {

namespace {
constexpr uint32_t kPrint = 4, kNoZoom = 8, kNoRotate = 16;
}

void NewAnnotationFlags::Apply(MUZ::DAL::Annotation& annotation) {
  typedef enum MUZ::ADP::Dictionary_Annotation::Subtype Subtype;
  const Subtype subtype = annotation.GetType();
  // A pop-up is the window of its parent, never drawn on paper.
  if (subtype == Subtype::Popup)
    return;
  uint32_t flags = annotation.GetFlags() | kPrint;
  if (subtype == Subtype::Text)
    flags |= kNoZoom | kNoRotate;
  if (flags != annotation.GetFlags())
    annotation.SetFlags(static_cast<enum MUZ::ADP::Dictionary_Annotation::F>(flags));
}

} // namespace Vyk
} // namespace Brevanteclor

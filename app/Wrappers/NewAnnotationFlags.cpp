#include "app/Wrappers/NewAnnotationFlags.h"

#include "pdf/dal/annotations/Annotation.h"

#include <string>

namespace Brevanteclor {
namespace Vyk {

namespace {
constexpr uint32_t kPrint = 4, kNoZoom = 8, kNoRotate = 16;
}

void NewAnnotationFlags::Apply(MUZ::DAL::Annotation& annotation) {
  const std::string subtype = annotation.GetSubtypeName();
  // A pop-up is the window of its parent, never drawn on paper.
  if (subtype == "Popup")
    return;
  uint32_t flags = annotation.GetFlags() | kPrint;
  if (subtype == "Text")
    flags |= kNoZoom | kNoRotate;
  if (flags != annotation.GetFlags())
    annotation.SetFlags(static_cast<enum MUZ::ADP::Dictionary_Annotation::F>(flags));
}

} // namespace Vyk
} // namespace Brevanteclor

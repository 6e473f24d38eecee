#pragma once
// A sound.
#include "pdf/dal/annotations/MarkupAnnotation.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class Sound : public MarkupAnnotation {
public:
  typedef std::shared_ptr<Sound> Ptr;

  // Wraps an existing dictionary; "MUZ::ERR_WRONG_PARAM" (the subtype)
  // unless its subtype is 17.
  Sound(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core);
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor

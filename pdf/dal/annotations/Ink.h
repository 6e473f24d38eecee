#pragma once
// Freehand strokes.
#include "pdf/dal/annotations/MarkupAnnotation.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class Ink : public MarkupAnnotation {
public:
  typedef std::shared_ptr<Ink> Ptr;

  // Wraps an existing dictionary; "MUZ::ERR_WRONG_PARAM" (the subtype)
  // unless its subtype is 14.
  Ink(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core);
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
